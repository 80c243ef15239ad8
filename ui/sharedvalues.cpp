/*
 * Turns the tools' shared QString loan values into the std::string text records the calculator
 * input steps take, and writes fixed number texts in regional form.
 */
#include "sharedvalues.h"

#include "calcutils/numbertext.h"
#include "calcutils/realmath.h"

QString regionalNumber(const char *text)
{
    return QString::fromStdString(regionalNumberText(text));
}

SharedLoanTexts SharedLoanValues::loanTexts() const
{
    return {LastLoanAmt.toStdString(), LastRate.toStdString(), LastTerm.toStdString()};
}

PaymentTexts SharedLoanValues::paymentTexts() const
{
    // Braced initialisation fills fields by position, so this order must match PaymentTexts:
    // amount, rate, term, payment, balloon.
    return {LastLoanAmt.toStdString(), LastRate.toStdString(), LastTerm.toStdString(), LastPayment.toStdString(),
            LastBalloon.toStdString()};
}

QString wholeTermText(const QString &termText)
{
    const double term = StrToFloat(termText.toStdString());
    // The rounded value goes through guardedFloat.
    return QString::number(guardedFloat([term] { return roundToInt64(term); }));
}
