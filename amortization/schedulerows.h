#pragma once

#include "calcutils/currency.h"
#include "calcutils/dates.h"

#include <cstddef>
#include <string>
#include <vector>

class TField;
class TTable;

// The seven fields of the schedule table, looked up once.
struct ScheduleFields
{
    explicit ScheduleFields(TTable &table);

    TField &year;  // C_FLD1
    TField &dueDate;
    TField &number;
    TField &payment;
    TField &interest;
    TField &principal;
    TField &balance;
};

// One payment as read back from the schedule table.
struct ScheduleRow
{
    std::string year;  // C_FLD1
    TDateTime dueDate = 0;
    double number = 0;
    double payment = 0;
    double interest = 0;
    double principal = 0;
    double balance = 0;
};

// Every row of the open table, in file order.
std::vector<ScheduleRow> readScheduleRows(TTable &table);

// Exact sums of the payment, interest and principal of a run of rows.
struct ScheduleSums
{
    Currency payment;
    Currency interest;
    Currency principal;

    void add(const ScheduleRow &row);
};

// The rows of one value of the year field, which follow each other.
struct YearTotal
{
    std::string year;
    std::size_t lastRow = 0;  // index of the year's last row
    ScheduleSums sums;
    Currency balance;  // after the year's last payment
};

struct ScheduleTotals
{
    std::vector<YearTotal> years;  // in row order
    ScheduleSums all;
    Currency balance;  // after the last payment
};

// The same loan without extra, computed for comparison, and what paying the
// extra saved against it.
struct ExtraComparison
{
    std::vector<ScheduleRow> rows;
    Currency interestSaved;
    std::ptrdiff_t paymentsFewer = 0;
};

// Compares the rows of a schedule with extra with those of the same loan
// without, whose interest is summed in exact ten-thousandths.
ExtraComparison compareWithoutExtra(const std::vector<ScheduleRow> &rows, std::vector<ScheduleRow> withoutExtra);

// The double closest to an amount, as a reader of the decimal text gets it.
double amountValue(Currency value);

// The year totals and the grand total, in exact ten-thousandths; a new year
// starts wherever the year field changes. "Invalid floating point operation"
// when a sum leaves the range of currency.
ScheduleTotals scheduleTotals(const std::vector<ScheduleRow> &rows);
