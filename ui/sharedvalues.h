#pragma once

#include "calcutils/loaninput.h"
#include "calcutils/paymentcalculator.h"

#include <QString>

// A number text the program puts into a box itself, its "." written as the
// regional decimal separator, so that the box reads it back as typed there.
QString regionalNumber(const char *text);

// The last loan values typed into the tools, handed from one tool to the
// next for as long as the program runs. A new instance holds the start-up
// defaults in the current region's writing.
struct SharedLoanValues
{
    QString LastLoanAmt = regionalNumber("100000.00");
    QString LastRate = regionalNumber("12.000");
    QString LastTerm = regionalNumber("60");
    QString LastPayment = regionalNumber("0.00");
    QString LastBalloon = regionalNumber("0.00");

    // The values as the loan tools' input steps take them.
    SharedLoanTexts loanTexts() const;
    PaymentTexts paymentTexts() const;
};

// The term as the tools hand it on: the number in the text rounded to a
// whole number, ties to even. Throws ConvertError for text that is no number.
QString wholeTermText(const QString &termText);
