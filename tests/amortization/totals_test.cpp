/*
 * Checks the yearly and grand totals that scheduleTotals builds from schedule rows, and the amount
 * strings the report prints from them. The rows come either from a ScheduleTable generated for a
 * Loan, whose defaults are the worked example, or are built by hand. expectTotals parses each
 * expected figure into Currency, so the expected values read as the report prints them.
 */
#include "scheduletable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

Currency money(const char *text)
{
    return Currency::fromText(text);
}

struct Expected
{
    const char *payment;
    const char *interest;
    const char *principal;
    const char *balance;
};

void expectTotals(const ScheduleSums &sums, Currency balance, const Expected &expected)
{
    EXPECT_EQ(sums.payment, money(expected.payment));
    EXPECT_EQ(sums.interest, money(expected.interest));
    EXPECT_EQ(sums.principal, money(expected.principal));
    EXPECT_EQ(balance, money(expected.balance));
}

std::vector<ScheduleRow> rowsOf(const Loan &loan)
{
    ScheduleTable table;
    table.generate(loan);
    return table.rows();
}

// The figures of the worked example's report.
TEST(ScheduleTotals, DefaultYearsAndGrandTotal)
{
    // The default loan gives 60 rows from January, one year for each of 2024 to 2028. lastRow is
    // the zero-based index of a year's last row: 11 for twelve rows.
    const ScheduleTotals totals = scheduleTotals(rowsOf(Loan()));
    ASSERT_EQ(totals.years.size(), 5u);
    EXPECT_EQ(totals.years.front().year, "2024");
    EXPECT_EQ(totals.years.front().lastRow, 11u);
    expectTotals(totals.years.front().sums, totals.years.front().balance,
                 {"26693.28", "11164.32", "15528.96", "84471.04"});
    EXPECT_EQ(totals.years.back().year, "2028");
    EXPECT_EQ(totals.years.back().lastRow, 59u);
    // The last row leaves 0.43 owing, so the principal repaid is 100,000.00 - 0.43 = 99999.57.
    expectTotals(totals.years.back().sums, totals.years.back().balance, {"26693.28", "1657.09", "25036.19", "0.43"});
    expectTotals(totals.all, totals.balance, {"133466.40", "33466.83", "99999.57", "0.43"});
}

TEST(ScheduleTotals, MayStartGivesAShortFirstYear)
{
    Loan loan;
    loan.month = 5;
    const ScheduleTotals totals = scheduleTotals(rowsOf(loan));
    // From May the years hold 8 + 4 x 12 + 4 = 60 rows, spread over six years.
    ASSERT_EQ(totals.years.size(), 6u);
    // 8 x 2224.44 and 4 x 2224.44.
    EXPECT_EQ(totals.years.front().lastRow, 7u);
    EXPECT_EQ(totals.years.front().sums.payment, money("17795.52"));
    EXPECT_EQ(totals.years.back().sums.payment, money("8897.76"));
}

TEST(ScheduleTotals, NoRowsNoYears)
{
    // With no rows there is no year, and every sum and the balance stay at zero.
    const ScheduleTotals totals = scheduleTotals({});
    EXPECT_TRUE(totals.years.empty());
    expectTotals(totals.all, totals.balance, {"0", "0", "0", "0"});
}

TEST(ScheduleTotals, CentsAddUpExactly)
{
    // Ten times 0.1 added as doubles gives 0.9999999999999999.
    std::vector<ScheduleRow> rows(10);
    for (ScheduleRow &row : rows) {
        row.year = "2024";
        row.payment = 0.1;
        row.interest = 0.1;
        row.principal = 0.0;
        row.balance = 0.7;
    }
    const ScheduleTotals totals = scheduleTotals(rows);
    // count() is in ten-thousandths: ten rows of 0.1 add to exactly 1.0000. The balance is the
    // last row's 0.7, not a sum.
    EXPECT_EQ(totals.all.payment.count(), 10000);
    EXPECT_EQ(totals.years.front().sums.interest.count(), 10000);
    EXPECT_EQ(totals.balance.count(), 7000);
}

TEST(ScheduleTotals, ReportPrintsTheTotals)
{
    const std::vector<ScheduleRow> rows = rowsOf(Loan());
    ReportedSchedule schedule{
        {"01/15/2024", "Loan Amount: $100,000.00", "Rate: 12.000%", "Term: 60 months"}, rows, scheduleTotals(rows)};
    // A total the report did not compute itself would show here.
    schedule.totals.all.interest = money("1.23");
    bool printed = false;
    // Passes if any page carries a bold text of the altered interest total.
    for (const ReportPage &page : layoutReport(schedule)) {
        for (const TextItem &item : page.texts)
            printed = printed || (item.text == "1.23" && item.bold);
    }
    EXPECT_TRUE(printed);
}

TEST(ScheduleTotals, AmountsAsTheReportPrintsThem)
{
    // Two decimals, comma thousands separators, and any minus sign before the digits.
    EXPECT_EQ(reportAmount(money("133466.40")), "133,466.40");
    EXPECT_EQ(reportAmount(money("-2224.01")), "-2,224.01");
    EXPECT_EQ(reportAmount(money("0")), "0.00");
    // The payment is read from the rows, which give the level 2224.44. With no rows it prints
    // 0.00.
    EXPECT_EQ(paymentText({{}, rowsOf(Loan()), {}}), "Amortized Payment: $2,224.44");
    EXPECT_EQ(paymentText({}), "Amortized Payment: $0.00");
}

}  // namespace
