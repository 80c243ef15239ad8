/*
 * Reads schedule rows back from the table and totals them. Amounts arrive as doubles and are
 * summed as Currency, so the sums are exact. scheduleTotals groups neighbouring rows with the same
 * year text into YearTotal entries and keeps a grand total. compareWithoutExtra sums both
 * schedules to find the interest saved and the payments avoided.
 */
#include "schedulerows.h"

#include "datastore/table.h"

ScheduleFields::ScheduleFields(TTable &table)
    : year(table.fieldByName("C_FLD1"))
    , dueDate(table.fieldByName("D_FLD1"))
    , number(table.fieldByName("N_FLD1"))
    , payment(table.fieldByName("N_FLD2"))
    , interest(table.fieldByName("N_FLD3"))
    , principal(table.fieldByName("N_FLD4"))
    , balance(table.fieldByName("N_FLD5"))
{
}

std::vector<ScheduleRow> readScheduleRows(TTable &table)
{
    std::vector<ScheduleRow> rows;
    const ScheduleFields field(table);
    for (table.first(); !table.eof(); table.next()) {
        rows.push_back({field.year.asString(), field.dueDate.asDate(), field.number.asFloat(), field.payment.asFloat(),
                        field.interest.asFloat(), field.principal.asFloat(), field.balance.asFloat()});
    }
    return rows;
}

void ScheduleSums::add(const ScheduleRow &row)
{
    // The table holds whole cents, so each amount converts exactly.
    payment = payment + Currency::fromReal(row.payment);
    interest = interest + Currency::fromReal(row.interest);
    principal = principal + Currency::fromReal(row.principal);
}

double amountValue(Currency value)
{
    // One correctly rounded division of the exact count.
    return static_cast<double>(value.count()) / 10000.0;
}

ScheduleTotals scheduleTotals(const std::vector<ScheduleRow> &rows)
{
    ScheduleTotals totals;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ScheduleRow &row = rows[i];
        // A year that comes back after another starts a new entry: rows of 2024, 2025 and 2024
        // give three entries.
        if (i == 0 || row.year != rows[i - 1].year)
            totals.years.push_back({row.year, i, {}, {}});
        YearTotal &year = totals.years.back();
        year.lastRow = i;
        year.sums.add(row);
        year.balance = Currency::fromReal(row.balance);
        totals.all.add(row);
    }
    // With no rows the balance stays default-constructed.
    if (!rows.empty())
        totals.balance = totals.years.back().balance;
    return totals;
}

ExtraComparison compareWithoutExtra(const std::vector<ScheduleRow> &rows, std::vector<ScheduleRow> withoutExtra)
{
    ScheduleSums paid;
    for (const ScheduleRow &row : rows)
        paid.add(row);
    ScheduleSums paidWithout;
    for (const ScheduleRow &row : withoutExtra)
        paidWithout.add(row);
    // Positive when the extra shortened the schedule: 360 rows without it against 300 rows with it
    // gives 60.
    const auto fewer = static_cast<std::ptrdiff_t>(withoutExtra.size()) - static_cast<std::ptrdiff_t>(rows.size());
    return {std::move(withoutExtra), paidWithout.interest - paid.interest, fewer};
}
