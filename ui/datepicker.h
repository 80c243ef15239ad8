#pragma once

#include <QDateEdit>

class Messages;

// The program's whole date range, which the command line keeps too.
QDate earliestDate();
QDate latestDate();
// What a user is told of a date outside it, the dates written in format.
QString dateRangeMessage(const QString &format);

// A date picker as every window shows one: the regional short date with the
// year always in four digits, a drop-down month calendar, and the program's
// whole date range, 01/01/0100 to 12/31/9999. A typed date it cannot take
// (outside that range, or left incomplete) is refused when the user leaves
// the picker or presses Enter: it goes back to the date it held, and the user
// is told once, by the handler that asks tookTypedDate() or else right after.
class DatePicker : public QDateEdit
{
    Q_OBJECT
public:
    DatePicker(Messages &messages, QWidget *parent);

    // For a handler that is about to use the date: false after telling the
    // user that a typed date was refused, or that the typing still on screen
    // is no date to take; the picker then shows its date and has the focus.
    bool tookTypedDate();

protected:
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void noteRefusal();

    Messages &m_messages;
    bool m_refused = false;
};
