#pragma once

#include <optional>
#include <string>
#include <string_view>

// The actuarial APR, in percent: twelve times the monthly rate at which the
// amount financed equals the present value of the payments, the payment
// taken rounded to the cent as it is shown and paid for the whole months of
// term. Solved to 1e-9 percentage points. Nothing when no rate answers: a
// stream that never repays the amount financed (or an amount financed not
// above 0), a term below one month, or an arithmetic fault.
std::optional<double> actuarialAPR(double payment, double amtFinanced, double term);

// "Actuarial APR: 12.4433%", or "Actuarial APR: —" without an answer.
std::string actuarialAPRText(std::optional<double> apr);

// A stated APR may lie this many percentage points either side of the
// actuarial one: the tolerance for a regular transaction.
inline constexpr double aprTolerance = 0.125;

struct AprVerdict
{
    bool withinTolerance = false;
    // "Within tolerance (0.013 below)", "Understated by 0.250", "Overstated by 0.300".
    std::string text;
};

// The stated APR against the actuarial one, the difference to three decimals.
AprVerdict aprVerdict(double stated, double actuarial);

// The verdict line of the APR check after a calculation: the verdict on the
// APR typed as disclosed or, while that is blank, on the searched APR, and
// whether it is outside the tolerance or no number. Empty without an
// actuarial APR or anything to judge.
struct AprCheckLine
{
    std::string of;  // "Disclosed APR vs. actuarial:", "APR vs. actuarial:"
    std::string verdict;
    bool alarming = false;
};
AprCheckLine aprCheckLine(std::optional<double> actuarial, std::optional<double> searched, std::string_view disclosed);
