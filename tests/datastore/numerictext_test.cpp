/*
 * Tests the text helpers that fill fixed-width numeric fields, each against a table of named rows.
 * fixedPointText rounds a double at a given decimal, and exactCurrencyText writes an integer count
 * of ten-thousandths without going through binary. wholeNumberText rounds halves to even,
 * rightAligned pads a text to a field width and fourDigitYear pads years with zeros. In every
 * parameterised suite, the naming lambda turns each row's name into the test's suffix. One
 * randomised test checks that, below its limit, the exact currency path gives the same bytes as
 * the real path.
 */
#include "datastore/numerictext.h"

#include "calcutils/currency.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace {

// Expected texts are the field's rule applied by hand: the value's 18
// significant digits (printf "%.17e", beside the row where it matters),
// rounded at the last decimal with halves away from zero.
struct FixedRow
{
    // Becomes the test name through the naming lambda, so it must be unique within the suite and
    // use only letters, digits and underscores.
    const char *name;
    double value;
    int decimals;
    // std::nullopt when the value has no fixed-point text: infinities, NaN and magnitudes that
    // would need more than 18 digits.
    std::optional<std::string> text;
};

// Empty fixture; it exists only to bind FixedRow as the parameter type.
class FixedPointText : public testing::TestWithParam<FixedRow>
{
};

TEST_P(FixedPointText, RoundsTheEighteenDigitExpansion)
{
    const FixedRow &row = GetParam();
    // Compares optionals, so a text where none is expected fails, and so does none where a text is
    // expected.
    EXPECT_EQ(fixedPointText(row.value, row.decimals), row.text);
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The 1e17 and 1e18 rows set the size boundary: 1e17 has 18 integer digits and gets a text, while
// 1e18 has 19 and gets none. The sign rows show the minus is dropped whenever the rounded text is
// all zeros, for example -0.004 at 2 decimals gives "0.00".
INSTANTIATE_TEST_SUITE_P(
    Rows, FixedPointText,
    testing::Values(
        // 2.67499999999999982: below the half.
        FixedRow{"binary_below_half_2_675", 2.675, 2, "2.67"},
        FixedRow{"negative_binary_below_half_2_675", -2.675, 2, "-2.67"},
        // 1000.00499999999999545 has 1.00000500000000000e+03 as its 18 digits,
        // a true half there, so it goes up although the binary value is below.
        FixedRow{"eighteen_digits_decide_1000_005", 1000.005, 2, "1000.01"},
        FixedRow{"negative_eighteen_digits_decide_1000_005", -1000.005, 2, "-1000.01"},
        FixedRow{"exact_half_away_from_zero", 0.125, 2, "0.13"},
        FixedRow{"negative_exact_half_away_from_zero", -0.125, 2, "-0.13"},
        FixedRow{"whole_half_away_from_zero", 2.5, 0, "3"},
        FixedRow{"negative_whole_half_away_from_zero", -2.5, 0, "-3"},
        // 5.00000000000000010e-03: the first dropped digit is the only one.
        FixedRow{"half_below_every_kept_digit", 0.005, 2, "0.01"},
        FixedRow{"below_half_below_every_kept_digit", 0.004, 2, "0.00"},
        FixedRow{"far_below_the_last_decimal", 1e-20, 2, "0.00"},
        // 9.99999000000000024e+02: the carry runs into a new digit.
        FixedRow{"carry_into_a_new_digit", 999.999, 2, "1000.00"}, FixedRow{"no_decimals_no_point", 12, 0, "12"},
        FixedRow{"zero", 0, 2, "0.00"}, FixedRow{"negative_zero_has_no_sign", -0.0, 2, "0.00"},
        FixedRow{"negative_rounding_to_zero_has_no_sign", -0.004, 2, "0.00"},
        FixedRow{"negative_rounding_to_whole_zero_has_no_sign", -0.4, 0, "0"},
        // 1.00000000000000006e-01: digits past the eighteenth are zeros.
        FixedRow{"digits_past_eighteen_are_zeros", 0.1, 20, "0.10000000000000000600"},
        FixedRow{"ten_to_the_seventeen_has_a_text", 1e17, 0, "100000000000000000"},
        FixedRow{"ten_to_the_eighteen_needs_an_exponent", 1e18, 0, std::nullopt},
        FixedRow{"infinity_has_no_text", kInfinity, 2, std::nullopt},
        FixedRow{"negative_infinity_has_no_text", -kInfinity, 2, std::nullopt},
        FixedRow{"not_a_number_has_no_text", std::numeric_limits<double>::quiet_NaN(), 2, std::nullopt}),
    [](const testing::TestParamInfo<FixedRow> &info) { return std::string(info.param.name); });

struct CurrencyRow
{
    const char *name;
    // Four implied decimals, so 12345 is 1.2345.
    std::int64_t count;  // ten-thousandths
    // The rows accept 0 to 4; 5 and -1 give no text.
    int decimals;
    // std::nullopt means the exact path declines and the caller falls back to the real.
    std::optional<std::string> text;
};

class ExactCurrencyText : public testing::TestWithParam<CurrencyRow>
{
};

TEST_P(ExactCurrencyText, WritesTheCountsDigits)
{
    const CurrencyRow &row = GetParam();
    // The integer count is passed as is; no double is formed on this path.
    EXPECT_EQ(exactCurrencyText(row.count, row.decimals), row.text);
}

// Worked example: 22244400 ten-thousandths is 2224.4400, which is "2224.44" at 2 decimals, while
// 26750 is 2.6750 and has a nonzero digit past the second decimal, so it is declined. The limit
// rows put the bound at 10^13 units of the last kept decimal: 10^15 ten-thousandths at 2 decimals,
// and 10^13 at 4.
INSTANTIATE_TEST_SUITE_P(
    Rows, ExactCurrencyText,
    testing::Values(CurrencyRow{"whole_cents", 22244400, 2, "2224.44"},
                    CurrencyRow{"negative_whole_cents", -1234500, 2, "-123.45"},
                    CurrencyRow{"cents_below_one", 500, 2, "0.05"},
                    CurrencyRow{"negative_cents_below_one", -500, 2, "-0.05"}, CurrencyRow{"zero", 0, 2, "0.00"},
                    CurrencyRow{"four_decimals", 12345, 4, "1.2345"}, CurrencyRow{"no_decimals", 1230000, 0, "123"},
                    // 2.675 is exact as currency; the field goes by its real.
                    CurrencyRow{"more_decimals_than_the_field", 26750, 2, std::nullopt},
                    CurrencyRow{"more_decimals_than_a_whole_field", 5000, 0, std::nullopt},
                    // 10^13 - 1 cents.
                    CurrencyRow{"largest_below_the_limit", 999'999'999'999'900, 2, "99999999999.99"},
                    CurrencyRow{"negative_largest_below_the_limit", -999'999'999'999'900, 2, "-99999999999.99"},
                    CurrencyRow{"at_the_limit_goes_by_the_real", 1'000'000'000'000'000, 2, std::nullopt},
                    CurrencyRow{"negative_at_the_limit_goes_by_the_real", -1'000'000'000'000'000, 2, std::nullopt},
                    CurrencyRow{"four_decimals_below_the_limit", 9'999'999'999'999, 4, "999999999.9999"},
                    CurrencyRow{"four_decimals_at_the_limit", 10'000'000'000'000, 4, std::nullopt},
                    CurrencyRow{"more_than_four_decimals", 10000, 5, std::nullopt},
                    CurrencyRow{"negative_decimals", 10000, -1, std::nullopt}),
    [](const testing::TestParamInfo<CurrencyRow> &info) { return std::string(info.param.name); });

// The exact path only saves the binary rounding: below its limit it gives
// the bytes the real path gives for the equal real.
TEST(ExactCurrencyText, AgreesWithTheRealPathBelowTheLimit)
{
    // A fixed seed makes the same counts come up on every run, so a failure can be repeated.
    std::mt19937_64 random(20240115);
    for (const int decimals : {0, 2, 4}) {
        // unit is 10^(4 - decimals) ten-thousandths, the size of the last kept decimal: 100 at 2
        // decimals, 10000 at 0.
        std::int64_t unit = 1;
        for (int i = decimals; i < 4; ++i)
            unit *= 10;
        // The largest limit, 10^13 - 1 units, stays just below the exact path's limit, so no draw
        // is declined.
        for (const std::int64_t limit :
             {std::int64_t{1000}, std::int64_t{10'000'000}, std::int64_t{9'999'999'999'999}}) {
            // Symmetric, so negatives and zero are drawn as well.
            std::uniform_int_distribution<std::int64_t> units(-limit, limit);
            for (int i = 0; i < 2000; ++i) {
                // Multiplying by unit keeps every count a whole number of kept decimals. The
                // largest product, about 10^17, fits well inside int64.
                const std::int64_t count = units(random) * unit;
                // The real a currency write goes by when the exact path declines.
                const double real = static_cast<double>(Currency::fromCount(count).toReal());
                // ASSERT stops at the first mismatch instead of reporting up to 18000 (3 × 3 ×
                // 2000).
                ASSERT_EQ(exactCurrencyText(count, decimals), fixedPointText(real, decimals))
                    << count << " at " << decimals << " decimals";
            }
        }
    }
}

struct WholeRow
{
    const char *name;
    double value;
    // std::nullopt when the value is refused.
    std::optional<std::string> text;
};

class WholeNumberText : public testing::TestWithParam<WholeRow>
{
};

TEST_P(WholeNumberText, RoundsHalvesToEven)
{
    const WholeRow &row = GetParam();
    // A single argument: this helper takes no decimals.
    EXPECT_EQ(wholeNumberText(row.value), row.text);
}

// The limit is a magnitude below one billion: 999999999.4 rounds to 999999999 and is written,
// while ±1e9 is refused. -0.5 rounds to negative zero and is written "0".
INSTANTIATE_TEST_SUITE_P(
    Rows, WholeNumberText,
    testing::Values(WholeRow{"half_down_to_even", 2.5, "2"}, WholeRow{"half_up_to_even", 3.5, "4"},
                    WholeRow{"negative_half_to_even", -2.5, "-2"},
                    WholeRow{"negative_half_to_zero_has_no_sign", -0.5, "0"},
                    WholeRow{"negative_zero_has_no_sign", -0.0, "0"}, WholeRow{"below_half", 4.4, "4"},
                    WholeRow{"largest_below_a_billion", 999999999.4, "999999999"},
                    WholeRow{"a_billion_is_refused", 1e9, std::nullopt},
                    WholeRow{"minus_a_billion_is_refused", -1e9, std::nullopt},
                    WholeRow{"infinity_is_refused", kInfinity, std::nullopt},
                    WholeRow{"not_a_number_is_refused", std::numeric_limits<double>::quiet_NaN(), std::nullopt}),
    [](const testing::TestParamInfo<WholeRow> &info) { return std::string(info.param.name); });

struct WidthRow
{
    const char *name;
    const char *text;
    int width;
    // std::nullopt when the text is wider than width.
    std::optional<std::string> aligned;
};

class RightAligned : public testing::TestWithParam<WidthRow>
{
};

TEST_P(RightAligned, FitsTheFieldWidth)
{
    const WidthRow &row = GetParam();
    EXPECT_EQ(rightAligned(row.text, row.width), row.aligned);
}

// The width counts the sign and the point: "-99999999.99" is exactly 12 characters and fits, while
// "1000000000.00" is 13 and is refused. Empty text gives width blanks.
INSTANTIATE_TEST_SUITE_P(Rows, RightAligned,
                         testing::Values(WidthRow{"padded_on_the_left", "2.67", 12, "        2.67"},
                                         WidthRow{"sign_and_point_fill_the_width", "-99999999.99", 12, "-99999999.99"},
                                         WidthRow{"one_too_wide", "1000000000.00", 12, std::nullopt},
                                         WidthRow{"sign_makes_it_too_wide", "-100000000.00", 12, std::nullopt},
                                         WidthRow{"one_digit_field", "2", 1, "2"},
                                         WidthRow{"two_digits_in_one", "10", 1, std::nullopt},
                                         WidthRow{"empty_text_is_blanks", "", 3, "   "}),
                         [](const testing::TestParamInfo<WidthRow> &info) { return std::string(info.param.name); });

struct YearRow
{
    const char *name;
    int year;
    const char *text;
};

class FourDigitYear : public testing::TestWithParam<YearRow>
{
};

TEST_P(FourDigitYear, PadsWithZeros)
{
    // The expected value is a plain char pointer; EXPECT_EQ compares it with the std::string
    // result as text.
    EXPECT_EQ(fourDigitYear(GetParam().year), GetParam().text);
}

// Only years from 0 to 9999 are padded to four digits; 10000 and negative years are written as
// they are.
INSTANTIATE_TEST_SUITE_P(Rows, FourDigitYear,
                         testing::Values(YearRow{"this_century", 2024, "2024"}, YearRow{"three_digits", 999, "0999"},
                                         YearRow{"one_digit", 5, "0005"}, YearRow{"year_zero", 0, "0000"},
                                         YearRow{"last_four_digit_year", 9999, "9999"},
                                         YearRow{"five_digits_unpadded", 10000, "10000"},
                                         YearRow{"negative_unpadded", -5, "-5"}),
                         [](const testing::TestParamInfo<YearRow> &info) { return std::string(info.param.name); });

}  // namespace
