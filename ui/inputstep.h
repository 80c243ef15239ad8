#pragma once

#include <QLineEdit>
#include <QString>

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>


// What the payment calculator's term option shows when the payment never
// repays the loan; the input step treats it as an empty term.
inline const QString infiniteNumber = QStringLiteral("infinite number");

// An empty box gets text at the input step. Empty means no characters at
// all (blanks are text); a term box also counts as empty when it reads
// exactly "0" or "infinite number".
struct Refill
{
    QLineEdit *box;
    QString text;
    bool alsoZeroOrInfiniteNumber = false;
};

// A box read into a held value. With blankReadsAsZero a box holding only
// blanks and control characters reads as 0.
struct Reading
{
    QLineEdit *box;
    double *value;
    bool blankReadsAsZero = false;
};

// The input step of a loan tool: refills the boxes in order, then reads
// them in order, storing each value as soon as it reads. Throws the
// ConvertError of the first box that is no number; its value and those
// after it keep what they held.
void refillAndRead(std::initializer_list<Refill> refills, std::initializer_list<Reading> readings);

// The texts of boxes, in order, for an input step that works on texts.
template<std::size_t N>
std::array<std::string, N> textsOf(const std::array<QLineEdit *, N> &boxes)
{
    std::array<std::string, N> texts;
    for (std::size_t at = 0; at < N; ++at)
        texts[at] = boxes[at]->text().toStdString();
    return texts;
}

// Puts texts back into the boxes, touching only those that changed.
template<std::size_t N>
void showTexts(const std::array<QLineEdit *, N> &boxes, const std::array<std::string, N> &texts)
{
    for (std::size_t at = 0; at < N; ++at) {
        const QString text = QString::fromStdString(texts[at]);
        if (boxes[at]->text() != text)
            boxes[at]->setText(text);
    }
}
