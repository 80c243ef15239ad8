#include "scheduletable.h"

#include "amortization/schedule.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

const char *const kOutOfRange = "The schedule table stores due dates from 01/01/0001 to 12/31/9999 only.";

ScheduleTerms termsOf(const Loan &loan)
{
    return {Currency::fromText(loan.amount),
            Currency::fromText(loan.rate).toReal(),
            loan.term,
            Currency::fromText(loan.payment),
            loan.months,
            EncodeDate(loan.year, loan.month, loan.day)};
}

Loan startingOn(int year, int month, int day, int months)
{
    Loan loan;
    loan.year = year;
    loan.month = month;
    loan.day = day;
    loan.months = months;
    return loan;
}

struct ComputedCase
{
    const char *name;
    Loan loan;
    std::size_t expectedRows;
    std::size_t row;  // 1 for the first
    const char *dueDate;
    const char *payment;
    const char *interest;
    const char *principal;
    const char *balance;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ComputedCase &c, std::ostream *os)
{
    *os << c.name;
}

class ComputedRows : public ::testing::TestWithParam<ComputedCase>
{
};

TEST_P(ComputedRows, RowInExactCurrency)
{
    const ComputedCase &c = GetParam();
    const std::vector<PaymentRow> rows = computeSchedule(termsOf(c.loan));
    ASSERT_EQ(rows.size(), c.expectedRows);
    const PaymentRow &row = rows.at(c.row - 1);
    EXPECT_EQ(row.number, static_cast<int>(c.row));
    EXPECT_EQ(DateToStr(row.dueDate), c.dueDate);
    EXPECT_EQ(row.payment, Currency::fromText(c.payment));
    EXPECT_EQ(row.interest, Currency::fromText(c.interest));
    EXPECT_EQ(row.principal, Currency::fromText(c.principal));
    EXPECT_EQ(row.balance, Currency::fromText(c.balance));
}

Loan loanOf(const char *amount, const char *rate, int term, int months)
{
    Loan loan;
    loan.amount = amount;
    loan.rate = rate;
    loan.term = term;
    loan.months = months;
    return loan;
}

INSTANTIATE_TEST_SUITE_P(
    Computation, ComputedRows,
    ::testing::Values(
        // The worked example: A = 2224.4448, rounded to 2224.44.
        ComputedCase{"DefaultsFirstRow", Loan(), 60, 1, "01/15/2024", "2224.44", "1000.00", "1224.44", "98775.56"},
        ComputedCase{"DefaultsLastRow", Loan(), 60, 60, "12/15/2028", "2224.44", "22.03", "2202.41", "0.43"},
        // A schedule may end on the calendar's last month.
        ComputedCase{"LastMonthOfTheCalendar", startingOn(9999, 12, 15, 1), 1, 1, "12/15/9999", "2224.44", "1000.00",
                     "1224.44", "98775.56"}),
    [](const ::testing::TestParamInfo<ComputedCase> &info) { return std::string(info.param.name); });

TEST(Computation, ScheduleRunningPastTheCalendarKeepsItsEarlierRows)
{
    try {
        computeSchedule(termsOf(startingOn(9999, 11, 15, 3)));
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
        computeSchedule(termsOf(loanOf("100000.00", "12.000", 0, 60)));
        FAIL() << "no error";
    } catch (const IncompleteSchedule &e) {
        EXPECT_EQ(std::string(e.what()), "Floating point division by zero");
        EXPECT_TRUE(e.rows().empty());
    }
}

struct CalendarCase
{
    const char *name;
    TDateTime first;
    int months;
    std::vector<std::string> dueDates;
    const char *error;  // empty for none
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const CalendarCase &c, std::ostream *os)
{
    *os << c.name;
}

class CalendarEnd : public ::testing::TestWithParam<CalendarCase>
{
};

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
    EXPECT_EQ(error, c.error);
    std::vector<std::string> dates;
    for (const ScheduleRow &row : table.rows())
        dates.push_back(DateToStr(row.dueDate));
    EXPECT_EQ(dates, c.dueDates);
}

INSTANTIATE_TEST_SUITE_P(
    Computation, CalendarEnd,
    ::testing::Values(
        // No due date is worked out for a row that is not written.
        CalendarCase{"OneMonthInTheLastMonth", EncodeDate(9999, 12, 15), 1, {"12/15/9999"}, ""},
        CalendarCase{"LastDayOfTheCalendar", EncodeDate(9999, 12, 31), 1, {"12/31/9999"}, ""},
        CalendarCase{"SecondMonthPastTheCalendar", EncodeDate(9999, 12, 15), 2, {"12/15/9999"}, kOutOfRange},
        // 400 days after the calendar's end, which four digits of year cannot hold.
        CalendarCase{"FirstDuePastTheCalendar", EncodeDate(9999, 12, 31) + 400, 1, {}, kOutOfRange},
        CalendarCase{"FirstDueBeforeYearOne", EncodeDate(1, 1, 1) - 1, 1, {}, kOutOfRange}),
    [](const ::testing::TestParamInfo<CalendarCase> &info) { return std::string(info.param.name); });

std::string fileBytes(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// Record n (1 for the first) of a table file, from its header's lengths.
std::string recordBytes(const std::string &file, int n)
{
    const auto le16 = [&file](std::size_t at) {
        return static_cast<unsigned char>(file[at]) | static_cast<unsigned char>(file[at + 1]) << 8;
    };
    const std::size_t headerLength = le16(8);
    const std::size_t recordLength = le16(10);
    return file.substr(headerLength + (n - 1) * recordLength, recordLength);
}

TEST(WrittenSchedule, RecordsAsTheTableStoresThem)
{
    ScheduleTable table;
    table.generate(Loan());
    const std::string file = fileBytes("TEMPAMORT.DBF");
    ASSERT_GT(file.size(), 12u);
    // Record count, little-endian at offset 4.
    EXPECT_EQ(file.substr(4, 4), std::string("\x3c\0\0\0", 4));
    EXPECT_EQ(recordBytes(file, 1), " 202420240115        1.00     2224.44     1000.00     1224.44    98775.56");
    EXPECT_EQ(recordBytes(file, 60), " 202820281215       60.00     2224.44       22.03     2202.41        0.43");
}

TEST(WrittenSchedule, WritingRowsClosesTheTable)
{
    ScheduleTable table;
    table.data.tblAmort.createTable(kAmortFieldDefinitions);
    const std::vector<PaymentRow> rows = computeSchedule(termsOf(Loan()));
    writeSchedule(rows, table.data.tblAmort);
    EXPECT_FALSE(table.data.tblAmort.active());
    EXPECT_EQ(table.rows().size(), rows.size());
}

}  // namespace
