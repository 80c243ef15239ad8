/*
 * Holds the table of command-line commands, each with its value options, its flags and the
 * function that runs it, together with the days command and the helpers shared by the commands.
 * parseCommandLine looks commands up in this table by name, and runCommandLine calls run with a
 * CommandCall. dateArgument checks date words against the same shape and range the windows accept.
 */
#include "commands.h"

#include "loancommands.h"
#include "schedulecommand.h"
#include "scorecommand.h"

#include "ui/datepicker.h"

#include "calcutils/calcutils.h"
#include "calcutils/dates.h"
#include "calcutils/daytexts.h"
#include "calcutils/errors.h"

#include <QRegularExpression>
#include <QTextStream>

namespace {

// Refuses any number of words other than two, and an end before the start; equal dates are
// accepted. The span is printed on both calendars.
void days(CommandCall &call)
{
    if (call.arguments.size() != 2)
        throw BadInput(QStringLiteral("days needs a start and an end date: quillmont days START END"));
    const TDateTime start = dateArgument(call.arguments[0]);
    const TDateTime end = dateArgument(call.arguments[1]);
    if (end < start)
        throw BadInput(QString::fromLatin1(kEndBeforeStart));
    call.out << kCaption365 << ' ' << QString::fromStdString(DaysText(DaysBetween(false, start, end))) << '\n';
    call.out << kCaption360 << ' ' << QString::fromStdString(DaysText(DaysBetween(true, start, end))) << '\n';
}

}  // namespace

BadInput::BadInput(const QString &message)
    : std::runtime_error(message.toStdString())
{
}

std::string CommandCall::text(const QString &option, const QString &opening) const
{
    // An option left out yields opening. A flag that was given holds an empty value, so it yields
    // an empty string.
    return options.value(option, opening).toStdString();
}

void CommandCall::takesNoArguments() const
{
    if (!arguments.isEmpty())
        throw BadInput(QStringLiteral("%1 takes its figures as options, not '%2'").arg(command, arguments.first()));
}

TDateTime dateArgument(const QString &text)
{
    // Four digits for the year, so that 01/31/23 is not taken for a day in
    // the year 23.
    static const QRegularExpression form(QStringLiteral("^\\d\\d/\\d\\d/\\d\\d\\d\\d$"));
    if (!form.match(text).hasMatch())
        throw BadInput(QStringLiteral("'%1' is not a date of the form MM/DD/YYYY").arg(text));
    TDateTime date;
    // The pattern checks only the shape of the text. Any ConvertError from StrToDate is passed on
    // as BadInput with its own message.
    try {
        date = StrToDate(text.toStdString());
    } catch (const ConvertError &error) {
        throw BadInput(QString::fromStdString(error.what()));
    }
    // The windows' date pickers take no date outside this range either.
    const QString format = QStringLiteral("MM/dd/yyyy");
    // The same text is parsed again as a QDate, because the range limits are given as QDates.
    const QDate shown = QDate::fromString(text, format);
    if (shown < earliestDate() || shown > latestDate())
        throw BadInput(dateRangeMessage(format));
    return date;
}

const std::vector<Command> &commands()
{
    // The five payment-calculator commands share one option list, built from kPaymentOptions.
    static const QStringList payment(kPaymentOptions.begin(), kPaymentOptions.end());
    // Built once, on the first call; a function-local static is initialised only once even across
    // threads. findCommand searches these entries by name, and schedule is the only command with a
    // flag.
    static const std::vector<Command> all = {
        {QStringLiteral("payment"), payment,
         [](CommandCall &call) { solvePaymentCommand(PaymentOption::AmortizedPayment, call); }},
        {QStringLiteral("interest-only"), payment,
         [](CommandCall &call) { solvePaymentCommand(PaymentOption::InterestOnlyPayment, call); }},
        {QStringLiteral("term"), payment,
         [](CommandCall &call) { solvePaymentCommand(PaymentOption::LoanTerm, call); }},
        {QStringLiteral("rate"), payment,
         [](CommandCall &call) { solvePaymentCommand(PaymentOption::InterestRate, call); }},
        {QStringLiteral("amount"), payment,
         [](CommandCall &call) { solvePaymentCommand(PaymentOption::LoanAmount, call); }},
        {QStringLiteral("apr"), {"amount", "rate", "term", "payment", "fees", "disclosed"}, aprCommand},
        {QStringLiteral("days"), {}, days},
        {QStringLiteral("score"),
         {"amount", "rate", "term", "quality", "credit-score", "ltv", "dti", "fees", "feeling", "need"},
         scoreCommand},
        {QStringLiteral("schedule"),
         {"amount", "rate", "term", "payment", "months", "first", "extra", "extra-once", "out", "batch", "out-dir",
          "format"},
         scheduleCommand,
         {"close-last"}},
    };
    return all;
}
