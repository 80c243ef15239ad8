/*
 * Builds an amortization schedule in a real table and reads it back. Both generate overloads
 * recreate the table before GenerateSchedule, so rows never pile up; rows() opens, reads and
 * closes. The Loan overload parses its texts through Currency, and syntheticRows makes rows with
 * no table.
 */
#include "scheduletable.h"

#include "amortization/schedule.h"

#include "calcutils/currency.h"

void ScheduleTable::generate(const Loan &loan)
{
    data.tblAmort.createTable(kAmortFieldDefinitions);
    GenerateSchedule(loan.term, loan.months, Currency::fromText(loan.amount), Currency::fromText(loan.rate).toReal(),
                     Currency::fromText(loan.payment), EncodeDate(loan.year, loan.month, loan.day), data.tblAmort);
}

void ScheduleTable::generate(const ScheduleTerms &terms)
{
    data.tblAmort.createTable(kAmortFieldDefinitions);
    GenerateSchedule(terms.term, terms.months, terms.loan, terms.rate, terms.payment, terms.firstDue, data.tblAmort,
                     terms.options);
}

std::vector<ScheduleRow> ScheduleTable::rows()
{
    data.tblAmort.open();
    std::vector<ScheduleRow> result = readScheduleRows(data.tblAmort);
    data.tblAmort.close();
    return result;
}

std::vector<ScheduleRow> syntheticRows(int count, int startMonth)
{
    std::vector<ScheduleRow> rows;
    for (int i = 0; i < count; ++i) {
        // Zero-based month count from January 2024: startMonth 11 with i 2 gives 12, so year 2025,
        // month 1. Balance falls by 90 a row and reaches 0 on the last.
        const int months = startMonth - 1 + i;
        ScheduleRow row;
        row.year = std::to_string(2024 + months / 12);
        row.dueDate = EncodeDate(2024 + months / 12, months % 12 + 1, 15);
        row.number = i + 1;
        row.payment = 100.0;
        row.interest = 10.0;
        row.principal = 90.0;
        row.balance = 90.0 * (count - i - 1);
        rows.push_back(row);
    }
    return rows;
}
