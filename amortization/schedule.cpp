#include "schedule.h"

#include "schedulerows.h"

#include "calcutils/calcutils.h"
#include "calcutils/payment.h"
#include "calcutils/realmath.h"
#include "datastore/fielddefs.h"
#include "datastore/numerictext.h"
#include "datastore/table.h"

#include <cmath>
#include <string>

namespace {

const char *const kDueDateOutOfRange = "The schedule table stores due dates from 01/01/0001 to 12/31/9999 only.";

Currency roundToCents(Currency value)
{
    return guardedFloat([value] { return Currency::fromReal(RoundDecimals(2, value.toReal())); });
}

Currency levelPayment(Currency loan, double rate, int term)
{
    // The real quotient is checked before it becomes currency, so a zero
    // term reports the division rather than the conversion of its infinity.
    const long double exact = guardedFloat([&] {
        if (rate != 0.0)
            return levelPaymentAmountFirstMultiplied(loan.toReal(), rate, term);
        return loan.toReal() / static_cast<long double>(term);
    });
    return roundToCents(guardedFloat([exact] { return Currency::fromReal(exact); }));
}

TDateTime nextDueDate(TDateTime due)
{
    // The calendar ends with the year 9999.
    try {
        return NextMonthSameDay(due);
    } catch (const AppError &) {
        throw AppError(kDueDateOutOfRange);
    }
}

bool storable(TDateTime date)
{
    static const TDateTime first = EncodeDate(1, 1, 1);
    static const TDateTime last = EncodeDate(9999, 12, 31);
    const double day = std::floor(date);
    return day >= first && day <= last;
}

// Closes the table on every way out of the writing.
class ClosingTable
{
public:
    explicit ClosingTable(TTable &table)
        : m_table(table)
    {
        m_table.open();
    }
    ~ClosingTable() { m_table.close(); }
    ClosingTable(const ClosingTable &) = delete;
    ClosingTable &operator=(const ClosingTable &) = delete;

private:
    TTable &m_table;
};

}  // namespace

IncompleteSchedule::IncompleteSchedule(const std::string &message, std::vector<PaymentRow> rows)
    : AppError(message)
    , m_rows(std::move(rows))
{
}

std::vector<PaymentRow> computeSchedule(const ScheduleTerms &terms)
{
    std::vector<PaymentRow> rows;
    try {
        const double rate = monthlyRate(terms.rate);
        const Currency level = levelPayment(terms.loan, rate, terms.term);
        const Currency paid = terms.payment != Currency() ? terms.payment : level;

        Currency balance = terms.loan;
        Currency last = terms.loan;
        TDateTime due = terms.firstDue;
        for (int left = terms.months; left > 0 && last > Currency(); --left) {
            if (!rows.empty())
                due = nextDueDate(due);
            const Currency interest =
                guardedFloat([&] { return Currency::fromReal(RoundDecimals(2, rate * balance.toReal())); });
            // The interest is in whole cents already; a payment or loan typed
            // beyond cents leaves digits in the other two.
            const Currency principal = roundToCents(paid - interest);
            last = roundToCents(balance - (paid - interest));
            rows.push_back({static_cast<int>(rows.size()) + 1, due, paid, interest, principal, last});
            balance = balance - principal;
        }
    } catch (const AppError &e) {
        throw IncompleteSchedule(e.what(), std::move(rows));
    }
    return rows;
}

void createScheduleTable(TTable &table)
{
    try {
        table.createTable(kAmortFieldDefinitions);
    } catch (const std::exception &) {
        throw AppError("Could not create temp table. Make sure no one else is running this tool now.");
    }
}

void writeSchedule(const std::vector<PaymentRow> &rows, TTable &table)
{
    ClosingTable closing(table);
    const ScheduleFields field(table);
    // One synced batch: every row is on disk before the record count names
    // it, and a row that fails keeps those before it.
    table.appendRecords(rows.size(), [&](std::size_t i) {
        const PaymentRow &row = rows[i];
        // The table would keep only four digits of a later year.
        if (!storable(row.dueDate))
            throw AppError(kDueDateOutOfRange);
        field.year.setAsString(fourDigitYear(DecodeDate(row.dueDate).year));
        field.dueDate.setAsDate(row.dueDate);
        field.number.setAsCurrency(Currency::fromCount(row.number * 10000LL));
        field.payment.setAsCurrency(row.payment);
        field.interest.setAsCurrency(row.interest);
        field.principal.setAsCurrency(row.principal);
        field.balance.setAsCurrency(row.balance);
    });
}

void GenerateSchedule(int term, int monthsToPrint, Currency loan, long double rate, Currency payment, TDateTime first,
                      TTable &table)
{
    const ScheduleTerms terms{loan, rate, term, payment, monthsToPrint, first};
    std::vector<PaymentRow> rows;
    try {
        rows = computeSchedule(terms);
    } catch (const IncompleteSchedule &stopped) {
        writeSchedule(stopped.rows(), table);
        throw;
    }
    writeSchedule(rows, table);
}
