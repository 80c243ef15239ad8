/*
 * Tests checkScheduleEntries, which turns the schedule window's text boxes into ScheduleTerms or
 * refuses them. A refusal yields no terms and a list of messages in the order shown, such as the
 * rate message before the general one. closeAfterClick is set for a zero loan, both when it is
 * accepted and when the rate or months are refused, but not when a box fails to read at all.
 * Negative loans and terms pass through unchanged.
 */
#include "namedcase.h"

#include "amortization/scheduleterms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kInvalid = "Enter a valid entries!";
const std::string kMinus = "Interest cannot be minus. Try again.";
const std::string kMonths = "Number of months cannot be less than 1. Try again.";

// The boxes as the schedule window opens with the shared defaults.
ScheduleEntries defaults()
{
    return {"100000.00", "12.000", "60", "0.00", "60", {2024, 1, 15}};
}

TEST(ScheduleEntries, DefaultsReadAsTheWorkedExample)
{
    const CheckedEntries checked = checkScheduleEntries(defaults());
    ASSERT_TRUE(checked.terms);
    EXPECT_TRUE(checked.messages.empty());
    EXPECT_FALSE(checked.closeAfterClick);
    const ScheduleTerms &terms = *checked.terms;
    // Currency counts ten-thousandths, so 100000.00 is 1,000,000,000 units.
    EXPECT_EQ(terms.loan.count(), 1000000000);
    EXPECT_EQ(terms.rate, 12.0L);
    EXPECT_EQ(terms.term, 60);
    EXPECT_EQ(terms.payment.count(), 0);
    EXPECT_EQ(terms.months, 60);
    EXPECT_EQ(DateToStr(terms.firstDue), "01/15/2024");
}

TEST(ScheduleEntries, RateReadThroughCurrency)
{
    ScheduleEntries entries = defaults();
    // 7.12345 has five decimals; currency keeps four, the last half to even.
    entries.rate = "7.12345";
    const CheckedEntries checked = checkScheduleEntries(entries);
    ASSERT_TRUE(checked.terms);
    EXPECT_EQ(checked.terms->rate, 71234.0L / 10000.0L);
}

struct EntryCase : NamedCase
{
    ScheduleEntries entries;
    std::vector<std::string> messages;
    bool closeAfterClick;
};

// The member pointer picks one text box; the entries are copied from the defaults and only that
// box is replaced.
ScheduleEntries with(std::string ScheduleEntries::*box, const char *text)
{
    ScheduleEntries entries = defaults();
    entries.*box = text;
    return entries;
}

// The loan is set after the box, so it reads 0.00 even when the chosen box is the loan itself.
ScheduleEntries zeroLoanWith(std::string ScheduleEntries::*box, const char *text)
{
    ScheduleEntries entries = with(box, text);
    entries.loan = "0.00";
    return entries;
}

ScheduleEntries rateAndMonths(const char *rate, const char *months)
{
    ScheduleEntries entries = with(&ScheduleEntries::rate, rate);
    entries.months = months;
    return entries;
}

using RefusedEntries = ::testing::TestWithParam<EntryCase>;

// Refused entries must give no terms, the exact message list in order, and the expected close
// flag.
TEST_P(RefusedEntries, MessagesInOrderAndNoTerms)
{
    const EntryCase &c = GetParam();
    const CheckedEntries checked = checkScheduleEntries(c.entries);
    EXPECT_FALSE(checked.terms);
    EXPECT_EQ(checked.messages, c.messages);
    EXPECT_EQ(checked.closeAfterClick, c.closeAfterClick);
}

INSTANTIATE_TEST_SUITE_P(
    ScheduleEntries, RefusedEntries,
    ::testing::Values(
        EntryCase{"EmptyLoan", with(&ScheduleEntries::loan, ""), {kInvalid}, false},
        EntryCase{"LoanWithThousandsSeparator", with(&ScheduleEntries::loan, "100,000.00"), {kInvalid}, false},
        EntryCase{"LoanBeyondCurrency", with(&ScheduleEntries::loan, "1e16"), {kInvalid}, false},
        EntryCase{"LettersInTheRate", with(&ScheduleEntries::rate, "twelve"), {kInvalid}, false},
        EntryCase{"TermWithDecimalPoint", with(&ScheduleEntries::term, "60.0"), {kInvalid}, false},
        EntryCase{"PaymentWithDollarSign", with(&ScheduleEntries::payment, "$500"), {kInvalid}, false},
        EntryCase{"MonthsWithDecimalPoint", with(&ScheduleEntries::months, "12.5"), {kInvalid}, false},
        EntryCase{"RateZero", with(&ScheduleEntries::rate, "0"), {kMinus, kInvalid}, false},
        EntryCase{"RateNegative", with(&ScheduleEntries::rate, "-1.5"), {kMinus, kInvalid}, false},
        EntryCase{"RateBelowFourDecimalsIsZero", with(&ScheduleEntries::rate, "0.00001"), {kMinus, kInvalid}, false},
        EntryCase{"MonthsZero", with(&ScheduleEntries::months, "0"), {kMonths, kInvalid}, false},
        // The rate is checked first, so bad months go unmentioned.
        EntryCase{"RateCheckedBeforeMonths", rateAndMonths("0", "0"), {kMinus, kInvalid}, false},
        EntryCase{"ZeroLoanAndNegativeMonthsStillClose",
                  zeroLoanWith(&ScheduleEntries::months, "-3"),
                  {kMonths, kInvalid},
                  true},
        EntryCase{"ZeroLoanAndZeroRateStillClose", zeroLoanWith(&ScheduleEntries::rate, "0"), {kMinus, kInvalid}, true},
        // A box that does not read stops before the loan is looked at.
        EntryCase{"ZeroLoanWithTermThatDoesNotRead", zeroLoanWith(&ScheduleEntries::term, "abc"), {kInvalid}, false}),
    caseName);

// A plain "0" loan reads, gives terms and no messages, yet closeAfterClick is set, unlike the
// default loan of 100000.00.
TEST(ScheduleEntries, ZeroLoanIsScheduledAndClosesAfterwards)
{
    const CheckedEntries checked = checkScheduleEntries(with(&ScheduleEntries::loan, "0"));
    EXPECT_TRUE(checked.terms);
    EXPECT_TRUE(checked.messages.empty());
    EXPECT_TRUE(checked.closeAfterClick);
}

// Both signs pass the checks and the term is kept as -60; only a zero loan sets the close flag.
TEST(ScheduleEntries, NegativeLoanAndTermAreAccepted)
{
    ScheduleEntries entries = with(&ScheduleEntries::loan, "-5000");
    entries.term = "-60";
    const CheckedEntries checked = checkScheduleEntries(entries);
    ASSERT_TRUE(checked.terms);
    EXPECT_EQ(checked.terms->term, -60);
    EXPECT_FALSE(checked.closeAfterClick);
}

}  // namespace
