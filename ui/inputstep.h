#pragma once

#include <QString>

#include <initializer_list>

class QLineEdit;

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
