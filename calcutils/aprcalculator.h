#pragma once

#include "loaninput.h"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The APR calculator without its window: its boxes, its input step, its
// calculation and the texts it shows.

enum class AprBox { LoanAmount, InterestRate, Payment, Term, Fees };
inline constexpr std::size_t aprBoxCount = 5;
// Box texts, indexed by AprBox.
using AprTexts = std::array<std::string, aprBoxCount>;
inline constexpr std::array<const char *, aprBoxCount> kAprBoxCaptions{
    "Loan Amount", "Interest Rate", "Monthly Payment", "Term in Months", "Loan Fees"};
// The fees box when the window opens.
inline constexpr char kOpeningFees[] = "1000.00";

// The values the input step stores and the calculation completes.
struct AprValues
{
    double LoanAmt = 0;
    double IntRate = 0;
    double MoPmt = 0;  // 0: the calculation computes it
    double Term = 0;
    double ExCost = 0;
    double AmtFinanced = 0;
    double APR = 0;
};

// The input step's reading: empty boxes refilled (the fees with "0"), the
// boxes read into values in order, a blank payment as 0, then the amount
// financed. Throws the AppError of the first box that is no number or of
// the subtraction.
void readAprBoxes(AprTexts &texts, const SharedLoanTexts &shared, AprValues &values);

using AprRefusal = BoxRefusal<AprBox>;

// The input step's checks of what it has read, in order: a rate, then a
// term, of 0 or less. Both can refuse.
std::vector<AprRefusal> checkAprValues(const AprValues &values);

// The texts the calculation writes, and their captions.
enum class AprText { Payment, AmountFinanced, FinanceCharge, Apr };
inline constexpr std::array<const char *, 4> kAprTextCaptions{"Monthly Payment", "Amt Financed", "Finance Charge",
                                                              "APR"};
// Beside an APR of 0 that says the search failed rather than a rate.
inline constexpr char kNoRateNote[] = "The APR search found no rate";

// What the calculation found besides its texts.
struct AprOutcome
{
    bool noRate = false;              // the search found no rate
    std::optional<double> actuarial;  // of the payments as shown
    std::optional<double> searched;   // the APR as shown, none without one
};

// The calculation on the held values: fills in a payment of 0, then the
// amount financed, the finance charge and the APR. Each text goes to show as
// soon as it is ready; an arithmetic fault throws AppError and leaves what
// was shown before it.
AprOutcome calculateApr(AprValues &values, const std::function<void(AprText, const std::string &)> &show);
