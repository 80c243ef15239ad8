/*
 * Checks the schedule window's text entries and turns them into ScheduleTerms.
 * checkScheduleEntries first reads the main boxes and stops with messages if any of them fails.
 * readOptions then reads the extras, and checkCalendarEnd test-runs the schedule to see whether it
 * would outlive December 9999. The first refusal clears the terms and names the box to focus.
 */
#include "scheduleterms.h"

#include "schedule.h"

#include "calcutils/errors.h"
#include "calcutils/numbertext.h"

#include <string_view>

namespace {

struct Refusal
{
    std::string message;
    ScheduleBox box;
};

// An amount read like the payment box, 0 or more.
bool readExtra(std::string_view text, Currency &amount)
{
    try {
        amount = Currency::fromText(text);
    } catch (const AppError &) {
        return false;
    }
    // A text that reads as an amount but is negative is refused as well.
    return amount >= Currency();
}

std::optional<Refusal> readOptions(const ScheduleEntries &entries, ScheduleTerms &terms)
{
    PaymentOptions &options = terms.options;
    options.closeWithLastPayment = entries.closeWithLastPayment;
    if (!readExtra(entries.extraMonthly, options.extraMonthly))
        return Refusal{"Enter the extra principal a month as an amount of 0 or more.", ScheduleBox::ExtraMonthly};
    // The extra once is skipped only when both of its boxes are blank; otherwise both are read.
    if (Trim(entries.extraOnce).empty() && Trim(entries.extraOnceAt).empty())
        return std::nullopt;
    if (!readExtra(entries.extraOnce, options.extraOnce))
        return Refusal{"Enter the extra once as an amount of 0 or more, or clear both of its boxes.",
                       ScheduleBox::ExtraOnce};
    if (!TryStrToInt(entries.extraOnceAt, options.extraOnceAt) || options.extraOnceAt < 1
        || options.extraOnceAt > terms.months) {
        return Refusal{"Enter the number of the payment that takes the extra once, from 1 to "
                           + std::to_string(terms.months) + ".",
                       ScheduleBox::ExtraOnceAt};
    }
    return std::nullopt;
}

// Payments from the first due date to December 9999, the calendar's last month.
int monthsToCalendarEnd(TDateTime firstDue)
{
    const DateParts first = DecodeDate(firstDue);
    // Counts the first month and every month up to December 9999: a first due date in November
    // 9999 gives 0*12 + 1 + 1 = 2.
    return (9999 - first.year) * 12 + (12 - first.month) + 1;
}

std::optional<Refusal> checkCalendarEnd(const ScheduleTerms &terms)
{
    const int room = monthsToCalendarEnd(terms.firstDue);
    if (terms.months <= room)
        return std::nullopt;
    // Only a loan still owing after the calendar's last month runs past it.
    // The report compares a schedule with extra with the one without, which
    // never ends sooner.
    ScheduleTerms within = terms.options.anyExtra() ? withoutExtra(terms) : terms;
    within.months = room;
    try {
        const std::vector<PaymentRow> rows = computeSchedule(within);
        // The schedule fits if it ends before the room runs out, or if its last row leaves nothing
        // owing.
        if (rows.size() < static_cast<std::size_t>(room) || rows.back().balance <= Currency())
            return std::nullopt;
    } catch (const IncompleteSchedule &) {
        // An arithmetic fault is the generation's to report.
        return std::nullopt;
    }
    return Refusal{"The due dates would pass 12/31/9999. Print at most " + std::to_string(room)
                       + (room == 1 ? " month" : " months") + " from this first payment date.",
                   ScheduleBox::Months};
}

}  // namespace

CheckedEntries checkScheduleEntries(const ScheduleEntries &entries)
{
    CheckedEntries checked;
    ScheduleTerms terms;
    try {
        terms.loan = Currency::fromText(entries.loan);
        terms.rate = Currency::fromText(entries.rate).toReal();
        terms.term = StrToInt(entries.term);
        terms.payment = Currency::fromText(entries.payment);
        terms.months = StrToInt(entries.months);
        terms.firstDue = EncodeDate(entries.firstDue.year, entries.firstDue.month, entries.firstDue.day);
        // Set before the checks, so a loan of exactly 0 closes the window even when the rate or
        // the months are refused.
        checked.closeAfterClick = terms.loan == Currency();
        if (terms.rate <= 0)
            checked.messages.push_back("Interest cannot be minus. Try again.");
        else if (terms.months < 1)
            checked.messages.push_back("Number of months cannot be less than 1. Try again.");
        else
            checked.terms = terms;
    } catch (const AppError &) {
        // A box that does not read gets the closing message only.
    }
    // Reached when a box failed to read or a check above refused; either way the closing message
    // follows.
    if (!checked.terms) {
        checked.messages.push_back("Enter a valid entries!");
        return checked;
    }
    std::optional<Refusal> refusal = readOptions(entries, *checked.terms);
    // The calendar check runs only after the extras pass, since it uses them.
    if (!refusal)
        refusal = checkCalendarEnd(*checked.terms);
    if (refusal) {
        // A refusal clears the terms, so the caller gets only the message and the box to focus.
        checked.terms.reset();
        checked.messages.push_back(refusal->message);
        checked.focus = refusal->box;
    }
    return checked;
}
