/*
 * Scores a proposed loan against a lender's averages and weights. Each of ten factors gives a
 * signed term: half the weight times the scaled difference from the average, or for a choice, half
 * the weight times one less the index. The terms are summed in factor order, 5 is added and the
 * result is clamped to 0 to 100. The kept terms let largestEffectFirst rank them, and shownEffect
 * and clampNote write them on the tenfold shown scale.
 */
#include "loanscore.h"

#include "numbertext.h"
#include "patternformat.h"
#include "realmath.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

long double difference(int weight, double value, double average, long double scale)
{
    return weight * ((static_cast<long double>(value) - average) * scale) * 0.5L;
}

long double choice(int weight, int index)
{
    // Index 0 gives +weight/2, 1 gives 0, 2 gives -weight/2 and -1 gives +weight, so with weight 4
    // index 2 yields -2.
    return (weight * (1 - index)) * 0.5L;
}

// A term as the sum takes it, extended, beside the term that is kept.
struct Contribution
{
    ScoreTerm kept;
    long double exact;
};

Contribution added(ScoreFactor factor, int weight, double value, double average, long double scale)
{
    const long double exact = difference(weight, value, average, scale);
    return {{factor, value, average, weight, static_cast<double>(exact)}, exact};
}

Contribution subtracted(ScoreFactor factor, int weight, double value, double average, long double scale)
{
    // A subtracted factor lowers the score when the loan's value is above the average. With weight
    // 2, a term of 360 against 300 at 0.0833 gives -4.998.
    const long double exact = -difference(weight, value, average, scale);
    return {{factor, value, average, weight, static_cast<double>(exact)}, exact};
}

Contribution chosen(ScoreFactor factor, int weight, int index)
{
    const long double exact = choice(weight, index);
    return {{factor, static_cast<double>(index), std::nullopt, weight, static_cast<double>(exact)}, exact};
}

// The value with one to four decimals, as many as it needs; very large
// values in the general format.
std::string withDecimalsAsNeeded(long double value)
{
    if (fabsl(value) >= 1e15L)
        return FloatToStr(value);
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 4);
    std::string text(buffer, result.ptr);
    // Trailing zeros are dropped but one decimal always stays, so 2.5000 becomes 2.5 and 3.0000
    // becomes 3.0.
    while (text.back() == '0' && text[text.size() - 2] != '.')
        text.pop_back();
    // A small negative value prints as -0.0000, which trims to -0.0 and is shown as 0.0.
    if (text == "-0.0")
        text = "0.0";
    // to_chars always writes '.', which is swapped here for the regional separator.
    text[text.find('.')] = numberSeparators().decimal;
    return text;
}

}  // namespace

LoanScore loanScore(const LoanFigures &loan, const LenderPreferences &prefs)
{
    return guardedFloat([&] {
        using F = ScoreFactor;
        const Contribution contributions[] = {
            added(F::LoanAmount, prefs.wgtAmt, loan.amount, prefs.avgAmt, 0.00001L),
            added(F::InterestRate, prefs.wgtRate, loan.rate, prefs.avgRate, 0.5L),
            // The lender's tables use 0.0833 per month, not a twelfth.
            subtracted(F::Term, prefs.wgtTerm, loan.term, prefs.avgTerm, 0.0833L),
            chosen(F::CollateralQuality, prefs.wgtCol, loan.quality),
            subtracted(F::DebtToIncome, prefs.wgtDti, loan.dti, prefs.avgDti, 0.1L),
            subtracted(F::LoanToValue, prefs.wgtLtv, loan.ltv, prefs.avgLtv, 0.1L),
            added(F::CreditScore, prefs.wgtScore, loan.creditScore, prefs.avgScore, 0.01L),
            added(F::BrokerFees, prefs.wgtFee, loan.fees, prefs.avgFee, 1.0L),
            chosen(F::GutFeeling, prefs.wgtGut, loan.feeling),
            chosen(F::NeedForLoans, prefs.wgtHb, loan.howBad),
        };

        LoanScore result;
        // The running sum is held as a stored double between the terms, so
        // every term is rounded in at 64 bits although each is computed extended.
        double sum = 0;
        for (int at = 0; at < scoreFactorCount; ++at) {
            sum = static_cast<double>(sum + contributions[at].exact);
            result.terms[at] = contributions[at].kept;
        }
        result.unclamped = 5 + sum;
        // unclamped keeps the sum before the clamp for clampNote.
        result.score = std::clamp(result.unclamped, 0.0, 100.0);
        return result;
    });
}

std::array<ScoreTerm, scoreFactorCount> largestEffectFirst(const LoanScore &score)
{
    std::array<ScoreTerm, scoreFactorCount> terms = score.terms;
    std::stable_sort(terms.begin(), terms.end(), [](const ScoreTerm &a, const ScoreTerm &b) {
        const double sizeA = std::fabs(a.term);
        const double sizeB = std::fabs(b.term);
        if (sizeA != sizeB)
            return sizeA > sizeB;
        return a.weight != 0 && b.weight == 0;
    });
    return terms;
}

std::string shownEffect(double term)
{
    const std::string text = withDecimalsAsNeeded(10.0L * term);
    // An effect counts as nothing when no digit 1 to 9 appears. A term of 0.000001 shows as 0.0
    // with no sign, while 0.04165 shows as +0.4165.
    const bool nothing = text.find_first_of("123456789") == std::string::npos;
    return nothing || text.front() == '-' ? text : "+" + text;
}

std::string clampNote(const LoanScore &score)
{
    if (score.unclamped == score.score)
        return {};
    // The clamped end is 0 or 100 times ten, so FloatToStr writes it as the whole number 0 or
    // 1000.
    return "Clamped from " + withDecimalsAsNeeded(10.0L * score.unclamped) + " to " + FloatToStr(10.0L * score.score);
}
