#include "scheduleterms.h"

#include "calcutils/errors.h"
#include "calcutils/numbertext.h"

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
    if (!checked.terms)
        checked.messages.push_back("Enter a valid entries!");
    return checked;
}
