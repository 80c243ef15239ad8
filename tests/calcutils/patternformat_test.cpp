/*
 * Checks number-to-text formatting: FormatFloat against digit patterns with grouping, a literal
 * dollar sign and percent, FormatCurrency on exact currency values, ShownValue rounding a double
 * to a count of decimals, and FloatToStr's fifteen-significant-digit text. Each parameterized
 * suite turns a case's name into its test name through the lambda given to
 * INSTANTIATE_TEST_SUITE_P. One test changes the process-wide separators that numberSeparators()
 * returns, and it restores the default before it ends so that later tests see the default
 * separators.
 */
#include "calcutils/errors.h"
#include "calcutils/numbertext.h"
#include "calcutils/patternformat.h"

#include <gtest/gtest.h>

namespace {

// The name becomes the suffix of the test name, so it may hold only letters, digits and
// underscores.
struct PatternCase
{
    const char *name;
    const char *pattern;
    long double value;
    const char *expected;
};

class FormatFloatTest : public ::testing::TestWithParam<PatternCase>
{
};

TEST_P(FormatFloatTest, FormatsThroughCurrency)
{
    const PatternCase &c = GetParam();
    EXPECT_EQ(FormatFloat(c.pattern, c.value), c.expected);
}

// Worked ties: at two places, 1000.125 drops its half to the even 2 and gives 1000.12, and
// 1000.135 raises the odd 3 and gives 1000.14. With no places, 250.5 gives 250 and 251.5 gives
// 252. The minus goes before the dollar sign, -0.004 rounds to zero and is shown unsigned, and %
// is copied as it stands with no scaling by 100, so 12.443 stays 12.443.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatFloatTest,
    ::testing::Values(PatternCase{"payment", "########0.00", 2224.4448L, "2224.44"},
                      PatternCase{"tie_at_the_cent_goes_even_down", "########0.00", 1000.125L, "1000.12"},
                      PatternCase{"tie_at_the_cent_goes_even_up", "########0.00", 1000.135L, "1000.14"},
                      PatternCase{"grouping_with_dollar", "$#,###,###,##0.00", 99000.0L, "$99,000.00"},
                      PatternCase{"grouping_millions", "###,###,###,##0.00", 1234567.891L, "1,234,567.89"},
                      PatternCase{"grouping_below_a_thousand", "###,###,###,##0.00", 5.0L, "5.00"},
                      PatternCase{"negative_grouped", "###,###,###,##0.00", -2224.01L, "-2,224.01"},
                      PatternCase{"negative_with_dollar", "$#,###,###,##0.00", -5.0L, "-$5.00"},
                      PatternCase{"zero_has_no_sign", "########0.00", -0.004L, "0.00"},
                      PatternCase{"percent_is_literal", "###0.000%", 12.443L, "12.443%"},
                      PatternCase{"rate", "###0.000", 12.0L, "12.000"},
                      PatternCase{"term", "###0.00", 110.41L, "110.41"}, PatternCase{"whole", "##0", 250.5L, "250"},
                      PatternCase{"whole_tie_up", "##0", 251.5L, "252"},
                      PatternCase{"small_fraction_keeps_leading_zero", "##0.000", 0.5L, "0.500"},
                      PatternCase{"many_digits_beyond_the_places", "##0", 123456.0L, "123456"},
                      PatternCase{"currency_limit", "###,###,###,##0.00", 922337203685477.0L,
                                  "922,337,203,685,477.00"}),
    [](const auto &info) { return std::string(info.param.name); });

// 1e15 lies above the value of the currency_limit case, so the call must throw AppError;
// ADD_FAILURE marks the test failed if the call returns instead.
TEST(FormatFloat, ValueBeyondTheCurrencyRangeIsAnInvalidOperation)
{
    try {
        FormatFloat("########0.00", 1e15L);
        ADD_FAILURE();
    } catch (const AppError &e) {
        EXPECT_STREQ(e.what(), "Invalid floating point operation");
    }
}

TEST(FormatFloat, UsesTheRegionalSeparators)
{
    // The pair makes ',' the decimal point and '.' the grouping mark, as the expected text shows.
    numberSeparators() = {',', '.'};
    EXPECT_EQ(FormatFloat("$#,###,###,##0.00", 1234567.5L), "$1.234.567,50");
    // This restores the default separators. EXPECT_EQ does not abort the test, so this line runs
    // even when the comparison above fails.
    numberSeparators() = {};
}

TEST(FormatCurrency, ReducesTheExactCountTiesToEven)
{
    // 1234.565 as currency is exact, so its half goes to the even cent.
    EXPECT_EQ(FormatCurrency("###,###,###,##0.00", Currency::fromText("1234.565")), "1,234.56");
    // 1234.575 ends in an odd cent, 7, so its half goes up to the even 8.
    EXPECT_EQ(FormatCurrency("###,###,###,##0.00", Currency::fromText("1234.575")), "1,234.58");
}

// One ShownValue case: the double to round, the number of places to round it to, and the long
// double the display shows.
struct ShownCase
{
    const char *name;
    int decimals;
    double value;
    long double shown;
};

class ShownValueTest : public ::testing::TestWithParam<ShownCase>
{
};

TEST_P(ShownValueTest, RoundsAsTheDisplay)
{
    // EXPECT_EQ compares long doubles exactly, so the result must equal the value of the shown
    // literal, not merely print the same.
    EXPECT_EQ(ShownValue(GetParam().decimals, GetParam().value), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShownValueTest,
                         ::testing::Values(ShownCase{"payment_to_the_cent", 2, 2224.44476849017, 2224.44L},
                                           // 2224.445 is held a little above the half, but as currency it is
                                           // 22244450 exactly, whose half cent goes to the even 2224.44.
                                           ShownCase{"half_cent_of_the_currency_goes_even_down", 2, 2224.445, 2224.44L},
                                           // Held a little below the half; as currency 22244550, even is up.
                                           ShownCase{"half_cent_of_the_currency_goes_even_up", 2, 2224.455, 2224.46L},
                                           ShownCase{"three_decimals", 3, 13.90267, 13.903L},
                                           // -1.005 is currency -10050, a half cent going to the even -1.00.
                                           ShownCase{"negative", 2, -1.005, -1.0L},
                                           // 0.12345 is held above the half: 1234.50000000000004 ten-thousandths.
                                           ShownCase{"four_decimals", 4, 0.12345, 0.1235L}),
                         [](const auto &info) { return std::string(info.param.name); });

struct GeneralCase
{
    const char *name;
    long double value;
    const char *expected;
};

class FloatToStrTest : public ::testing::TestWithParam<GeneralCase>
{
};

TEST_P(FloatToStrTest, UsesFifteenSignificantDigits)
{
    EXPECT_EQ(FloatToStr(GetParam().value), GetParam().expected);
}

// 5.3 has no exact binary form, and the case name's binary noise from it is gone at fifteen
// significant digits. The sixteen-digit 1234567890123456 takes the exponent form, and its last
// digit 6 rounds the fifteenth up to 1.23456789012346E15. 0.0001 still prints fixed, while
// 0.000001 becomes 1E-6.
INSTANTIATE_TEST_SUITE_P(
    Cases, FloatToStrTest,
    ::testing::Values(GeneralCase{"whole", 1.0L, "1"}, GeneralCase{"score", 50.0L, "50"},
                      GeneralCase{"fraction", 12.5L, "12.5"}, GeneralCase{"zero", 0.0L, "0"},
                      GeneralCase{"negative", -0.25L, "-0.25"},
                      GeneralCase{"binary_noise_dropped", static_cast<long double>(5.3) * 10.0L, "53"},
                      GeneralCase{"fifteen_digits", 123456789012345.0L, "123456789012345"},
                      GeneralCase{"sixteen_digits_exponent", 1234567890123456.0L, "1.23456789012346E15"},
                      GeneralCase{"small_fixed", 0.0001L, "0.0001"}, GeneralCase{"tiny_exponent", 0.000001L, "1E-6"}),
    [](const auto &info) { return std::string(info.param.name); });

}  // namespace
