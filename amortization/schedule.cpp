/*
 * Turns loan terms into payment rows and stores them in the schedule table. computeSchedule works
 * month by month from the loan, rounding to cents, and wraps any AppError in an IncompleteSchedule
 * that carries the rows done so far; GenerateSchedule writes those rows before rethrowing.
 * writeSchedule opens the table through ClosingTable so that it closes on return or throw, and
 * refuses due dates the table cannot store.
 */
#include "schedule.h"

#include "schedulerows.h"

#include "calcutils/calcutils.h"
#include "calcutils/payment.h"
#include "calcutils/realmath.h"
#include "datastore/fielddefs.h"
#include "datastore/numerictext.h"
#include "datastore/table.h"

#include <algorithm>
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
        // With no interest the loan is split evenly: 1200.00 over 12 months gives 100.00.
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
    // Built once; only the day part is compared, so a time of day on 12/31/9999 still counts as
    // storable.
    static const TDateTime first = EncodeDate(1, 1, 1);
    static const TDateTime last = EncodeDate(9999, 12, 31);
    const double day = std::floor(date);
    return day >= first && day <= last;
}

// The extra principal of payment number, never more than what the level
// payment leaves owing.
Currency extraFor(const PaymentOptions &options, int number, Currency owing)
{
    // Payment extraOnceAt takes both extras: 50.00 monthly plus 1000.00 once gives 1050.00 on that
    // payment.
    const Currency extra =
        number == options.extraOnceAt ? options.extraMonthly + options.extraOnce : options.extraMonthly;
    // Owing 30.00 after the level principal with an extra of 50.00 gives 30.00; a negative owing
    // clamps the extra to 0.
    return std::clamp(extra, Currency(), std::max(owing, Currency()));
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

Currency scheduledPayment(const ScheduleTerms &terms)
{
    // The level payment is computed even when a fixed payment is given, so its arithmetic faults
    // throw either way.
    const Currency level = levelPayment(terms.loan, monthlyRate(terms.rate), terms.term);
    return terms.payment != Currency() ? terms.payment : level;
}

std::vector<PaymentRow> computeSchedule(const ScheduleTerms &terms)
{
    std::vector<PaymentRow> rows;
    try {
        const double rate = monthlyRate(terms.rate);
        const Currency paid = scheduledPayment(terms);
        const PaymentOptions &options = terms.options;
        const bool closing = options.closesLoan();

        Currency balance = terms.loan;
        Currency last = terms.loan;
        TDateTime due = terms.firstDue;
        // last starts at the loan, so a loan of 0 or less gives no rows; otherwise the loop stops
        // after terms.months rows or the first row that leaves nothing owing.
        for (int left = terms.months; left > 0 && last > Currency(); --left) {
            const int number = static_cast<int>(rows.size()) + 1;
            // The first row is due on firstDue itself.
            if (number > 1)
                due = nextDueDate(due);
            const Currency interest =
                guardedFloat([&] { return Currency::fromReal(RoundDecimals(2, rate * balance.toReal())); });
            const Currency levelPrincipal = paid - interest;
            const Currency extra = extraFor(options, number, balance - levelPrincipal);
            // The interest is in whole cents already; a payment or loan typed
            // beyond cents leaves digits in the other two.
            Currency payment = paid + extra;
            Currency principal = roundToCents(levelPrincipal + extra);
            last = roundToCents(balance - (levelPrincipal + extra));
            // The row pays exactly what is left: a balance of 80.00 with interest of 0.40 gives a
            // principal of 80.00, a payment of 80.40 and a balance of 0.00.
            if (closing && (number == terms.term || last <= Currency())) {
                principal = roundToCents(balance);
                payment = principal + interest;
                last = Currency();
            }
            rows.push_back({number, due, payment, interest, principal, last});
            balance = balance - principal;
        }
    } catch (const AppError &e) {
        // The rows so far move into the error so that callers can still write them.
        throw IncompleteSchedule(e.what(), std::move(rows));
    }
    return rows;
}

void createScheduleTable(TTable &table)
{
    try {
        table.createTable(kAmortFieldDefinitions);
    } catch (const std::exception &) {
        // Any failure to create the table becomes this one message for the user.
        throw AppError("Could not create temp table. Make sure no one else is running this tool now.");
    }
}

ScheduleTerms withoutExtra(const ScheduleTerms &terms)
{
    ScheduleTerms plain = terms;
    // Every extra is cleared but the loan still closes with its last payment, so the last rows of
    // both schedules pay off the balance the same way.
    plain.options = {};
    plain.options.closeWithLastPayment = true;
    return plain;
}

std::vector<ScheduleRow> asScheduleRows(const std::vector<PaymentRow> &rows)
{
    std::vector<ScheduleRow> result;
    result.reserve(rows.size());
    for (const PaymentRow &row : rows) {
        result.push_back({fourDigitYear(DecodeDate(row.dueDate).year), row.dueDate, static_cast<double>(row.number),
                          amountValue(row.payment), amountValue(row.interest), amountValue(row.principal),
                          amountValue(row.balance)});
    }
    return result;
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
        // The number goes into a currency field, whose count is in ten-thousandths: payment 3 is
        // the count 30000, which reads back as 3.0.
        field.number.setAsCurrency(Currency::fromCount(row.number * 10000LL));
        field.payment.setAsCurrency(row.payment);
        field.interest.setAsCurrency(row.interest);
        field.principal.setAsCurrency(row.principal);
        field.balance.setAsCurrency(row.balance);
    });
}

void GenerateSchedule(int term, int monthsToPrint, Currency loan, long double rate, Currency payment, TDateTime first,
                      TTable &table, const PaymentOptions &options)
{
    const ScheduleTerms terms{loan, rate, term, payment, monthsToPrint, first, options};
    std::vector<PaymentRow> rows;
    try {
        rows = computeSchedule(terms);
    } catch (const IncompleteSchedule &stopped) {
        // The partial rows are written before the rethrow, so the table holds every row computed
        // before the error.
        writeSchedule(stopped.rows(), table);
        throw;
    }
    writeSchedule(rows, table);
}
