#include "schedulerows.h"

#include "datastore/table.h"

std::vector<ScheduleRow> readScheduleRows(TTable &table)
{
    std::vector<ScheduleRow> rows;
    TField &year = table.fieldByName("C_FLD1");
    TField &date = table.fieldByName("D_FLD1");
    TField &number = table.fieldByName("N_FLD1");
    TField &payment = table.fieldByName("N_FLD2");
    TField &interest = table.fieldByName("N_FLD3");
    TField &principal = table.fieldByName("N_FLD4");
    TField &balance = table.fieldByName("N_FLD5");
    for (table.first(); !table.eof(); table.next()) {
        rows.push_back({year.asString(), date.asDate(), number.asFloat(), payment.asFloat(), interest.asFloat(),
                        principal.asFloat(), balance.asFloat()});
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
        if (i == 0 || row.year != rows[i - 1].year)
            totals.years.push_back({row.year, i, {}, {}});
        YearTotal &year = totals.years.back();
        year.lastRow = i;
        year.sums.add(row);
        year.balance = Currency::fromReal(row.balance);
        totals.all.add(row);
    }
    if (!rows.empty())
        totals.balance = totals.years.back().balance;
    return totals;
}
