#pragma once

#include "loaninput.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The payment calculator without its window: its boxes, its input step, its
// five options and the texts it shows.

enum class PaymentBox { LoanAmount, InterestRate, Term, Payment, Balloon };
inline constexpr std::size_t paymentBoxCount = 5;
// Box texts, indexed by PaymentBox.
using PaymentTexts = std::array<std::string, paymentBoxCount>;
inline constexpr std::array<const char *, paymentBoxCount> kPaymentBoxCaptions{
    "Loan Amount", "Interest Rate", "Term in Months", "Monthly Payment", "Balloon Amount"};

enum class PaymentOption { AmortizedPayment, InterestOnlyPayment, LoanTerm, InterestRate, LoanAmount };
inline constexpr std::array<const char *, 5> kPaymentOptionCaptions{
    "Compute Amortized Payment", "Compute Interest Only Payment", "Compute Loan Term", "Compute Interest Rate",
    "Compute Loan Amount "};

// The loan amount P, the annual rate R in percent, the term n in months, the
// monthly payment A and the balloon B, as the last input step stored them.
struct PaymentValues
{
    double P = 0;
    double R = 0;
    double n = 0;
    double A = 0;
    double B = 0;
};

// The input step's reading: an empty box gets its shared value (shared is
// in box order), then the five boxes are read in order into values. Throws
// the ConvertError of the first box that is no number.
void readPaymentBoxes(PaymentTexts &texts, const PaymentTexts &shared, PaymentValues &values);

using PaymentRefusal = BoxRefusal<PaymentBox>;

// The input step's check of what it has read: a rate of 0 or less for the
// payment, interest-only and loan amount options, a payment of 0 or less for
// the term and rate options.
std::optional<PaymentRefusal> checkPaymentValues(PaymentOption option, const PaymentValues &values);

// A box the computation writes, its text, and whether it holds a result,
// which the window shows in bold.
struct ShownText
{
    PaymentBox box;
    std::string text;
    bool result = true;
};

struct PaymentSolution
{
    PaymentValues values;          // the held values after the computation
    std::vector<ShownText> shown;  // in the order the boxes are written
};

// Solves for the option's quantity and formats what the window shows. An
// arithmetic fault throws AppError before anything is to be shown.
PaymentSolution solvePayment(PaymentOption option, const PaymentValues &values);
