/*
 * Runs the payment-calculator and APR commands the way their windows run them. Each takes its box
 * texts from the options, fills those left out from the last shared loan values, reads and checks
 * them with the windows' own functions, and prints each result as "Caption: text". A read failure
 * or a refusal becomes BadInput, so the program exits with the bad-input status.
 */
#include "loancommands.h"

#include "commands.h"

#include "calcutils/actuarialapr.h"
#include "calcutils/aprcalculator.h"
#include "calcutils/errors.h"
#include "calcutils/loaninput.h"
#include "ui/sharedvalues.h"

#include <QTextStream>

namespace {

void printLine(QTextStream &out, const char *caption, const std::string &text)
{
    out << caption << ": " << QString::fromStdString(text) << '\n';
}

QString joined(const std::vector<AprRefusal> &refusals)
{
    QStringList messages;
    for (const AprRefusal &refusal : refusals)
        messages << QString::fromLatin1(refusal.message);
    return messages.join(QLatin1Char('\n'));
}

}  // namespace

void solvePaymentCommand(PaymentOption option, CommandCall &call)
{
    call.takesNoArguments();
    const SharedLoanValues last;
    // The window opens with the shared values and refills from them.
    const PaymentTexts shared = last.paymentTexts();
    PaymentTexts texts;
    for (std::size_t at = 0; at < paymentBoxCount; ++at)
        texts[at] = call.text(QString::fromLatin1(kPaymentOptions[at]), QString::fromStdString(shared[at]));
    PaymentValues values;
    try {
        // A ConvertError means some box text is not a number.
        readPaymentBoxes(texts, shared, values);
    } catch (const ConvertError &) {
        throw BadInput(QString::fromLatin1(kNotANumber));
    }
    if (const std::optional<PaymentRefusal> refusal = checkPaymentValues(option, values))
        throw BadInput(QString::fromLatin1(refusal->message));
    // Only results are printed; the boxes that were given as input are not echoed.
    for (const ShownText &shown : solvePayment(option, values).shown) {
        if (shown.result)
            printLine(call.out, kPaymentBoxCaptions[static_cast<std::size_t>(shown.box)], shown.text);
    }
}

void aprCommand(CommandCall &call)
{
    call.takesNoArguments();
    const SharedLoanValues last;
    // These texts are in the order the AprTexts array expects: amount, rate, payment, term, fees.
    // This differs from the order the help lists them in.
    AprTexts texts = {
        call.text(QStringLiteral("amount"), last.LastLoanAmt), call.text(QStringLiteral("rate"), last.LastRate),
        call.text(QStringLiteral("payment"), last.LastPayment), call.text(QStringLiteral("term"), last.LastTerm),
        call.text(QStringLiteral("fees"), regionalNumber(kOpeningFees))};
    AprValues values;
    try {
        readAprBoxes(texts, last.loanTexts(), values);
    } catch (const AppError &) {
        throw BadInput(QString::fromLatin1(kNotANumber));
    }
    // All refusals are reported together, one per line.
    if (const std::vector<AprRefusal> refusals = checkAprValues(values); !refusals.empty())
        throw BadInput(joined(refusals));

    std::array<std::string, kAprTextCaptions.size()> shown;
    const AprOutcome outcome =
        calculateApr(values, [&](AprText text, const std::string &value) { shown[static_cast<int>(text)] = value; });
    // A result the window leaves blank is left out.
    for (std::size_t at = 0; at < shown.size(); ++at) {
        if (!shown[at].empty())
            printLine(call.out, kAprTextCaptions[at], shown[at]);
    }
    if (outcome.noRate)
        call.out << kNoRateNote << '\n';
    call.out << QString::fromStdString(actuarialAPRText(outcome.actuarial)) << '\n';
    // --disclosed defaults to empty text. The check line is printed only when aprCheckLine fills
    // in what it checked.
    const AprCheckLine check =
        aprCheckLine(outcome.actuarial, outcome.searched, call.text(QStringLiteral("disclosed"), {}));
    if (!check.of.empty())
        call.out << QString::fromStdString(check.of + ' ' + check.verdict) << '\n';
}
