/*
 * Checks the loan arithmetic helpers against worked figures. searchAPR must reproduce known rates,
 * notePayment must give the level payment, financeCharge must give the payments less the amount
 * financed, and notePayment must throw an AppError naming the arithmetic fault. Results are
 * compared as text produced by FormatFloat, so a case passes or fails on the shown digits rather
 * than on the raw double. Each row's name becomes the test suffix through the naming lambda, and
 * PrintTo prints only that name.
 */
#include "calcutils/apr.h"
#include "calcutils/errors.h"
#include "calcutils/patternformat.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Currency pattern with digit grouping and two fixed decimals, so 34466.686... compares as
// "$34,466.69".
constexpr const char *money = "$#,###,###,##0.00";
// Rate pattern with three fixed decimals and a percent sign, so search results are matched only to
// the third decimal.
constexpr const char *rate = "###0.000%";

struct Loan
{
    const char *name;
    double loanAmt;
    double intRate;
    double term;
    double fees;
    std::string apr;
};

void PrintTo(const Loan &row, std::ostream *out)
{
    *out << row.name;
}

class AprSearch : public ::testing::TestWithParam<Loan>
{
};

TEST_P(AprSearch, FindsTheWorkedRate)
{
    const Loan &loan = GetParam();
    // The amount financed is the loan less the fees, so a negative fee finances more than the loan
    // amount.
    EXPECT_EQ(FormatFloat(rate, searchAPR(loan.loanAmt, loan.intRate, loan.term, loan.loanAmt - loan.fees)), loan.apr);
}

// The rows fix where the search stops as well as the rates it finds, so a change to its stopping
// rule shows up in the short-loan, negative-fee and huge-loan rows.
INSTANTIATE_TEST_SUITE_P(WorkedExamples, AprSearch,
                         ::testing::Values(Loan{"DefaultsWithFees1000", 100000, 12, 60, 1000, "12.443%"},
                                           Loan{"NoFeesGivesTheNoteRate", 100000, 12, 60, 0, "12.000%"},
                                           // The exact APR is about 13.913 %; the climb stops within half a cent.
                                           Loan{"ShortLoanStopsBelowTheExactRate", 1000, 12, 12, 10, "13.903%"},
                                           // The payment on 101000 is 22 above the target: the climb runs away.
                                           Loan{"NegativeFeesRunAway", 100000, 12, 60, -1000, "0.000%"},
                                           // 0.1 more financed raises the payment by 0.002, within half a cent.
                                           Loan{"SmallNegativeFeesKeepTheNoteRate", 100000, 12, 60, -0.1, "12.000%"},
                                           // The correction falls below the resolution of the rate.
                                           Loan{"HugeLoanStopsWhenTheRateStopsChanging", 1e15, 12, 60, 1000, "0.000%"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(NotePayment, DefaultsPayTheWorkedAmount)
{
    // 100000 at 12 over 60 months pays 2224.444768..., which shows as 2224.44 at two decimals.
    EXPECT_EQ(FormatFloat("########0.00", notePayment(100000, 12, 60)), "2224.44");
}

struct Charge
{
    const char *name;
    double moPmt;
    double amtFinanced;
    std::string shown;
};

void PrintTo(const Charge &row, std::ostream *out)
{
    *out << row.name;
}

class FinanceCharge : public ::testing::TestWithParam<Charge>
{
};

TEST_P(FinanceCharge, IsThePaymentsLessTheAmountFinanced)
{
    EXPECT_EQ(FormatFloat(money, financeCharge(GetParam().moPmt, 60, GetParam().amtFinanced)), GetParam().shown);
}

// With the full payment, 60 * 2224.444768... - 99000 = 34466.686 shows as 34466.69. With the
// payment rounded first, 133466.40 - 99000 gives 34466.40, so callers must choose which payment
// they pass.
INSTANTIATE_TEST_SUITE_P(WorkedExamples, FinanceCharge,
                         ::testing::Values(Charge{"FullComputedPayment", notePayment(100000, 12, 60), 99000,
                                                  "$34,466.69"},
                                           // 2224.44 * 60 - 99000
                                           Charge{"PaymentReadBackAtTwoDecimals", 2224.44, 99000, "$34,466.40"},
                                           Charge{"NoFees", notePayment(100000, 12, 60), 100000, "$33,466.69"}),
                         [](const auto &info) { return std::string(info.param.name); });

struct Fault
{
    const char *name;
    double loanAmt;
    double intRate;
    double term;
    std::string message;
};

void PrintTo(const Fault &row, std::ostream *out)
{
    *out << row.name;
}

class NotePaymentFault : public ::testing::TestWithParam<Fault>
{
};

TEST_P(NotePaymentFault, RaisesTheArithmeticError)
{
    const Fault &fault = GetParam();
    // If the call returns normally, FAIL reports it. An exception that is not an AppError escapes
    // the catch and also fails the test.
    try {
        notePayment(fault.loanAmt, fault.intRate, fault.term);
        FAIL() << "no fault raised";
    } catch (const AppError &e) {
        EXPECT_EQ(std::string(e.what()), fault.message);
    }
}

// The message text is the contract here: the two rows expect different messages for the two faults
// named in the rows.
INSTANTIATE_TEST_SUITE_P(
    Faults, NotePaymentFault,
    ::testing::Values(Fault{"AllZeroDividesZeroByZero", 0, 0, 0, "Invalid floating point operation"},
                      Fault{"TermZeroDividesByZero", 100000, 12, 0, "Floating point division by zero"}),
    [](const auto &info) { return std::string(info.param.name); });

}  // namespace
