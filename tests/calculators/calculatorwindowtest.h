#pragma once

#include "ui/sharedvalues.h"

#include <QLineEdit>
#include <QMetaType>
#include <QStringList>
#include <QtTest>

#include <array>
#include <cstddef>

// What the payment and APR window tests share. Both windows have five boxes,
// the loan amount first, and a Calculate button that runs the input step as
// the focus enters it.

// The texts of the five boxes, in the window's own order of boxes.
using BoxTexts = std::array<QString, 5>;
Q_DECLARE_METATYPE(BoxTexts)

// Texts side by side, so that a failed comparison shows all of them.
template<std::size_t N>
char *joinedTexts(const std::array<QString, N> &texts)
{
    return QTest::toString(QStringList(texts.begin(), texts.end()).join(" | "));
}

namespace QTest {
template<>
inline char *toString(const BoxTexts &texts)
{
    return joinedTexts(texts);
}
}  // namespace QTest

template<typename Window>
BoxTexts textsOf(Window &window)
{
    BoxTexts texts;
    const auto boxes = boxesOf(window);
    for (std::size_t at = 0; at < boxes.size(); ++at)
        texts[at] = boxes[at]->text();
    return texts;
}

template<typename Window>
void fillBoxes(Window &window, const BoxTexts &texts)
{
    const auto boxes = boxesOf(window);
    for (std::size_t at = 0; at < boxes.size(); ++at)
        boxes[at]->setText(texts[at]);
}

// A mouse press on Calculate while a box has the focus: the focus enters
// the button, which runs the input step, and the release clicks.
template<typename Window>
void pressCalculate(Window &window)
{
    window.edtLoanAmt->setFocus();
    QTest::mouseClick(window.btnCalc, Qt::LeftButton);
}

// Tab from the last box into Calculate, which runs the input step alone.
template<typename Window>
void tabIntoCalculate(Window &window)
{
    QLineEdit *last = boxesOf(window).back();
    last->setFocus();
    QTest::keyClick(last, Qt::Key_Tab);
}

// Alt+A from the loan amount box, which clicks Calculate without moving
// the focus into it, so without an input step.
template<typename Window>
void pressAccelerator(Window &window)
{
    window.edtLoanAmt->setFocus();
    QTest::keyClick(window.edtLoanAmt, Qt::Key_A, Qt::AltModifier);
}

// What box holds after the input step once its text is replaced by text,
// the step refilling from shared values unlike every default.
template<typename Window>
QString refilledText(Window &window, SharedLoanValues &shared, int box, const QString &text)
{
    shared = {"90000", "7.5", "48", "800", "300"};
    boxesOf(window)[box]->setText(text);
    tabIntoCalculate(window);
    return boxesOf(window)[box]->text();
}
