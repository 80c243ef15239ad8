/*
 * Tests how checkScheduleEntries reads the extra-payment boxes, the closing check box and the
 * months to print against the last due date the calendar allows. Each case starts from the window
 * defaults and changes a few boxes through extras, lastMonths or withMonths, then checks the
 * CheckedEntries that comes back. Accepted cases expect terms, no messages and the parsed payment
 * number. Refused cases expect no terms, the exact list of messages and the box that takes the
 * focus. The parameterized suites take their test names from NamedCase through caseName.
 */
#include "namedcase.h"

#include "amortization/scheduleterms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The extra payment boxes and the end of the calendar, as the Preview button
// reads them.

namespace {

// The refusal messages are compared as whole strings with EXPECT_EQ, so any change of wording here
// must match checkScheduleEntries exactly.
const std::string kMonthly = "Enter the extra principal a month as an amount of 0 or more.";
const std::string kOnce = "Enter the extra once as an amount of 0 or more, or clear both of its boxes.";
// The 60 at the end is the months box of defaults(), not a fixed limit:
// ExtraOnceRangeFollowsTheMonths shows the range shrinking to 12 when 12 months are printed.
const std::string kOnceAt60 = "Enter the number of the payment that takes the extra once, from 1 to 60.";

// The boxes as the schedule window opens with the shared defaults.
ScheduleEntries defaults()
{
    // The order is loan amount, rate, term, payment, months to print and first due date, the same
    // order windowDefaults uses. The extra boxes keep their member defaults, which
    // DefaultsUseNoOption shows are read as no option.
    return {"100000.00", "12.000", "60", "0.00", "60", {2024, 1, 15}};
}

// Only the three extra boxes change, so any refusal can come only from the extra checks; the
// closing check box keeps its default.
ScheduleEntries extras(const char *monthly, const char *once, const char *at)
{
    ScheduleEntries entries = defaults();
    entries.extraMonthly = monthly;
    entries.extraOnce = once;
    entries.extraOnceAt = at;
    return entries;
}

// Moves the term, the months printed and the first due date, which pushes the last due date toward
// December 9999 while the extra boxes stay at their defaults.
ScheduleEntries lastMonths(const char *term, const char *months, DateParts first)
{
    ScheduleEntries entries = defaults();
    entries.term = term;
    entries.months = months;
    entries.firstDue = first;
    return entries;
}

TEST(ExtraEntries, DefaultsUseNoOption)
{
    const CheckedEntries checked = checkScheduleEntries(defaults());
    ASSERT_TRUE(checked.terms);
    const PaymentOptions &options = checked.terms->options;
    // A default Currency is zero, and a payment number of 0 stands for no once payment, since 0 is
    // refused whenever an amount is typed.
    EXPECT_EQ(options.extraMonthly, Currency());
    EXPECT_EQ(options.extraOnce, Currency());
    EXPECT_EQ(options.extraOnceAt, 0);
    EXPECT_FALSE(options.closeWithLastPayment);
    EXPECT_FALSE(options.closesLoan());
}

TEST(ExtraEntries, EveryOptionRead)
{
    // The blanks around 100.5 are trimmed, and 50000 is read without decimals.
    ScheduleEntries entries = extras(" 100.5 ", "50000", "12");
    entries.closeWithLastPayment = true;
    const CheckedEntries checked = checkScheduleEntries(entries);
    ASSERT_TRUE(checked.terms);
    EXPECT_TRUE(checked.messages.empty());
    const PaymentOptions &options = checked.terms->options;
    // Currency counts ten-thousandths: 100.5 becomes 1,005,000 and 50,000 becomes 500,000,000.
    EXPECT_EQ(options.extraMonthly.count(), 1005000);
    EXPECT_EQ(options.extraOnce.count(), 500000000);
    EXPECT_EQ(options.extraOnceAt, 12);
    EXPECT_TRUE(options.closeWithLastPayment);
}

// extraOnceAt is the payment number the terms should carry; the lastMonths cases leave the extra
// boxes alone and expect 0.
struct AcceptedCase : NamedCase
{
    ScheduleEntries entries;
    int extraOnceAt;
};

using AcceptedExtras = ::testing::TestWithParam<AcceptedCase>;

TEST_P(AcceptedExtras, TermsWithoutMessage)
{
    const CheckedEntries checked = checkScheduleEntries(GetParam().entries);
    ASSERT_TRUE(checked.terms);
    EXPECT_TRUE(checked.messages.empty());
    EXPECT_EQ(checked.terms->options.extraOnceAt, GetParam().extraOnceAt);
}

// Besides the edges of the payment number, these cases show that the calendar limit only counts
// rows that are actually printed: 100,000 months pass because the loan ends after 61 rows.
INSTANTIATE_TEST_SUITE_P(
    ExtraEntries, AcceptedExtras,
    ::testing::Values(AcceptedCase{"ExtraOnceAtTheFirstPayment", extras("0", "1", "1"), 1},
                      AcceptedCase{"ExtraOnceAtTheLastMonthPrinted", extras("0", "1", "60"), 60},
                      // The payment number reads as the months box does.
                      AcceptedCase{"ExtraOnceAtAHexadecimalNumber", extras("0", "1", "$C"), 12},
                      AcceptedCase{"ExtraOnceOfZero", extras("0", "0", "12"), 12},
                      // 100,000 months of the worked example end after 61 rows, in 2029.
                      AcceptedCase{"ManyMonthsOfALoanThatEndsEarly", lastMonths("60", "100000", {2024, 1, 15}), 0},
                      AcceptedCase{"OneMonthInTheCalendarsLastMonth", lastMonths("60", "1", {9999, 12, 15}), 0},
                      // A = 1000 / (1 - 1.01^-12) = 8884.8788, so 8884.88: the twelfth
                      // payment, in December 9999, leaves -0.03 and the schedule ends.
                      AcceptedCase{"TwelfthPaymentEndsBelowZero", lastMonths("12", "100", {9999, 1, 15}), 0}),
    caseName);

// messages is the full list in display order, and focus is the box the window moves the cursor to.
struct RefusedCase : NamedCase
{
    ScheduleEntries entries;
    std::vector<std::string> messages;
    ScheduleBox focus;
};

using RefusedExtras = ::testing::TestWithParam<RefusedCase>;

// Each refusal must also withhold the terms, so Preview has nothing to print.
TEST_P(RefusedExtras, MessageAndBox)
{
    const RefusedCase &c = GetParam();
    const CheckedEntries checked = checkScheduleEntries(c.entries);
    EXPECT_FALSE(checked.terms);
    EXPECT_EQ(checked.messages, c.messages);
    EXPECT_EQ(checked.focus, c.focus);
}

// Over three months A = 34002.2112, so 34002.21, and the third payment, in
// December 9999, leaves 0.01 for a fourth.
ScheduleEntries threeMonthsFromOctober9999()
{
    // ClosedLoanEndsInTheCalendarsLastMonth reuses these entries to show that the closing check
    // box alone turns this refusal into acceptance.
    return lastMonths("3", "100", {9999, 10, 15});
}

// Takes the entries by value and returns the changed copy, so it can wrap a call such as
// extras(...) inline.
ScheduleEntries withMonths(ScheduleEntries entries, const char *months)
{
    entries.months = months;
    return entries;
}

// An empty extra-a-month box is refused, while the extra-once box may be empty as long as its
// payment number box is empty too. The calendar checks focus the months box and give the largest
// month count that still fits.
INSTANTIATE_TEST_SUITE_P(
    ExtraEntries, RefusedExtras,
    ::testing::Values(
        RefusedCase{"NegativeExtraMonthly", extras("-0.01", "", ""), {kMonthly}, ScheduleBox::ExtraMonthly},
        RefusedCase{"ExtraMonthlyInWords", extras("a hundred", "", ""), {kMonthly}, ScheduleBox::ExtraMonthly},
        RefusedCase{"EmptyExtraMonthly", extras("", "", ""), {kMonthly}, ScheduleBox::ExtraMonthly},
        RefusedCase{"NegativeExtraOnce", extras("0", "-5", "12"), {kOnce}, ScheduleBox::ExtraOnce},
        RefusedCase{"PaymentNumberWithoutExtraOnce", extras("0", "", "12"), {kOnce}, ScheduleBox::ExtraOnce},
        RefusedCase{"ExtraOnceWithoutPaymentNumber", extras("0", "500", ""), {kOnceAt60}, ScheduleBox::ExtraOnceAt},
        RefusedCase{"ExtraOnceAtPaymentZero", extras("0", "500", "0"), {kOnceAt60}, ScheduleBox::ExtraOnceAt},
        RefusedCase{"ExtraOnceAfterTheMonthsPrinted", extras("0", "500", "61"), {kOnceAt60}, ScheduleBox::ExtraOnceAt},
        RefusedCase{
            "ExtraOnceAtAPaymentWithDecimals", extras("0", "500", "12.5"), {kOnceAt60}, ScheduleBox::ExtraOnceAt},
        RefusedCase{"ExtraOnceRangeFollowsTheMonths",
                    withMonths(extras("0", "500", "13"), "12"),
                    {"Enter the number of the payment that takes the extra once, from 1 to 12."},
                    ScheduleBox::ExtraOnceAt},
        // The loan's own checks come first, with their own messages and box.
        RefusedCase{"LoanChecksComeFirst",
                    [] {
                        // The extra a month is invalid too, yet only the loan's two messages
                        // appear, so the extra checks do not run once a loan check has failed.
                        ScheduleEntries entries = extras("-1", "", "");
                        entries.rate = "0";
                        return entries;
                    }(),
                    {"Interest cannot be minus. Try again.", "Enter a valid entries!"},
                    ScheduleBox::LoanAmount},
        // From January 2024 to December 9999: 7975 x 12 + 12 = 95712 months.
        // The case: a payment that is all interest never repays.
        RefusedCase{"TermAndMonthsOf100000",
                    lastMonths("100000", "100000", {2024, 1, 15}),
                    {"The due dates would pass 12/31/9999. Print at most 95712 months from this first payment date."},
                    ScheduleBox::Months},
        RefusedCase{"LeftoverCentsWouldFallDueIn10000",
                    threeMonthsFromOctober9999(),
                    {"The due dates would pass 12/31/9999. Print at most 3 months from this first payment date."},
                    ScheduleBox::Months},
        RefusedCase{"SecondMonthAfterDecember9999",
                    lastMonths("60", "2", {9999, 12, 15}),
                    {"The due dates would pass 12/31/9999. Print at most 1 month from this first payment date."},
                    ScheduleBox::Months},
        // The extra repays the loan, but the report compares it with the
        // loan without extra, which never does.
        RefusedCase{"ComparedScheduleWouldPass9999",
                    [] {
                        // Here the extra repays the loan well within the calendar, but the check
                        // also runs on the comparison schedule without the extra, and that
                        // schedule is refused.
                        ScheduleEntries entries = lastMonths("100000", "100000", {2024, 1, 15});
                        entries.extraMonthly = "100";
                        return entries;
                    }(),
                    {"The due dates would pass 12/31/9999. Print at most 95712 months from this first payment date."},
                    ScheduleBox::Months}),
    caseName);

// Closed, the third payment takes the last cent.
TEST(ExtraEntries, ClosedLoanEndsInTheCalendarsLastMonth)
{
    // The same entries without the check box are refused as LeftoverCentsWouldFallDueIn10000.
    // Closing folds the 0.01 into the third payment, so nothing falls due after December 9999.
    ScheduleEntries entries = threeMonthsFromOctober9999();
    entries.closeWithLastPayment = true;
    const CheckedEntries checked = checkScheduleEntries(entries);
    ASSERT_TRUE(checked.terms);
    EXPECT_TRUE(checked.messages.empty());
}

}  // namespace
