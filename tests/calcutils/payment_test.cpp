/*
 * Checks the loan equations. Each worked row solves for one figure and shows it through
 * FormatFloat with a display pattern. The loanTerm tests cover payments that never repay the loan.
 * Each fault row must throw AppError carrying the floating-point message of its fault. Every row
 * keeps its computation in a std::function, so the computation runs inside the test body, where
 * gtest records its result or catches what it throws.
 */
#include "calcutils/errors.h"
#include "calcutils/patternformat.h"
#include "calcutils/payment.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

struct Solved
{
    const char *name;
    std::function<double()> solve;
    const char *pattern;
    std::string shown;
};

// This prints only the row's name. Without it, gtest would print a std::function row as raw bytes
// in its failure messages.
void PrintTo(const Solved &row, std::ostream *out)
{
    *out << row.name;
}

class PaymentEquation : public ::testing::TestWithParam<Solved>
{
};

// Interest only is the loan times the monthly rate: 100000 × 12 / 1200 = 1000.00. Rows that
// dereference loanTerm's optional assume it holds a term.
TEST_P(PaymentEquation, ShowsTheWorkedResult)
{
    EXPECT_EQ(FormatFloat(GetParam().pattern, GetParam().solve()), GetParam().shown);
}

// Worked examples of the payment calculator, loan 100000 at 12 % for 60
// months unless a row says otherwise.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, PaymentEquation,
    ::testing::Values(
        Solved{"AmortizedPaymentOfTheDefaults", [] { return amortizedPayment(100000, 12, 60); }, "########0.00",
               "2224.44"},
        Solved{"InterestOnlyPaymentOfTheDefaults", [] { return interestOnlyPayment(100000, 12); }, "########0.00",
               "1000.00"},
        Solved{"TermForPayment2224_44", [] { return *loanTerm(100000, 12, 2224.44); }, "###0.00", "60.00"},
        Solved{"TermForPayment1500", [] { return *loanTerm(100000, 12, 1500); }, "###0.00", "110.41"},
        Solved{"RateForPayment2224_44", [] { return interestRate(100000, 60, 2224.44, 0); }, "###0.000", "12.000"},
        Solved{"RateWithBalloon50000", [] { return interestRate(100000, 60, 1000, 50000); }, "###0.000", "2.411"},
        Solved{"LoanAmountForPayment2224_44", [] { return loanAmount(12, 60, 2224.44, 0); }, "########0.00",
               "99999.79"},
        // The balloon is discounted over n + 1 months here, n - 1 above.
        Solved{"LoanAmountBackFromRate2_411", [] { return loanAmount(2.411, 60, 1000, 50000); }, "########0.00",
               "100709.30"},
        Solved{"LoanAmountWithBalloonAt12", [] { return loanAmount(12, 60, 1000, 50000); }, "########0.00", "72205.02"},
        // 1000.125 and 1000.135 are exact in currency; the cent ties to even.
        Solved{"InterestOnlyTieRoundsDownToEven", [] { return interestOnlyPayment(100012.5, 12); }, "########0.00",
               "1000.12"},
        Solved{"InterestOnlyTieRoundsUpToEven", [] { return interestOnlyPayment(100013.5, 12); }, "########0.00",
               "1000.14"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(LoanTerm, PaymentEqualToTheFirstInterestNeverRepays)
{
    // 1000 is exactly 100000 × 0.01, the first month's interest, so the balance never falls and
    // loanTerm gives an empty optional instead of a term.
    EXPECT_FALSE(loanTerm(100000, 12, 1000).has_value());
}

TEST(LoanTerm, PaymentBelowTheFirstInterestNeverRepays)
{
    EXPECT_FALSE(loanTerm(100000, 12, 999.99).has_value());
}

TEST(InterestRate, PaymentTooSmallToAmortizeGivesANegativeRate)
{
    // 60 payments of 1000 total 60000, less than the 100000 borrowed, so only a negative rate
    // balances the equation.
    EXPECT_LT(interestRate(100000, 60, 1000, 0), 0.0);
}

// A fault row: the call to make, and the exact what() text its AppError must carry.
struct Fault
{
    const char *name;
    std::function<void()> compute;
    std::string message;
};

void PrintTo(const Fault &row, std::ostream *out)
{
    *out << row.name;
}

class PaymentFault : public ::testing::TestWithParam<Fault>
{
};

TEST_P(PaymentFault, RaisesTheArithmeticError)
{
    try {
        GetParam().compute();
        // FAIL returns from the test body, so a call that does not throw is reported as a failure.
        FAIL() << "no fault raised";
    } catch (const AppError &e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

// 1.01 raised to the power 1e10 is beyond the double range, hence the overflow row. The messages
// here carry no final full stop.
INSTANTIATE_TEST_SUITE_P(
    Faults, PaymentFault,
    ::testing::Values(
        // 1 - 1 / q^0 is 0.
        Fault{"PaymentOverTermZero", [] { amortizedPayment(100000, 12, 0.0); }, "Floating point division by zero"},
        // log10(1) / log10(1) is 0 / 0.
        Fault{"TermAtRateZero", [] { loanTerm(100000, 0, 1000); }, "Invalid floating point operation"},
        Fault{"PaymentOverAnEndlessTerm", [] { amortizedPayment(100000, 12, 1e10); }, "Floating point overflow"},
        // All values zero: 0 / 0 in the monthly rate's payment.
        Fault{"LoanAmountFromZeros", [] { loanAmount(0, 0, 0, 0); }, "Invalid floating point operation"}),
    [](const auto &info) { return std::string(info.param.name); });

}  // namespace
