/*
 * Runs the payment calculator's steps without its window. readPaymentBoxes fills empty boxes from
 * the shared texts and parses all five, checkPaymentValues refuses the input the chosen option
 * needs above zero, and solvePayment computes that option's quantity. Its result holds the input
 * values with only the solved one replaced, plus the box texts to write.
 */
#include "paymentcalculator.h"

#include "loaninput.h"
#include "patternformat.h"
#include "payment.h"

namespace {

// Money and term show two decimals, the rate three, matching the three decimals interestRate
// rounds to.
constexpr const char *moneyPattern = "########0.00";
constexpr const char *termPattern = "###0.00";
constexpr const char *ratePattern = "###0.000";

// Returns a reference, so the refills and reads write straight into the caller's texts; the index
// relies on PaymentBox listing the boxes in array order.
std::string &textOf(PaymentTexts &texts, PaymentBox box)
{
    return texts[static_cast<std::size_t>(box)];
}

}  // namespace

void readPaymentBoxes(PaymentTexts &texts, const PaymentTexts &shared, PaymentValues &values)
{
    const auto refill = [&](PaymentBox box, bool alsoZeroOrInfiniteNumber = false) {
        return Refill{textOf(texts, box), shared[static_cast<std::size_t>(box)], alsoZeroOrInfiniteNumber};
    };
    refillAndRead({refill(PaymentBox::LoanAmount), refill(PaymentBox::InterestRate), refill(PaymentBox::Term, true),
                   refill(PaymentBox::Payment), refill(PaymentBox::Balloon)},
                  {{textOf(texts, PaymentBox::LoanAmount), values.P},
                   {textOf(texts, PaymentBox::InterestRate), values.R},
                   {textOf(texts, PaymentBox::Term), values.n},
                   {textOf(texts, PaymentBox::Payment), values.A},
                   {textOf(texts, PaymentBox::Balloon), values.B}});
}

std::optional<PaymentRefusal> checkPaymentValues(PaymentOption option, const PaymentValues &values)
{
    const bool needsRate = option == PaymentOption::AmortizedPayment || option == PaymentOption::InterestOnlyPayment
                           || option == PaymentOption::LoanAmount;
    // Written as !(x > 0) so that a NaN is refused along with zero and negatives.
    if (needsRate && !(values.R > 0))
        return PaymentRefusal{kRateNotAboveZero, PaymentBox::InterestRate};
    // The term and rate options work from the payment; loanTerm divides P by A.
    if (!needsRate && !(values.A > 0))
        return PaymentRefusal{"Payment cannot be equal or less than 0!", PaymentBox::Payment};
    return std::nullopt;
}

PaymentSolution solvePayment(PaymentOption option, const PaymentValues &values)
{
    PaymentSolution solution{values, {}};
    PaymentValues &held = solution.values;
    switch (option) {
    case PaymentOption::AmortizedPayment:
        // held.A stays unrounded while the box shows two decimals, so 88.8488 shows as 88.85.
        held.A = amortizedPayment(values.P, values.R, values.n);
        solution.shown = {{PaymentBox::Payment, FormatFloat(moneyPattern, held.A)}};
        break;
    case PaymentOption::InterestOnlyPayment:
        held.A = interestOnlyPayment(values.P, values.R);
        // The balloon box shows the whole loan amount as a result, but held.B keeps its input
        // value.
        solution.shown = {{PaymentBox::Payment, FormatFloat(moneyPattern, held.A)},
                          {PaymentBox::Balloon, FormatFloat(moneyPattern, values.P)}};
        break;
    case PaymentOption::LoanTerm: {
        const std::optional<double> term = loanTerm(values.P, values.R, values.A);
        // With no term, held.n keeps the input term and the box shows kInfiniteNumber.
        if (term)
            held.n = *term;
        // The balloon plays no part in the term, so its box is cleared.
        solution.shown = {{PaymentBox::Term, term ? FormatFloat(termPattern, *term) : kInfiniteNumber},
                          {PaymentBox::Balloon, FormatFloat(moneyPattern, 0), false}};
        break;
    }
    case PaymentOption::InterestRate:
        held.R = interestRate(values.P, values.n, values.A, values.B);
        solution.shown = {{PaymentBox::InterestRate,
                           held.R >= 0 ? FormatFloat(ratePattern, held.R) : std::string("will not amortize")}};
        break;
    case PaymentOption::LoanAmount:
        held.P = loanAmount(values.R, values.n, values.A, values.B);
        solution.shown = {{PaymentBox::LoanAmount, FormatFloat(moneyPattern, held.P)}};
        break;
    }
    return solution;
}
