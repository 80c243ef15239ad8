#pragma once

#include "calcutils/currency.h"
#include "calcutils/dates.h"

#include <optional>
#include <string>
#include <vector>

// What the borrower pays beyond the schedule's payment, and whether the
// last payment closes the loan. All off by default.
struct PaymentOptions
{
    Currency extraMonthly;  // added to the principal of every payment
    Currency extraOnce;     // added to the principal of payment extraOnceAt
    int extraOnceAt = 0;    // 1 for the first payment; 0 for none
    bool closeWithLastPayment = false;

    bool anyExtra() const { return extraMonthly > Currency() || extraOnce > Currency(); }
    // Any extra pays the loan off early, and then the last payment closes it.
    bool closesLoan() const { return closeWithLastPayment || anyExtra(); }
};

// One loan to turn into a schedule.
struct ScheduleTerms
{
    Currency loan;
    long double rate = 0;  // annual, in percent, read as currency: four decimals
    int term = 0;          // months; shapes the level payment and ends a closed loan
    Currency payment;      // 0 for the level payment
    int months = 0;        // the most rows to produce
    TDateTime firstDue = 0;
    PaymentOptions options = {};
};

// The schedule window's boxes as typed, and the first payment date picked.
struct ScheduleEntries
{
    std::string loan;
    std::string rate;
    std::string term;
    std::string payment;
    std::string months;
    DateParts firstDue{};
    std::string extraMonthly = "0.00";
    std::string extraOnce = {};    // empty with extraOnceAt for none
    std::string extraOnceAt = {};  // the payment number
    bool closeWithLastPayment = false;
};

// The box to correct after a refusal.
enum class ScheduleBox { LoanAmount, Months, ExtraMonthly, ExtraOnce, ExtraOnceAt };

struct CheckedEntries
{
    std::optional<ScheduleTerms> terms;           // when every entry reads and passes
    std::vector<std::string> messages;            // otherwise what to tell the user, in order
    ScheduleBox focus = ScheduleBox::LoanAmount;  // and where to put the focus
    bool closeAfterClick = false;                 // the loan's entries read and the loan is exactly 0
};

// Reads the entries as the Preview button does: loan, rate and payment as
// currency, term and months as whole numbers. A rate of 0 or below and fewer
// than one month have messages of their own; every refusal of these ends
// with "Enter a valid entries!". Then the extras, read like the payment, that
// must not be negative, with an extra once for a payment from 1 to the months
// to print, and last a schedule whose due dates would pass 12/31/9999: each
// refused with one message and the focus in its own box.
CheckedEntries checkScheduleEntries(const ScheduleEntries &entries);
