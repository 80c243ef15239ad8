#pragma once

#include <optional>

// The level-payment equation of a monthly-paid loan. P is the loan amount,
// R the annual rate in percent, n the term in months (not necessarily
// whole), A the monthly payment and B the balloon. Every function works in
// extended precision and throws AppError on an arithmetic fault.

// The monthly rate of an annual percentage: R / 1200, held as a double.
double monthlyRate(long double R);

// The level payment of P at the monthly rate i over n months, q = 1 + i,
// in the four forms the tools' figures were settled on. They agree but for
// the last bits of the extended result, and those bits decide a payment at a
// rounding tie or a gap at half a cent, so none may stand in for another.
// They neither guard nor round: the caller does both.
//
// i / (1 - 1/q^n) * P, q^n by squaring. The payment calculator's: the rate
// is divided before P scales it, which rounds unlike the forms below.
long double levelPaymentRateFirst(long double P, double i, double n);
// P * i / (1 - 1/q^n), q^n by squaring. The APR window's computed payment:
// P * i is rounded before the division.
long double levelPaymentAmountFirst(long double P, double i, double n);
// P * i / (1 - 1/q^n), q^n by n plain multiplications. The schedule's: n
// roundings where squaring has about 2 log2 n leave other last bits in q^n.
long double levelPaymentAmountFirstMultiplied(long double P, double i, int n);
// P * i * q^n / (q^n - 1). The APR search's target and gap: q^n enters both
// the numerator and the divisor, which rounds unlike the other three.
long double levelPaymentGrowthForm(long double P, double i, double n);

// The payment calculator's amortized payment, rate first.
double amortizedPayment(double P, double R, double n);
double interestOnlyPayment(double P, double R);
// The term that repays P with A a month; nothing when A does not exceed the
// first month's interest.
std::optional<double> loanTerm(double P, double R, double A);
// Nine linear-interpolation passes on the annual rate from 1 percent, the
// slope taken over 0.1 point, then rounded to three decimals. With a
// balloon, payments and balloon are both taken over n - 1 months.
double interestRate(double P, double n, double A, double B);
// The present value of n payments plus the balloon discounted over n + 1
// months.
double loanAmount(double R, double n, double A, double B);
