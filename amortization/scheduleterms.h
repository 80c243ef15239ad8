#pragma once

#include "calcutils/currency.h"
#include "calcutils/dates.h"

#include <optional>
#include <string>
#include <vector>

// One loan to turn into a schedule.
struct ScheduleTerms
{
    Currency loan;
    long double rate = 0;  // annual, in percent, read as currency: four decimals
    int term = 0;          // months; shapes the level payment only
    Currency payment;      // 0 for the level payment
    int months = 0;        // the most rows to produce
    TDateTime firstDue = 0;
};

// How many months the schedule window offers to print when it opens.
inline constexpr char kMonthsToPrint[] = "60";

// The schedule window's boxes as typed, and the first payment date picked.
struct ScheduleEntries
{
    std::string loan;
    std::string rate;
    std::string term;
    std::string payment;
    std::string months;
    DateParts firstDue{};
};

struct CheckedEntries
{
    std::optional<ScheduleTerms> terms;  // when every entry reads and passes
    std::vector<std::string> messages;   // otherwise what to tell the user, in order
    bool closeAfterClick = false;        // every entry read and the loan is exactly 0
};

// Reads the entries as the Preview button does: loan, rate and payment as
// currency, term and months as whole numbers. A rate of 0 or below and fewer
// than one month have messages of their own; every refusal ends with
// "Enter a valid entries!".
CheckedEntries checkScheduleEntries(const ScheduleEntries &entries);
