/*
 * Checks loanScore, which turns a loan's figures and a lender's averages and weights into a score,
 * along with the helpers that present that score. Most rows start from a loan equal to the
 * new-file averages, apply one Change lambda to the loan or the preferences, and score the result
 * through scoreAfter, so each expected value isolates the factors the row touches. Besides the
 * final score, the tests cover the per-factor terms kept in LoanScore.terms, their ranking by
 * largestEffectFirst, the clamp to 0..100 with its clampNote text, and shownEffect's text. A
 * randomised test requires the kept terms to reproduce, bit for bit, a reference sum built in long
 * double.
 */
#include "calcutils/loanscore.h"
#include "calcutils/numbertext.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

// The averages a new preference file is seeded with, all weights 2.
LenderPreferences newFilePreferences()
{
    // With every weight at 2, each factor's term is weight * (scaled difference) * 0.5, which
    // equals the scaled difference itself. This keeps the hand arithmetic in the row comments to
    // one step.
    return {.avgAmt = 100000,
            .avgRate = 12,
            .avgTerm = 60,
            .avgDti = 30,
            .avgLtv = 70,
            .avgScore = 600,
            .avgFee = 1,
            .wgtAmt = 2,
            .wgtRate = 2,
            .wgtTerm = 2,
            .wgtCol = 2,
            .wgtDti = 2,
            .wgtLtv = 2,
            .wgtScore = 2,
            .wgtFee = 2,
            .wgtGut = 2,
            .wgtHb = 2};
}

// A loan equal to those averages with every choice on its middle item.
LoanFigures averageLoan()
{
    // quality, feeling and howBad keep their LoanFigures defaults. The average loan scoring
    // exactly 5 shows that these defaults make every (1 - index) term zero.
    return {.amount = 100000, .rate = 12, .term = 60, .dti = 30, .ltv = 70, .creditScore = 600, .fees = 1};
}

using Change = std::function<void(LoanFigures &, LenderPreferences &)>;

// The score of the average loan on a new file after change.
LoanScore scoreAfter(const Change &change)
{
    // Both values are built fresh on each call, so one row's change cannot leak into another row.
    LoanFigures loan = averageLoan();
    LenderPreferences prefs = newFilePreferences();
    change(loan, prefs);
    return loanScore(loan, prefs);
}

// A loan better than the averages in amount, rate, collateral, credit
// score and gut feeling.
const Change goodLoan = [](LoanFigures &l, LenderPreferences &) {
    // Amount +100000 gives 2*(100000*0.00001)*0.5 = 1. Rate +2 gives 2*(2*0.5)*0.5 = 1. Credit
    // score +50 gives 0.5. Index 0 for collateral and gut feeling gives (2*(1-0))*0.5 = 1 each.
    // The total of 4.5 on top of 5 makes 9.5.
    l.amount = 200000;
    l.rate = 14;
    l.quality = 0;
    l.creditScore = 650;
    l.feeling = 0;
};

struct ScoreCase
{
    std::string name;
    Change change;
    double expected;
};

void PrintTo(const ScoreCase &row, std::ostream *os)
{
    *os << row.name;
}

class LoanScoreTest : public testing::TestWithParam<ScoreCase>
{
};

TEST_P(LoanScoreTest, Score)
{
    // EXPECT_DOUBLE_EQ allows a few units in the last place, so values such as 4.0004 need not be
    // exact in binary.
    EXPECT_DOUBLE_EQ(scoreAfter(GetParam().change).score, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LoanScoreTest,
    testing::Values(
        ScoreCase{"average_loan_scores_5", [](LoanFigures &, LenderPreferences &) {}, 5.0},
        // +1 amount, +1 rate, +1 collateral, +0.5 credit score, +1 gut feeling.
        ScoreCase{"good_loan_scores_9_5", goodLoan, 9.5},
        // 2 * (12 * 0.0833) * 0.5 = 0.9996 subtracted.
        ScoreCase{"term_72_uses_0_0833", [](LoanFigures &l, LenderPreferences &) { l.term = 72; }, 4.0004},
        ScoreCase{"rate_12_5_adds_a_quarter", [](LoanFigures &l, LenderPreferences &) { l.rate = 12.5; }, 5.25},
        ScoreCase{"weight_0_removes_the_factor",
                  [](LoanFigures &l, LenderPreferences &p) {
                      // With weight 0 the difference is multiplied away, so the 72-month term that
                      // costs 0.9996 in the row above costs nothing here.
                      l.term = 72;
                      p.wgtTerm = 0;
                  },
                  5.0},
        // (2 * (1 - -1)) * 0.5 = 2, twice what the first item gives.
        ScoreCase{"typed_over_choice_counts_as_index_minus_1",
                  [](LoanFigures &l, LenderPreferences &) { l.quality = -1; }, 7.0},
        ScoreCase{"last_choice_lowers_by_weight_half", [](LoanFigures &l, LenderPreferences &) { l.howBad = 2; }, 4.0},
        // 2 * ((45 - 30) * 0.1) * 0.5 = 1.5 subtracted, the same for LTV.
        ScoreCase{"higher_dti_and_ltv_lower_the_score",
                  [](LoanFigures &l, LenderPreferences &) {
                      l.dti = 45;
                      l.ltv = 85;
                  },
                  2.0},
        // (2 * (3 - 1)) * 0.5 = 2 added.
        ScoreCase{"higher_fees_raise_the_score", [](LoanFigures &l, LenderPreferences &) { l.fees = 3; }, 7.0},
        // 2 * ((-10000 - 600) * 0.01) * 0.5 = -106, then held at 0.
        ScoreCase{"score_below_0_is_held_at_0", [](LoanFigures &l, LenderPreferences &) { l.creditScore = -10000; },
                  0.0},
        // 2 * (4900000 * 0.00001) * 0.5 = 49.
        ScoreCase{"amount_4_9_million_over_scores_54", [](LoanFigures &l, LenderPreferences &) { l.amount = 5000000; },
                  54.0},
        ScoreCase{"score_above_100_is_held_at_100",
                  [](LoanFigures &l, LenderPreferences &) { l.amount = 999999999999; }, 100.0},
        ScoreCase{"blank_record_scores_5_whatever_the_loan",
                  [](LoanFigures &l, LenderPreferences &p) {
                      // The row expects 5 even though amount and quality are away from the
                      // averages. That holds only if every weight in a value-initialised record is
                      // zero, leaving just the base of 5.
                      p = LenderPreferences{};
                      l.amount = 123456;
                      l.quality = 0;
                  },
                  5.0}),
    [](const testing::TestParamInfo<ScoreCase> &info) { return info.param.name; });

}  // namespace

namespace {

// The score as it was computed before the terms were kept, transcribed from
// that version: the kept terms must still add up to it bit for bit.
double scoreBeforeTheTermsWereKept(const LoanFigures &l, const LenderPreferences &p)
{
    // This sum is built independently of loanScore. Each term is formed in long double, the
    // running sum is rounded back to double after every add or subtract, and the terms go in
    // ScoreFactor order. The bit-for-bit test depends on this exact rounding sequence, so
    // reordering the terms or keeping the sum in long double changes the last bits.
    double s = 0;
    const auto add = [&s](long double term) { s = static_cast<double>(s + term); };
    const auto subtract = [&s](long double term) { s = static_cast<double>(s - term); };
    add(p.wgtAmt * ((static_cast<long double>(l.amount) - p.avgAmt) * 0.00001L) * 0.5L);
    add(p.wgtRate * ((static_cast<long double>(l.rate) - p.avgRate) * 0.5L) * 0.5L);
    // Term, DTI and LTV are subtracted, so figures above the lender's average lower the score. The
    // other scaled factors add.
    subtract(p.wgtTerm * ((static_cast<long double>(l.term) - p.avgTerm) * 0.0833L) * 0.5L);
    // Choice factors use the item index directly. Index 0 adds weight*0.5, index 1 adds nothing,
    // index 2 subtracts weight*0.5, and -1 adds the full weight.
    add((p.wgtCol * (1 - l.quality)) * 0.5L);
    subtract(p.wgtDti * ((static_cast<long double>(l.dti) - p.avgDti) * 0.1L) * 0.5L);
    subtract(p.wgtLtv * ((static_cast<long double>(l.ltv) - p.avgLtv) * 0.1L) * 0.5L);
    add(p.wgtScore * ((static_cast<long double>(l.creditScore) - p.avgScore) * 0.01L) * 0.5L);
    add((p.wgtFee * (static_cast<long double>(l.fees) - p.avgFee)) * 0.5L);
    add((p.wgtGut * (1 - l.feeling)) * 0.5L);
    add((p.wgtHb * (1 - l.howBad)) * 0.5L);
    // The base is 5 and the result is held to 0..100. A sum landing exactly on a bound passes
    // through unchanged.
    double score = 5 + s;
    if (score > 100)
        score = 100;
    if (score < 0)
        score = 0;
    return score;
}

TEST(LoanScoreTerms, TotalIsBitForBitTheEarlierScore)
{
    // The fixed seed makes all 5000 rounds repeat identically, so the round number streamed on
    // failure is enough to reproduce a case.
    std::mt19937_64 random(15);
    const auto uniform = [&random](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    const auto whole = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int round = 0; round < 5000; ++round) {
        LoanFigures l;
        l.amount = uniform(0.01, 999999999999);
        l.rate = uniform(0.001, 99);
        // Odd rounds draw whole terms and even rounds fractional ones, so both kinds reach the
        // term factor.
        l.term = round % 2 ? whole(1, 999) : uniform(0.5, 999);
        // Indices run from -1 to 2, which covers the -1 that the rows use for a choice with no
        // item.
        l.quality = whole(-1, 2);
        l.dti = uniform(0, 100);
        l.ltv = uniform(0, 120);
        l.creditScore = uniform(-1000, 999);
        l.fees = uniform(0, 99);
        l.feeling = whole(-1, 2);
        l.howBad = whole(-1, 2);
        LenderPreferences p;
        // Averages are whole numbers, except rate in thousandths and fee in hundredths. Weights
        // run from 0 to 4, so zero-weight terms are covered as well.
        p.avgAmt = whole(0, 99999999);
        p.avgRate = whole(0, 99999) / 1000.0;
        p.avgTerm = whole(0, 999);
        p.avgDti = whole(0, 999);
        p.avgLtv = whole(0, 999);
        p.avgScore = whole(0, 999);
        p.avgFee = whole(0, 9999) / 100.0;
        for (int *w : {&p.wgtAmt, &p.wgtRate, &p.wgtTerm, &p.wgtCol, &p.wgtDti, &p.wgtLtv, &p.wgtScore, &p.wgtFee,
                       &p.wgtGut, &p.wgtHb})
            *w = whole(0, 4);
        // Comparing bit patterns means a one-ulp difference, or a zero of the other sign, fails
        // the round.
        ASSERT_EQ(std::bit_cast<std::uint64_t>(loanScore(l, p).score),
                  std::bit_cast<std::uint64_t>(scoreBeforeTheTermsWereKept(l, p)))
            << "round " << round;
    }
}

struct TermsCase
{
    std::string name;
    Change change;
    std::vector<std::string> inScoringOrder;  // shown effects, ScoreFactor order
    // The factors in the order largestEffectFirst returns them.
    std::vector<ScoreFactor> largestFirst;
};

void PrintTo(const TermsCase &row, std::ostream *os)
{
    *os << row.name;
}

class LoanScoreTermsTest : public testing::TestWithParam<TermsCase>
{
};

TEST_P(LoanScoreTermsTest, Terms)
{
    const LoanScore score = scoreAfter(GetParam().change);

    std::vector<std::string> shown;
    for (int at = 0; at < scoreFactorCount; ++at) {
        // Each kept term must sit at its own factor's index, which lets the later test read
        // terms[] by casting a ScoreFactor to int.
        EXPECT_EQ(score.terms[at].factor, static_cast<ScoreFactor>(at));
        shown.push_back(shownEffect(score.terms[at].term));
    }
    EXPECT_EQ(shown, GetParam().inScoringOrder);

    std::vector<ScoreFactor> order;
    for (const ScoreTerm &term : largestEffectFirst(score))
        order.push_back(term.factor);
    EXPECT_EQ(order, GetParam().largestFirst);
}

using F = ScoreFactor;
// The enumerator order. Factors of equal effect are expected to keep this order in
// largestEffectFirst.
const std::vector<ScoreFactor> scoringOrder = {F::LoanAmount,   F::InterestRate, F::Term,        F::CollateralQuality,
                                               F::DebtToIncome, F::LoanToValue,  F::CreditScore, F::BrokerFees,
                                               F::GutFeeling,   F::NeedForLoans};
// The text shownEffect gives for a zero term, once for each of the ten factors.
const std::vector<std::string> allNothing(10, "0.0");

// Terms are ranked by absolute size, and equal sizes keep scoring order. In good_loan the four
// terms of 1 come first in enum order, then credit score at 0.5, then the zeros. A factor weighted
// 0 goes after every zero-effect factor that has a weight.
INSTANTIATE_TEST_SUITE_P(
    Rows, LoanScoreTermsTest,
    testing::Values(TermsCase{"average_loan_has_no_effects", [](LoanFigures &, LenderPreferences &) {}, allNothing,
                              scoringOrder},
                    // Terms +1, +1, 0, +1, 0, 0, +0.5, 0, +1, 0, ten times on the shown scale.
                    TermsCase{"good_loan",
                              goodLoan,
                              {"+10.0", "+10.0", "0.0", "+10.0", "0.0", "0.0", "+5.0", "0.0", "+10.0", "0.0"},
                              {F::LoanAmount, F::InterestRate, F::CollateralQuality, F::GutFeeling, F::CreditScore,
                               F::Term, F::DebtToIncome, F::LoanToValue, F::BrokerFees, F::NeedForLoans}},
                    // -(2 * (12 * 0.0833) * 0.5) = -0.9996.
                    TermsCase{"term_72",
                              [](LoanFigures &l, LenderPreferences &) { l.term = 72; },
                              {"0.0", "0.0", "-9.996", "0.0", "0.0", "0.0", "0.0", "0.0", "0.0", "0.0"},
                              {F::Term, F::LoanAmount, F::InterestRate, F::CollateralQuality, F::DebtToIncome,
                               F::LoanToValue, F::CreditScore, F::BrokerFees, F::GutFeeling, F::NeedForLoans}},
                    // 2 * (0.5 * 0.5) * 0.5 = 0.25.
                    TermsCase{"rate_12_5",
                              [](LoanFigures &l, LenderPreferences &) { l.rate = 12.5; },
                              {"0.0", "+2.5", "0.0", "0.0", "0.0", "0.0", "0.0", "0.0", "0.0", "0.0"},
                              {F::InterestRate, F::LoanAmount, F::Term, F::CollateralQuality, F::DebtToIncome,
                               F::LoanToValue, F::CreditScore, F::BrokerFees, F::GutFeeling, F::NeedForLoans}},
                    // The term weighs nothing and goes behind the counted factors of no effect.
                    TermsCase{"weight_0_goes_last",
                              [](LoanFigures &l, LenderPreferences &p) {
                                  l.term = 72;
                                  l.ltv = 80;
                                  p.wgtTerm = 0;
                              },
                              {"0.0", "0.0", "0.0", "0.0", "0.0", "-10.0", "0.0", "0.0", "0.0", "0.0"},
                              {F::LoanToValue, F::LoanAmount, F::InterestRate, F::CollateralQuality, F::DebtToIncome,
                               F::CreditScore, F::BrokerFees, F::GutFeeling, F::NeedForLoans, F::Term}},
                    // (2 * (1 - -1)) * 0.5 = 2, twice the first item's (2 * 1) * 0.5 = 1.
                    TermsCase{"unselected_choice_counts_twice_the_first_item",
                              [](LoanFigures &l, LenderPreferences &) {
                                  l.quality = -1;
                                  l.feeling = 0;
                              },
                              {"0.0", "0.0", "0.0", "+20.0", "0.0", "0.0", "0.0", "0.0", "+10.0", "0.0"},
                              {F::CollateralQuality, F::GutFeeling, F::LoanAmount, F::InterestRate, F::Term,
                               F::DebtToIncome, F::LoanToValue, F::CreditScore, F::BrokerFees, F::NeedForLoans}},
                    // 2 * (0.5 * 0.0833) * 0.5 = 0.04165 for half a month less; 2 * (1 * 0.00001) * 0.5
                    // = 0.00001 for a dollar more; and a lowering and a raising term of equal size
                    // keep their scoring order.
                    TermsCase{"fractions_show_up_to_four_decimals",
                              [](LoanFigures &l, LenderPreferences &) {
                                  l.amount = 100001;
                                  l.term = 59.5;
                                  l.dti = 40;
                                  l.fees = 2;
                              },
                              {"+0.0001", "0.0", "+0.4165", "0.0", "-10.0", "0.0", "0.0", "+10.0", "0.0", "0.0"},
                              {F::DebtToIncome, F::BrokerFees, F::Term, F::LoanAmount, F::InterestRate,
                               F::CollateralQuality, F::LoanToValue, F::CreditScore, F::GutFeeling, F::NeedForLoans}}),
    [](const testing::TestParamInfo<TermsCase> &info) { return info.param.name; });

TEST(LoanScoreTerms, KeepTheLoansFiguresAndTheLendersAveragesAndWeights)
{
    LoanFigures loan = averageLoan();
    loan.rate = 14;
    loan.feeling = 2;
    LenderPreferences prefs = newFilePreferences();
    prefs.wgtRate = 3;
    const LoanScore score = loanScore(loan, prefs);

    // Each kept term records the loan's figure, the lender's average and the weight it was scored
    // with, besides the term itself.
    const ScoreTerm &rate = score.terms[static_cast<int>(ScoreFactor::InterestRate)];
    EXPECT_EQ(rate.value, 14.0);
    EXPECT_EQ(rate.average, 12.0);
    EXPECT_EQ(rate.weight, 3);
    // 3 * (2 * 0.5) * 0.5 = 1.5.
    EXPECT_EQ(rate.term, 1.5);

    // Gut feeling is a choice factor: its value is the item index, and it has no lender average.
    const ScoreTerm &feeling = score.terms[static_cast<int>(ScoreFactor::GutFeeling)];
    EXPECT_EQ(feeling.value, 2.0);
    EXPECT_EQ(feeling.average, std::nullopt);
    EXPECT_EQ(feeling.weight, 2);
    // (2 * (1 - 2)) * 0.5 = -1.
    EXPECT_EQ(feeling.term, -1.0);
}

struct ClampCase
{
    std::string name;
    Change change;
    // The sum before clamping, kept in LoanScore next to the clamped score.
    double unclamped;
    double score;
    std::string note;
};

void PrintTo(const ClampCase &row, std::ostream *os)
{
    *os << row.name;
}

class LoanScoreClampTest : public testing::TestWithParam<ClampCase>
{
};

TEST_P(LoanScoreClampTest, Clamp)
{
    const LoanScore score = scoreAfter(GetParam().change);
    EXPECT_DOUBLE_EQ(score.unclamped, GetParam().unclamped);
    EXPECT_DOUBLE_EQ(score.score, GetParam().score);
    // clampNote is empty unless a bound was applied. When one was, both numbers are written on the
    // shown scale of ten times the score, so -101 appears as "-1010.0" and the bound 0 as "0".
    EXPECT_EQ(clampNote(score), GetParam().note);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LoanScoreClampTest,
    testing::Values(
        // 5 + 2 * ((-10000 - 600) * 0.01) * 0.5 = -101.
        ClampCase{"clamped_at_0", [](LoanFigures &l, LenderPreferences &) { l.creditScore = -10000; }, -101, 0,
                  "Clamped from -1010.0 to 0"},
        // 5 + (2 * (99 - 1)) * 0.5 = 103.
        ClampCase{"clamped_at_100", [](LoanFigures &l, LenderPreferences &) { l.fees = 99; }, 103, 100,
                  "Clamped from 1030.0 to 1000"},
        // 5 + 2 * (-500 * 0.01) * 0.5 = 0 exactly: nothing to clamp.
        ClampCase{"exactly_0_is_not_clamped", [](LoanFigures &l, LenderPreferences &) { l.creditScore = 100; }, 0, 0,
                  ""},
        // 5 + 2 * (4900000 * 0.00001) * 0.5 = 54, above the bar's 10 but below the clamp.
        ClampCase{"54_is_not_clamped", [](LoanFigures &l, LenderPreferences &) { l.amount = 5000000; }, 54, 54, ""}),
    [](const testing::TestParamInfo<ClampCase> &info) { return info.param.name; });

struct EffectCase
{
    std::string name;
    double term;
    // The decimal character set into numberSeparators() before formatting.
    char decimal;
    std::string shown;
};

void PrintTo(const EffectCase &row, std::ostream *os)
{
    *os << row.name;
}

class ShownEffectTest : public testing::TestWithParam<EffectCase>
{
protected:
    // numberSeparators() is shared state, so it is reset after every row, even a failing one, so
    // that later tests see the default separators.
    void TearDown() override { numberSeparators() = NumberSeparators{}; }
};

TEST_P(ShownEffectTest, Text)
{
    numberSeparators().decimal = GetParam().decimal;
    EXPECT_EQ(shownEffect(GetParam().term), GetParam().shown);
}

// The rows fix shownEffect's text. It shows the term times ten with a + on raising values, and
// zero of either sign as an unsigned "0.0". It keeps at least one and at most four decimals after
// rounding, uses the regional decimal character, and switches to exponent form for very large
// values.
INSTANTIATE_TEST_SUITE_P(Rows, ShownEffectTest,
                         testing::Values(EffectCase{"one_raises_by_ten", 1, '.', "+10.0"},
                                         EffectCase{"lowering_keeps_its_three_decimals", -0.9996, '.', "-9.996"},
                                         EffectCase{"quarter_needs_one_decimal", 0.25, '.', "+2.5"},
                                         EffectCase{"nothing_has_no_sign", 0, '.', "0.0"},
                                         EffectCase{"negative_zero_has_no_sign", -0.0, '.', "0.0"},
                                         // 10 * -0.000001 = -0.00001 rounds to nothing at four decimals.
                                         EffectCase{"below_four_decimals_is_nothing", -0.000001, '.', "0.0"},
                                         // 10 * 0.123456 = 1.23456, rounded at the fourth decimal.
                                         EffectCase{"rounded_at_the_fourth_decimal", 0.123456, '.', "+1.2346"},
                                         EffectCase{"regional_decimal_comma", -0.9996, ',', "-9,996"},
                                         // 10 * 2e20 in the general format.
                                         EffectCase{"huge_in_general_format", 2e20, '.', "+2E21"}),
                         [](const testing::TestParamInfo<EffectCase> &info) { return info.param.name; });

}  // namespace
