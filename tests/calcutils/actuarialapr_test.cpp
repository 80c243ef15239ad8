#include "calcutils/actuarialapr.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace {

// Expected rates from a bisection on the present value in 60-digit decimal
// arithmetic (python3, decimal module), written out to 13 decimals.
struct Stream
{
    const char *name;
    double payment;
    double amtFinanced;
    double term;
    std::optional<double> apr;
};

void PrintTo(const Stream &row, std::ostream *out)
{
    *out << row.name;
}

class ActuarialAPR : public ::testing::TestWithParam<Stream>
{
};

TEST_P(ActuarialAPR, SolvesThePresentValue)
{
    const Stream &row = GetParam();
    const std::optional<double> apr = actuarialAPR(row.payment, row.amtFinanced, row.term);
    ASSERT_EQ(apr.has_value(), row.apr.has_value());
    if (row.apr) {
        EXPECT_NEAR(*apr, *row.apr, 2e-9 + 1e-15 * *row.apr);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ActuarialAPR,
    ::testing::Values(
        // The defaults: 2224.44 a month for 60 months repays 99,000.00.
        Stream{"worked_example", 2224.44, 99000, 60, 12.4432631715350},
        // The payment as computed, 2224.444768..., is taken as shown: 2224.44.
        Stream{"payment_taken_to_the_cent", 2224.44476849017, 99000, 60, 12.4432631715350},
        // 2224.445 is shown 2224.44 (a half cent of currency, ties to even).
        Stream{"payment_rounded_as_shown", 2224.445, 99000, 60, 12.4432631715350},
        // 2224.45 a month instead.
        Stream{"one_cent_more", 2224.45, 99000, 60, 12.4434619106416},
        // 1,000 at 12 percent for 12 months: 88.848788... shown 88.85; fees 10.
        Stream{"thousand_for_a_year_fees_10", 88.8487886783417, 990, 12, 13.9157362490105},
        // Negative fees of 1,000: the amount financed is 101,000.
        Stream{"negative_fees", 2224.44476849017, 101000, 60, 11.5628213276821},
        // Only whole months count: 60.9 months are 60 payments.
        Stream{"fraction_of_a_month_dropped", 2224.44, 99000, 60.9, 12.4432631715350},
        // A single payment of 101 for 100: i = 0.01, 12 percent.
        Stream{"one_month", 101, 100, 1, 12.0},
        // Payments that only just repay the amount: no interest at all.
        Stream{"no_interest", 100, 6000, 60, 0.0},
        // 10^15 at 12 percent over 60 months, fees 1000: payment 22244447684901.78.
        Stream{"loan_of_ten_to_the_fifteen", 22244447684901.7776, 999999999999000, 60, 12.0000000000440},
        // 10^6 months of 1000 on 100000 are a perpetuity: i = 0.01.
        Stream{"million_months", 1000, 100000, 1e6, 12.0},
        // 12 payments of 1000 on 0.01: i = 100000 to far more digits than shown.
        Stream{"tiny_amount_financed", 1000, 0.01, 12, 120000000.0},
        Stream{"never_repays", 100, 10000, 60, std::nullopt}, Stream{"no_payment", 0, 10000, 60, std::nullopt},
        Stream{"negative_payment", -2224.44, 99000, 60, std::nullopt},
        Stream{"term_below_a_month", 2224.44, 99000, 0.99, std::nullopt},
        Stream{"nothing_financed", 2224.44, 0, 60, std::nullopt},
        Stream{"negative_amount_financed", 2224.44, -1000, 60, std::nullopt},
        // 10^16 does not fit the currency the payment is shown through.
        Stream{"payment_beyond_the_currency", 1e16, 99000, 60, std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ActuarialAPRText, ShowsFourDecimalsOrADash)
{
    EXPECT_EQ(actuarialAPRText(12.4432631715350), "Actuarial APR: 12.4433%");
    EXPECT_EQ(actuarialAPRText(13.9157362490105), "Actuarial APR: 13.9157%");
    EXPECT_EQ(actuarialAPRText(0.0), "Actuarial APR: 0.0000%");
    EXPECT_EQ(actuarialAPRText(std::nullopt), "Actuarial APR: \u2014");
    EXPECT_EQ(actuarialAPRText(1.2e15), "Actuarial APR: 1.2E15%");
}

struct Verdict
{
    const char *name;
    double stated;
    double actuarial;
    bool within;
    std::string text;
};

void PrintTo(const Verdict &row, std::ostream *out)
{
    *out << row.name;
}

class AprVerdictTest : public ::testing::TestWithParam<Verdict>
{
};

TEST_P(AprVerdictTest, AgainstAnEighthOfAPoint)
{
    const AprVerdict verdict = aprVerdict(GetParam().stated, GetParam().actuarial);
    EXPECT_EQ(verdict.withinTolerance, GetParam().within);
    EXPECT_EQ(verdict.text, GetParam().text);
}

constexpr double thousandForAYear = 13.9157362490105;

INSTANTIATE_TEST_SUITE_P(
    Rows, AprVerdictTest,
    ::testing::Values(
        // 13.903 - 13.915736 = -0.012736.
        Verdict{"searched_apr_below", 13.903, thousandForAYear, true, "Within tolerance (0.013 below)"},
        // 14.000 - 13.915736 = 0.084264.
        Verdict{"disclosed_above_within", 14.000, thousandForAYear, true, "Within tolerance (0.084 above)"},
        // 14.100 - 13.915736 = 0.184264.
        Verdict{"disclosed_overstated", 14.100, thousandForAYear, false, "Overstated by 0.184"},
        // 13.700 - 13.915736 = -0.215736.
        Verdict{"disclosed_understated", 13.700, thousandForAYear, false, "Understated by 0.216"},
        Verdict{"an_eighth_above_is_within", 12.125, 12.0, true, "Within tolerance (0.125 above)"},
        Verdict{"an_eighth_below_is_within", 11.875, 12.0, true, "Within tolerance (0.125 below)"},
        Verdict{"a_quarter_below", 12.0, 12.25, false, "Understated by 0.250"},
        Verdict{"three_tenths_above", 12.3, 12.0, false, "Overstated by 0.300"},
        // 12.443 - 12.443263 = -0.000263, nothing at three decimals.
        Verdict{"worked_example_agrees", 12.443, 12.4432631715350, true, "Within tolerance (0.000)"}),
    [](const auto &info) { return std::string(info.param.name); });

}  // namespace
