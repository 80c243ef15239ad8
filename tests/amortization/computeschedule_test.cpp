/*
 * Tests computeSchedule, which turns a Loan's terms into PaymentRow values, and the two ways rows
 * reach the amortization table: writeSchedule with computed rows, and GenerateSchedule straight
 * into tblAmort. Results are read back through ScheduleTable or as raw TEMPAMORT.DBF bytes. A
 * failure arrives as an exception holding the message, and IncompleteSchedule also carries the
 * rows made before the fault. So each error test checks both the text and how many rows survived.
 * The calendar cases pin down which rows exist when due dates reach 12/31/9999 or fall before year
 * one.
 */
#include "namedcase.h"
#include "scheduletable.h"

#include "amortization/schedule.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// This is the exact text expected whenever a due date leaves the table's date range. The single
// overrun test and the parameterised calendar cases both compare against it.
const char *const kOutOfRange = "The schedule table stores due dates from 01/01/0001 to 12/31/9999 only.";

// The amount and the payment are parsed as Currency. The rate is parsed as Currency and then
// widened to a real number. The first due date is encoded from the loan's year, month and day.
ScheduleTerms termsOf(const Loan &loan)
{
    return {Currency::fromText(loan.amount),
            Currency::fromText(loan.rate).toReal(),
            loan.term,
            Currency::fromText(loan.payment),
            loan.months,
            EncodeDate(loan.year, loan.month, loan.day)};
}

// The worked example, in exact currency: A = 2224.4448, rounded to 2224.44.
TEST(Computation, DefaultsInExactCurrency)
{
    const std::vector<PaymentRow> rows = computeSchedule(termsOf(Loan()));
    ASSERT_EQ(rows.size(), 60u);
    const PaymentRow &last = rows.back();
    EXPECT_EQ(last.number, 60);
    EXPECT_EQ(DateToStr(last.dueDate), "12/15/2028");
    EXPECT_EQ(last.payment, Currency::fromText("2224.44"));
    EXPECT_EQ(last.interest, Currency::fromText("22.03"));
    EXPECT_EQ(last.principal, Currency::fromText("2202.41"));
    EXPECT_EQ(last.balance, Currency::fromText("0.43"));
}

TEST(Computation, ScheduleRunningPastTheCalendarKeepsItsEarlierRows)
{
    try {
        // Three monthly rows from 11/15/9999 give a first due date in November and a second on
        // 12/15/9999. The third would fall in year 10000, so the error carries two rows.
        computeSchedule(termsOf(Loan{.months = 3, .year = 9999, .month = 11, .day = 15}));
        FAIL() << "no error";
    } catch (const IncompleteSchedule &e) {
        EXPECT_EQ(std::string(e.what()), kOutOfRange);
        ASSERT_EQ(e.rows().size(), 2u);
        EXPECT_EQ(DateToStr(e.rows().back().dueDate), "12/15/9999");
    }
}

TEST(Computation, ArithmeticFaultBeforeTheFirstRow)
{
    try {
        Loan zeroTerm;
        // With a term of zero, the computation raises a floating point division by zero before any
        // row is made. The exception's rows are therefore empty.
        zeroTerm.term = 0;
        computeSchedule(termsOf(zeroTerm));
        FAIL() << "no error";
    } catch (const IncompleteSchedule &e) {
        EXPECT_EQ(std::string(e.what()), "Floating point division by zero");
        EXPECT_TRUE(e.rows().empty());
    }
}

// Each case gives the first due date, the months asked for, the row count expected in the table,
// and the last due date shown. An empty error text means the call must not throw.
struct CalendarCase : NamedCase
{
    TDateTime first;
    int months;
    std::size_t rows;
    const char *lastDue;
    const char *error;  // empty for none
};

using CalendarEnd = ::testing::TestWithParam<CalendarCase>;

// GenerateSchedule writes into a freshly created table, and AppError is caught. Rows written
// before a failure can then still be counted from the table afterwards.
TEST_P(CalendarEnd, RowsWrittenAndError)
{
    const CalendarCase &c = GetParam();
    ScheduleTable table;
    table.data.tblAmort.createTable(kAmortFieldDefinitions);
    std::string error;
    try {
        GenerateSchedule(60, c.months, Currency::fromText("100000.00"), 12.0L, Currency(), c.first,
                         table.data.tblAmort);
    } catch (const AppError &e) {
        error = e.what();
    }
    // When nothing throws, error stays empty, which matches the cases whose expected error is "".
    EXPECT_EQ(error, c.error);
    const std::vector<ScheduleRow> rows = table.rows();
    EXPECT_EQ(rows.size(), c.rows);
    // An empty table is reported as "none" so that it can be compared like a date.
    EXPECT_EQ(rows.empty() ? "none" : DateToStr(rows.back().dueDate), c.lastDue);
}

INSTANTIATE_TEST_SUITE_P(
    Computation, CalendarEnd,
    ::testing::Values(
        // No due date is worked out for a row that is not written.
        CalendarCase{"OneMonthInTheLastMonth", EncodeDate(9999, 12, 15), 1, 1, "12/15/9999", ""},
        CalendarCase{"LastDayOfTheCalendar", EncodeDate(9999, 12, 31), 1, 1, "12/31/9999", ""},
        CalendarCase{"SecondMonthPastTheCalendar", EncodeDate(9999, 12, 15), 2, 1, "12/15/9999", kOutOfRange},
        // 400 days after the calendar's end, which four digits of year cannot hold.
        CalendarCase{"FirstDuePastTheCalendar", EncodeDate(9999, 12, 31) + 400, 1, 0, "none", kOutOfRange},
        CalendarCase{"FirstDueBeforeYearOne", EncodeDate(1, 1, 1) - 1, 1, 0, "none", kOutOfRange}),
    caseName);

std::string fileBytes(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// Record n (1 for the first) of a table file, from its header's lengths.
std::string recordBytes(const std::string &file, int n)
{
    // This reads an unsigned 16-bit little-endian value: the byte at `at` is the low byte, and the
    // next byte is shifted left by 8.
    const auto le16 = [&file](std::size_t at) {
        return static_cast<unsigned char>(file[at]) | static_cast<unsigned char>(file[at + 1]) << 8;
    };
    const std::size_t headerLength = le16(8);
    const std::size_t recordLength = le16(10);
    // Records follow the header back to back, so record n starts at headerLength + (n - 1) *
    // recordLength. For example, record 60 starts at headerLength + 59 * recordLength.
    return file.substr(headerLength + (n - 1) * recordLength, recordLength);
}

TEST(WrittenSchedule, RecordsAsTheTableStoresThem)
{
    ScheduleTable table;
    table.generate(Loan());
    // table.generate leaves TEMPAMORT.DBF in the working directory, and that file is read here as
    // raw bytes.
    const std::string file = fileBytes("TEMPAMORT.DBF");
    ASSERT_GT(file.size(), 12u);
    // Record count, little-endian at offset 4.
    EXPECT_EQ(file.substr(4, 4), std::string("\x3c\0\0\0", 4));
    // Each record starts with the dBase deletion flag, a space for a live record, followed by
    // fixed-width fields.
    EXPECT_EQ(recordBytes(file, 1), " 202420240115        1.00     2224.44     1000.00     1224.44    98775.56");
    EXPECT_EQ(recordBytes(file, 60), " 202820281215       60.00     2224.44       22.03     2202.41        0.43");
}

TEST(WrittenSchedule, WritingRowsClosesTheTable)
{
    ScheduleTable table;
    table.data.tblAmort.createTable(kAmortFieldDefinitions);
    const std::vector<PaymentRow> rows = computeSchedule(termsOf(Loan()));
    writeSchedule(rows, table.data.tblAmort);
    // writeSchedule must leave tblAmort closed, and table.rows() then reads back every written
    // row.
    EXPECT_FALSE(table.data.tblAmort.active());
    EXPECT_EQ(table.rows().size(), rows.size());
}

}  // namespace
