#include "commands.h"

#include "calcutils/calcutils.h"
#include "calcutils/dates.h"
#include "calcutils/daytexts.h"
#include "calcutils/errors.h"

#include <QRegularExpression>
#include <QTextStream>

namespace {

// A date in the program's MM/DD/YYYY form; the year must have four digits
// so that 01/31/23 is not taken for a day in the year 23.
TDateTime dateArgument(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^\\d\\d/\\d\\d/\\d\\d\\d\\d$"));
    if (!form.match(text).hasMatch())
        throw BadInput(QStringLiteral("'%1' is not a date of the form MM/DD/YYYY").arg(text));
    try {
        return StrToDate(text.toStdString());
    } catch (const ConvertError &error) {
        throw BadInput(QString::fromStdString(error.what()));
    }
}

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

const std::vector<Command> &commands()
{
    static const std::vector<Command> all = {
        {QStringLiteral("days"), days},
    };
    return all;
}
