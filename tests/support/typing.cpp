/*
 * Empties the box with Backspace over a full selection, then types the text key by key.
 */
#include "typing.h"

#include <QLineEdit>
#include <QTest>

void typeInto(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}
