#pragma once

#include <optional>
#include <string>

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
