/*
 * Solves the level-payment equation of a monthly-paid loan for payment, term, rate or loan amount.
 * Each public solver wraps its arithmetic in guardedFloat, so a floating-point fault becomes an
 * AppError; the payment forms and the unnamed-namespace helpers do not guard and need a caller
 * that does. Only interestRate iterates, comparing presentValue at two nearby rates each pass.
 */
#include "payment.h"

#include "calcutils.h"
#include "realmath.h"

#include <cmath>

namespace {

// base^n by multiplying n times, the reciprocal for a negative n. Once the
// product has overflowed the fault is raised and further factors add nothing.
long double powerByMultiplication(long double base, int n)
{
    // Widened before negating, since negating the smallest int would overflow; n = -3 takes three
    // factors and returns 1 / base^3.
    const long long count = n < 0 ? -static_cast<long long>(n) : n;
    long double product = 1.0L;
    for (long long k = 0; k < count && !std::isinf(product); ++k)
        product *= base;
    return n < 0 ? 1.0L / product : product;
}

// Present value of n payments A plus a balloon B after m months, at the
// annual rate R.
double presentValue(long double R, double n, double m, double A, double B)
{
    const double i = monthlyRate(R);
    const long double q = 1.0L + i;
    return static_cast<double>((1.0L - 1.0L / Power(q, n)) * A / i + B / Power(q, m));
}

}  // namespace

double monthlyRate(long double R)
{
    return static_cast<double>(R / 1200.0L);
}

long double levelPaymentRateFirst(long double P, double i, double n)
{
    return i / (1.0L - 1.0L / Power(1.0L + i, n)) * P;
}

long double levelPaymentAmountFirst(long double P, double i, double n)
{
    return P * i / (1.0L - 1.0L / Power(1.0L + i, n));
}

long double levelPaymentAmountFirstMultiplied(long double P, double i, int n)
{
    return P * i / (1.0L - 1.0L / powerByMultiplication(1.0L + i, n));
}

long double levelPaymentGrowthForm(long double P, double i, double n)
{
    const long double growth = Power(1.0L + i, n);
    return P * i * growth / (growth - 1.0L);
}

double amortizedPayment(double P, double R, double n)
{
    // Unrounded; P = 1000, R = 12, n = 12 gives 0.01 / (1 - 1/1.01^12) * 1000, about 88.85.
    return guardedFloat([&] { return static_cast<double>(levelPaymentRateFirst(P, monthlyRate(R), n)); });
}

double interestOnlyPayment(double P, double R)
{
    return guardedFloat([&] { return static_cast<double>(static_cast<long double>(P) * monthlyRate(R)); });
}

std::optional<double> loanTerm(double P, double R, double A)
{
    return guardedFloat([&]() -> std::optional<double> {
        const double i = monthlyRate(R);
        // x is the share of A that the first month's interest takes; at 1 or more the balance
        // never falls, so no term exists.
        const long double x = (static_cast<long double>(P) / A) * i;
        if (x >= 1.0L)
            return std::nullopt;
        // Solves A = P i / (1 - q^-n) for n; P = 1000, R = 12, A = 100 gives log(1/0.9) /
        // log(1.01), about 10.59 months.
        return static_cast<double>(log10l(1.0L / (1.0L - x)) / log10l(1.0L + i));
    });
}

double interestRate(double P, double n, double A, double B)
{
    return guardedFloat([&] {
        double m = 0.0;
        if (B != 0.0) {
            n = static_cast<double>(static_cast<long double>(n) - 1.0L);
            m = n;
        }
        double R = 1.0;
        for (int pass = 0; pass < 9; ++pass) {
            const long double PV1 = presentValue(R, n, m, A, B);
            const long double PV2 = presentValue(R + 0.1L, n, m, A, B);
            // A flat slope leaves R as it was for that pass instead of dividing by zero.
            if (PV2 - PV1 != 0.0L)
                R = static_cast<double>(R + 0.1L * (P - PV1) / (PV2 - PV1));
        }
        return static_cast<double>(RoundDecimals(3, R));
    });
}

double loanAmount(double R, double n, double A, double B)
{
    return guardedFloat([&] {
        const double i = monthlyRate(R);
        const long double q = 1.0L + i;
        const long double a = (1.0L - 1.0L / Power(q, n)) * (A / static_cast<long double>(i));
        const long double c = B / (q - Power(q, n + 1.0L));
        // c * (1 - 1/q^n) equals -B / q^(n + 1), so the balloon is added discounted; a term of 0
        // makes q - q^1 zero, so guardedFloat throws even when B is 0.
        return static_cast<double>(a - c * (1.0L - 1.0L / Power(q, n)));
    });
}
