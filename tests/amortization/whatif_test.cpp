#include "namedcase.h"

#include "amortization/reportlayout.h"
#include "amortization/schedule.h"
#include "amortization/scheduleterms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Extra principal and a last payment that closes the loan, computed without
// the table. The loan is the worked example's unless a row says otherwise:
// 100,000.00 at 12 % over 60 months from 15 January 2024, level payment
// 2224.44, last balance 0.43.

namespace {

Currency money(const char *text)
{
    return Currency::fromText(text);
}

struct Options
{
    const char *extraMonthly = "0";
    const char *extraOnce = "0";
    int extraOnceAt = 0;
    bool close = false;
    int months = 60;
    const char *payment = "0.00";
};

ScheduleTerms termsOf(const Options &o)
{
    ScheduleTerms terms{money("100000.00"), 12.0L, 60, money(o.payment), o.months, EncodeDate(2024, 1, 15)};
    terms.options = {money(o.extraMonthly), money(o.extraOnce), o.extraOnceAt, o.close};
    return terms;
}

struct RowCase : NamedCase
{
    Options options;
    std::size_t rows;
    int row;  // 1 for the first
    const char *payment;
    const char *interest;
    const char *principal;
    const char *balance;
};

using WhatIfRows = ::testing::TestWithParam<RowCase>;

TEST_P(WhatIfRows, RowAsComputedByHand)
{
    const RowCase &c = GetParam();
    const std::vector<PaymentRow> rows = computeSchedule(termsOf(c.options));
    ASSERT_EQ(rows.size(), c.rows);
    const PaymentRow &row = rows.at(c.row - 1);
    EXPECT_EQ(row.number, c.row);
    EXPECT_EQ(row.payment, money(c.payment));
    EXPECT_EQ(row.interest, money(c.interest));
    EXPECT_EQ(row.principal, money(c.principal));
    EXPECT_EQ(row.balance, money(c.balance));
}

// Each row: I = B x 1 % rounded to the cent (a half cent goes up), principal
// P - I + extra, never above B; a closing payment is B + I.
INSTANTIATE_TEST_SUITE_P(
    WhatIf, WhatIfRows,
    ::testing::Values(
        // The worked example's row 60 pays 2224.44 on a balance of 2202.84 and
        // leaves 0.43; closed, it pays 2224.44 + 0.43.
        RowCase{"CloseLastRowPaysTheLeftoverCents", {.close = true}, 60, 60, "2224.87", "22.03", "2202.84", "0.00"},
        RowCase{"CloseLeavesNoRowAfterTheTerm",
                {.close = true, .months = 360},
                60,
                60,
                "2224.87",
                "22.03",
                "2202.84",
                "0.00"},
        // The twelfth row of the worked example, as printed in its first year total.
        RowCase{"CloseChangesNothingWhenMonthsEndFirst",
                {.close = true, .months = 12},
                12,
                12,
                "2224.44",
                "858.37",
                "1366.07",
                "84471.04"},
        // Row 52 of the fixed payment 2500.00 reads 2500.00, 8.38, 2491.62,
        // -1653.35, so B = 2491.62 - 1653.35 = 838.27 and closed it pays 846.65.
        RowCase{"CloseWhereTheBalanceWouldTurnNegative",
                {.close = true, .months = 360, .payment = "2500.00"},
                52,
                52,
                "846.65",
                "8.38",
                "838.27",
                "0.00"},
        // 1000.00 is the interest on 100,000.00: nothing is repaid until the
        // term's last row, which then pays it all.
        RowCase{"CloseTurnsAnInterestOnlyPaymentIntoABalloon",
                {.close = true, .payment = "1000.00"},
                60,
                60,
                "101000.00",
                "1000.00",
                "100000.00",
                "0.00"},
        RowCase{"ExtraMonthlyFirstRow", {.extraMonthly = "100.00"}, 57, 1, "2324.44", "1000.00", "1324.44", "98675.56"},
        // I = 986.7556 -> 986.76; C = 2224.44 - 986.76 + 100.00.
        RowCase{"ExtraMonthlySecondRow", {.extraMonthly = "100.00"}, 57, 2, "2324.44", "986.76", "1337.68", "97337.88"},
        // 2324.44 a month repays 100,000.00 at 1 % in -ln(1 - 1000 / 2324.44)
        // / ln 1.01 = 56.53 payments: 56 full ones and a 57th of 1221.90 + 12.22.
        RowCase{"ExtraMonthlyEndsAtRow57", {.extraMonthly = "100.00"}, 57, 57, "1234.12", "12.22", "1221.90", "0.00"},
        // Before row 12 the worked example owes 85837.11; the extra takes 50,000.00 more.
        RowCase{"ExtraOnceAtPayment12",
                {.extraOnce = "50000.00", .extraOnceAt = 12},
                29,
                12,
                "52224.44",
                "858.37",
                "51366.07",
                "34471.04"},
        RowCase{"ExtraOnceThenLevelAgain",
                {.extraOnce = "50000.00", .extraOnceAt = 12},
                29,
                13,
                "2224.44",
                "344.71",
                "1879.73",
                "32591.31"},
        // 34471.04 at 2224.44 a month: -ln(1 - 344.7104 / 2224.44) / ln 1.01 = 16.92 more payments.
        RowCase{"ExtraOnceEndsAtRow29",
                {.extraOnce = "50000.00", .extraOnceAt = 12},
                29,
                29,
                "2051.24",
                "20.31",
                "2030.93",
                "0.00"},
        RowCase{"ExtraMonthlyLargerThanTheBalance",
                {.extraMonthly = "200000.00"},
                1,
                1,
                "101000.00",
                "1000.00",
                "100000.00",
                "0.00"},
        // Only 85837.11 - 1366.07 = 84471.04 of the 99,000.00 is owed after the level principal.
        RowCase{"ExtraOnceLargerThanTheBalance",
                {.extraOnce = "99000.00", .extraOnceAt = 12},
                12,
                12,
                "86695.48",
                "858.37",
                "85837.11",
                "0.00"},
        RowCase{"ExtraOnceOfZeroChangesNothing",
                {.extraOnce = "0.00", .extraOnceAt = 12},
                60,
                60,
                "2224.44",
                "22.03",
                "2202.41",
                "0.43"}),
    caseName);

struct SavingsCase : NamedCase
{
    Options options;
    const char *interest;  // of the schedule with extra
    const char *saved;
    std::ptrdiff_t fewer;
    const char *text;
};

using ExtraSavings = ::testing::TestWithParam<SavingsCase>;

TEST_P(ExtraSavings, AgainstTheLoanWithoutExtra)
{
    const SavingsCase &c = GetParam();
    const ScheduleTerms terms = termsOf(c.options);
    const std::vector<ScheduleRow> rows = asScheduleRows(computeSchedule(terms));
    EXPECT_EQ(scheduleTotals(rows).all.interest, money(c.interest));
    const ExtraComparison comparison = compareWithoutExtra(rows, asScheduleRows(computeSchedule(withoutExtra(terms))));
    EXPECT_EQ(comparison.interestSaved, money(c.saved));
    EXPECT_EQ(comparison.paymentsFewer, c.fewer);
    EXPECT_EQ(savingsText(comparison), c.text);
}

// Interest is what is paid beyond the loan. Without extra, closed:
// 59 x 2224.44 + 2224.87 - 100,000.00 = 33466.83 over 60 payments, the
// worked example's interest.
INSTANTIATE_TEST_SUITE_P(WhatIf, ExtraSavings,
                         ::testing::Values(
                             // 56 x 2324.44 + 1234.12 - 100,000.00 = 31402.76.
                             SavingsCase{"HundredAMonth",
                                         {.extraMonthly = "100.00"},
                                         "31402.76",
                                         "2064.07",
                                         3,
                                         "Interest saved: $2,064.07 \u00b7 3 payments fewer"},
                             // 28 x 2224.44 + 50,000.00 + 2051.24 - 100,000.00 = 14335.56.
                             SavingsCase{"FiftyThousandOnceAtPayment12",
                                         {.extraOnce = "50000.00", .extraOnceAt = 12},
                                         "14335.56",
                                         "19131.27",
                                         31,
                                         "Interest saved: $19,131.27 \u00b7 31 payments fewer"},
                             // One payment of 101,000.00 against the worked example.
                             SavingsCase{"ExtraLargerThanTheBalance",
                                         {.extraMonthly = "200000.00"},
                                         "1000.00",
                                         "32466.83",
                                         59,
                                         "Interest saved: $32,466.83 \u00b7 59 payments fewer"},
                             // The first year's interest, 11,164.32, as the worked example's first year total.
                             SavingsCase{"PaidOffAtPayment12",
                                         {.extraOnce = "99000.00", .extraOnceAt = 12},
                                         "11164.32",
                                         "22302.51",
                                         48,
                                         "Interest saved: $22,302.51 \u00b7 48 payments fewer"},
                             // Twelve months printed of both: the extra principal after payment k
                             // is 100 x (1.01^k - 1) / 0.01, and 1 % of its sum over k = 1 .. 11 is
                             // ((1.01^12 - 1.01) / 0.01 - 11) = 68.25, 68.26 with the cents rounded.
                             SavingsCase{"OnlyTheMonthsPrinted",
                                         {.extraMonthly = "100.00", .months = 12},
                                         "11096.06",
                                         "68.26",
                                         0,
                                         "Interest saved: $68.26 \u00b7 0 payments fewer"},
                             // Closed in its last row, as the loan without extra is: no payment fewer.
                             SavingsCase{"ExtraOnceInTheLastRow",
                                         {.extraOnce = "5.00", .extraOnceAt = 60},
                                         "33466.83",
                                         "0.00",
                                         0,
                                         "Interest saved: $0.00 \u00b7 0 payments fewer"}),
                         caseName);

TEST(ExtraSavings, OnePaymentFewerIsSingular)
{
    EXPECT_EQ(savingsText({{}, money("12.5"), 1}), "Interest saved: $12.50 \u00b7 1 payment fewer");
}

TEST(WhatIf, ScheduleWithoutExtraIsClosedWithTheSameLoan)
{
    const ScheduleTerms plain = withoutExtra(termsOf({.extraMonthly = "100.00", .extraOnce = "5", .extraOnceAt = 3}));
    EXPECT_EQ(plain.options.extraMonthly, Currency());
    EXPECT_EQ(plain.options.extraOnce, Currency());
    EXPECT_FALSE(plain.options.anyExtra());
    EXPECT_TRUE(plain.options.closeWithLastPayment);
    EXPECT_EQ(plain.loan, money("100000.00"));
    EXPECT_EQ(plain.months, 60);
}

TEST(WhatIf, ScheduledPaymentBeforeAnyExtra)
{
    EXPECT_EQ(scheduledPayment(termsOf({.extraMonthly = "100.00"})), money("2224.44"));
    EXPECT_EQ(scheduledPayment(termsOf({.payment = "2500.00"})), money("2500.00"));
}

TEST(WhatIf, RowsReadAsTheTableGivesThemBack)
{
    const std::vector<ScheduleRow> rows = asScheduleRows(computeSchedule(termsOf({.close = true, .months = 13})));
    ASSERT_EQ(rows.size(), 13u);
    const ScheduleRow &row = rows.back();
    EXPECT_EQ(row.year, "2025");
    EXPECT_EQ(DateToStr(row.dueDate), "01/15/2025");
    EXPECT_EQ(row.number, 13.0);
    // The thirteenth row of the worked example: 84471.04 x 1 % = 844.7104.
    EXPECT_EQ(row.payment, 2224.44);
    EXPECT_EQ(row.interest, 844.71);
    EXPECT_EQ(row.principal, 1379.73);
    EXPECT_EQ(row.balance, 83091.31);
}

struct AppliedCase : NamedCase
{
    Options options;
    const char *text;
};

using AppliedOptions = ::testing::TestWithParam<AppliedCase>;

TEST_P(AppliedOptions, NamedForTheHeader)
{
    EXPECT_EQ(appliedText(termsOf(GetParam().options).options), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    WhatIf, AppliedOptions,
    ::testing::Values(AppliedCase{"NoneUsed", {}, ""},
                      AppliedCase{"ExtraOnceOfZeroIsNone", {.extraOnce = "0", .extraOnceAt = 12}, ""},
                      AppliedCase{"CloseOnly", {.close = true}, "Last payment adjusted"},
                      AppliedCase{"ExtraMonthlyClosesToo",
                                  {.extraMonthly = "100"},
                                  "Extra: $100.00 a month \u00b7 Last payment adjusted"},
                      AppliedCase{"EveryOption",
                                  {.extraMonthly = "1234.5", .extraOnce = "50000", .extraOnceAt = 12, .close = true},
                                  "Extra: $1,234.50 a month \u00b7 Extra once: $50,000.00 with payment 12 \u00b7 "
                                  "Last payment adjusted"}),
    caseName);

}  // namespace
