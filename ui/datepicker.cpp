#include "datepicker.h"

#include "messages.h"

#include <QKeyEvent>

namespace {

// The regional short date, with the year always in four digits so that a
// typed year is never taken for another century.
QString fourDigitYearFormat(const QLocale &locale)
{
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return format;
}

}  // namespace

QDate earliestDate()
{
    return QDate(100, 1, 1);
}

QDate latestDate()
{
    return QDate(9999, 12, 31);
}

QString dateRangeMessage(const QString &format)
{
    return QStringLiteral("Enter a date from %1 to %2.")
        .arg(earliestDate().toString(format), latestDate().toString(format));
}

DatePicker::DatePicker(Messages &messages, QWidget *parent)
    : QDateEdit(parent)
    , m_messages(messages)
{
    setCalendarPopup(true);
    setDisplayFormat(fourDigitYearFormat(locale()));
    setDateRange(earliestDate(), latestDate());
}

bool DatePicker::tookTypedDate()
{
    if (!m_refused && hasAcceptableInput())
        return true;
    m_refused = false;
    const QDate held = date();
    m_messages.showMessage(dateRangeMessage(displayFormat()));
    // An accelerator reaches the handler with the typing still on screen.
    setDate(held);
    setFocus();
    return false;
}

void DatePicker::noteRefusal()
{
    m_refused = true;
    // A click that took the focus away may have a handler that asks first.
    QMetaObject::invokeMethod(
        this, [this] { tookTypedDate(); }, Qt::QueuedConnection);
}

void DatePicker::focusOutEvent(QFocusEvent *event)
{
    // Losing the focus to a message box or to the calendar leaves the typing
    // unfinished; going back to the held date is the base class's part.
    const bool leaving = event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
    if (leaving && !hasAcceptableInput())
        noteRefusal();
    QDateEdit::focusOutEvent(event);
}

void DatePicker::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !hasAcceptableInput())
        noteRefusal();
    QDateEdit::keyPressEvent(event);
}
