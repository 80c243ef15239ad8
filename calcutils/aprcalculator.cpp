/*
 * Runs the APR calculator without its window. readAprBoxes refills and reads the box texts into
 * AprValues, and checkAprValues lists a rate or term of 0 or less as refusals for the caller to
 * act on. calculateApr fills in a missing payment, then works out the actuarial APR, the finance
 * charge and the searched APR, handing each text to show. calculateApr also guards the search with
 * its own parameter test.
 */
#include "aprcalculator.h"

#include "actuarialapr.h"
#include "apr.h"
#include "loaninput.h"
#include "patternformat.h"
#include "realmath.h"

namespace {

constexpr const char *moneyPattern = "$#,###,###,##0.00";

std::string &textOf(AprTexts &texts, AprBox box)
{
    // AprTexts is indexed by the enum's value, so the order of AprBox must match the array's.
    return texts[static_cast<std::size_t>(box)];
}

}  // namespace

void readAprBoxes(AprTexts &texts, const SharedLoanTexts &shared, AprValues &values)
{
    // Only the term refill also treats "0" and the infinite-number text as empty, and the fees
    // fall back to "0" rather than a shared text. The payment is never refilled, so a blank
    // payment reads as 0 and calculateApr computes it.
    refillAndRead({{textOf(texts, AprBox::LoanAmount), shared.loanAmt},
                   {textOf(texts, AprBox::InterestRate), shared.rate},
                   {.text = textOf(texts, AprBox::Term), .with = shared.term, .alsoZeroOrInfiniteNumber = true},
                   {textOf(texts, AprBox::Fees), "0"}},
                  {{textOf(texts, AprBox::LoanAmount), values.LoanAmt},
                   {textOf(texts, AprBox::InterestRate), values.IntRate},
                   {.text = textOf(texts, AprBox::Payment), .value = values.MoPmt, .blankReadsAsZero = true},
                   {textOf(texts, AprBox::Term), values.Term},
                   {textOf(texts, AprBox::Fees), values.ExCost}});
    values.AmtFinanced = guardedFloat([&values] { return values.LoanAmt - values.ExCost; });
}

std::vector<AprRefusal> checkAprValues(const AprValues &values)
{
    std::vector<AprRefusal> refusals;
    // The negated comparisons refuse NaN as well as values of 0 or less.
    if (!(values.IntRate > 0))
        refusals.push_back({kRateNotAboveZero, AprBox::InterestRate});
    if (!(values.Term > 0))
        refusals.push_back({"Term cannot be equal or less than 0!", AprBox::Term});
    return refusals;
}

AprOutcome calculateApr(AprValues &values, const std::function<void(AprText, const std::string &)> &show)
{
    // A payment of 0, including a blank box, is replaced by the note-rate payment, and its box
    // shows that payment at two decimals.
    if (values.MoPmt == 0) {
        values.MoPmt = notePayment(values.LoanAmt, values.IntRate, values.Term);
        show(AprText::Payment, FormatFloat("########0.00", values.MoPmt));
    }
    // financeCharge can throw before anything below runs, and the actuarial APR goes into the
    // outcome even when the parameters are refused.
    const double charge = financeCharge(values.MoPmt, values.Term, values.AmtFinanced);
    AprOutcome outcome;
    outcome.actuarial = actuarialAPR(values.MoPmt, values.AmtFinanced, values.Term);
    if (!(values.LoanAmt > 0 && values.AmtFinanced > 0 && values.IntRate > 0 && values.Term > 0)) {
        values.APR = 0;
        show(AprText::Apr, "Check Parameters");
        show(AprText::FinanceCharge, {});
        show(AprText::AmountFinanced, {});
        return outcome;
    }
    values.APR = searchAPR(values.LoanAmt, values.IntRate, values.Term, values.AmtFinanced);
    show(AprText::AmountFinanced, FormatFloat(moneyPattern, values.AmtFinanced));
    show(AprText::FinanceCharge, charge > 0 ? FormatFloat(moneyPattern, charge) : std::string());
    show(AprText::Apr, FormatFloat("###0.000%", values.APR));
    // A failed search leaves 0, which the note tells apart from a rate.
    outcome.noRate = values.APR == 0;
    if (!outcome.noRate)
        outcome.searched = ShownValue(3, values.APR);
    return outcome;
}
