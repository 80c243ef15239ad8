#pragma once

#include "scheduleterms.h"

#include "calcutils/currency.h"
#include "calcutils/dates.h"
#include "calcutils/errors.h"

#include <string>
#include <vector>

struct ScheduleRow;
class TTable;

// One payment of a computed schedule, in whole cents unless the loan or a
// fixed payment was typed beyond them (the payment keeps its digits).
struct PaymentRow
{
    int number = 0;  // 1 for the first payment
    TDateTime dueDate = 0;
    Currency payment;
    Currency interest;
    Currency principal;
    Currency balance;  // after this payment
};

// The error that ended a schedule early, with the rows computed before it.
class IncompleteSchedule : public AppError
{
public:
    IncompleteSchedule(const std::string &message, std::vector<PaymentRow> rows);
    const std::vector<PaymentRow> &rows() const { return m_rows; }

private:
    std::vector<PaymentRow> m_rows;
};

// The payment of every row before any extra: the fixed payment, or else the
// level payment in whole cents. Arithmetic faults throw AppError.
Currency scheduledPayment(const ScheduleTerms &terms);

// The schedule of the terms: at most terms.months rows, ending after the
// first balance of zero or below. Each due date is the same day of the month
// after the previous one; a schedule that would run past 12/31/9999 stops
// there. Any failure is an IncompleteSchedule.
// An extra adds to a row's principal and payment, never beyond the balance
// before the row. A closed loan's last payment, in the term's last row or
// where the balance would reach zero or below, is that balance plus the
// row's interest, leaving 0.00.
std::vector<PaymentRow> computeSchedule(const ScheduleTerms &terms);

// The same loan without extra, closed by its last payment as a loan with an
// extra is, so that the two compare payment for payment.
ScheduleTerms withoutExtra(const ScheduleTerms &terms);

// The rows as the schedule table gives them back.
std::vector<ScheduleRow> asScheduleRows(const std::vector<PaymentRow> &rows);

// Appends the rows to the schedule table, which must exist, posting them one
// by one; the table is closed again whatever happens and an error keeps the
// rows posted before it. A due date the table cannot store is refused.
void writeSchedule(const std::vector<PaymentRow> &rows, TTable &table);

// Computes the schedule of these terms into the table, rate being the annual
// rate in percent; the rows computed before an error are written.
void GenerateSchedule(int term, int monthsToPrint, Currency loan, long double rate, Currency payment, TDateTime first,
                      TTable &table, const PaymentOptions &options = {});
