/*
 * Computes the note-rate payment, the finance charge and a searched APR, each inside guardedFloat
 * so arithmetic faults surface as AppError. searchAPR also catches that error and returns 0, and
 * it compares growth-form payments of the amount financed against the note-rate target.
 */
#include "apr.h"

#include "calcutils.h"
#include "errors.h"
#include "payment.h"
#include "realmath.h"

#include <cmath>

double notePayment(double loanAmt, double intRate, double term)
{
    return guardedFloat(
        [&] { return static_cast<double>(levelPaymentAmountFirst(loanAmt, monthlyRate(intRate), term)); });
}

double financeCharge(double moPmt, double term, double amtFinanced)
{
    return guardedFloat([&] { return static_cast<double>(static_cast<long double>(moPmt) * term - amtFinanced); });
}

double searchAPR(double loanAmt, double intRate, double term, double amtFinanced)
{
    try {
        return guardedFloat([&] {
            const double target = static_cast<double>(levelPaymentGrowthForm(loanAmt, monthlyRate(intRate), term));
            double a = intRate;
            double g = 0.0;
            for (int step = 0; step < aprIterationLimit; ++step) {
                const double previous = a;
                // Each step moves a by 100 times the last payment gap over the amount financed. On
                // the first pass g is 0, so the note rate itself is tried first.
                a = static_cast<double>(a + 100.0L * g / amtFinanced);
                // A correction below the resolution of a would repeat forever.
                if (g != 0.0 && a == previous)
                    return 0.0;
                g = static_cast<double>(fabsl(levelPaymentGrowthForm(amtFinanced, monthlyRate(a), term) - target));
                if (!std::isfinite(g))
                    return 0.0;
                // The search stops once the payment gap rounds to zero at two decimals.
                if (RoundDecimals(2, g) == 0.0L)
                    return a;
            }
            return 0.0;
        });
    } catch (const AppError &) {
        return 0.0;
    }
}
