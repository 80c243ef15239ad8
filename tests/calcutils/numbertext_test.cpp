/*
 * Checks the text-to-number readers and Trim. TryStrToFloat and TryStrToInt report acceptance
 * through a bool and deliver the number through an out-parameter. StrToFloat and StrToInt throw a
 * ConvertError whose message quotes the text. The float reader follows the decimal separator held
 * in the shared numberSeparators() setting. Each row names a text, whether it must be accepted
 * and, if so, its value.
 */
#include "calcutils/errors.h"
#include "calcutils/numbertext.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

namespace {

// A text, whether it reads as a number, and the number it reads as.
template<typename Number>
struct ReadCase
{
    const char *name;
    const char *text;
    bool valid;
    Number value;
};
using FloatCase = ReadCase<double>;
using IntCase = ReadCase<int>;

// The value is checked only where the text is valid: what a refused text
// leaves in it is no promise.
template<typename Number>
void expectRead(bool (*tryRead)(std::string_view, Number &), const ReadCase<Number> &c)
{
    Number value = -1;
    EXPECT_EQ(tryRead(c.text, value), c.valid);
    if (c.valid) {
        EXPECT_EQ(value, c.value);
    }
}

// The message of the ConvertError read throws for text; empty when it throws none.
std::string convertErrorOf(const std::function<void(std::string_view)> &read, std::string_view text)
{
    // Any exception other than ConvertError propagates and fails the test. A read that succeeds
    // returns an empty message, so a test expecting a message also catches a missing throw.
    try {
        read(text);
    } catch (const ConvertError &e) {
        return e.what();
    }
    return {};
}

class StrToFloatTest : public ::testing::TestWithParam<FloatCase>
{
};

TEST_P(StrToFloatTest, ReadsOnlyPlainDecimalText)
{
    expectRead(TryStrToFloat, GetParam());
}

// The rows accept surrounding spaces, exponents, a leading or trailing point and a plus sign. They
// refuse grouping separators, currency signs, a leading tab and an exponent too large for a
// double. An exponent too small reads as 0 and is accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, StrToFloatTest,
    ::testing::Values(FloatCase{"plain", "100000.00", true, 100000.0}, FloatCase{"blanks_around", " 12 ", true, 12.0},
                      FloatCase{"exponent", "1e3", true, 1000.0}, FloatCase{"signed_exponent", "-2.5E-2", true, -0.025},
                      FloatCase{"leading_point", ".5", true, 0.5}, FloatCase{"trailing_point", "5.", true, 5.0},
                      FloatCase{"plus_sign", "+7", true, 7.0}, FloatCase{"thousands_separator", "1,000", false, 0},
                      FloatCase{"currency_sign", "$5", false, 0}, FloatCase{"empty", "", false, 0},
                      FloatCase{"only_blanks", "   ", false, 0}, FloatCase{"two_points", "1.2.3", false, 0},
                      FloatCase{"letters", "infinite number", false, 0},
                      FloatCase{"exponent_without_digits", "1e", false, 0}, FloatCase{"sign_alone", "-", false, 0},
                      FloatCase{"tab_is_not_a_blank", "\t12", false, 0}, FloatCase{"overflow", "1e400", false, 0},
                      FloatCase{"underflow_is_zero", "1e-400", true, 0.0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(StrToFloat, FailureNamesTheText)
{
    EXPECT_EQ(convertErrorOf(StrToFloat, "abc"), "'abc' is not a valid floating point value");
}

TEST(StrToFloat, UsesTheRegionalDecimalSeparator)
{
    // Sets the decimal separator to a comma for this test only. With it set, a point is refused as
    // a decimal.
    numberSeparators() = {',', '.'};
    double value = 0;
    EXPECT_TRUE(TryStrToFloat("12,5", value));
    EXPECT_EQ(value, 12.5);
    EXPECT_FALSE(TryStrToFloat("12.5", value));
    // The checks above are non-fatal EXPECTs, so a failed check does not skip this reset to the
    // defaults.
    numberSeparators() = {};
}

class StrToIntTest : public ::testing::TestWithParam<IntCase>
{
};

TEST_P(StrToIntTest, ReadsWholeNumbersOnly)
{
    expectRead(TryStrToInt, GetParam());
}

// Leading blanks are allowed but trailing ones are not. Hex is read after $, x or 0x, and
// "$FFFFFFFF" comes back as -1 from its 32-bit pattern. Decimal text is limited to the int range,
// so 2147483648 is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, StrToIntTest,
    ::testing::Values(IntCase{"plain", "60", true, 60}, IntCase{"leading_blanks", "  360", true, 360},
                      IntCase{"negative", "-5", true, -5}, IntCase{"hex_dollar", "$1F", true, 31},
                      IntCase{"hex_x", "x1f", true, 31}, IntCase{"hex_0x", "0x1F", true, 31},
                      IntCase{"hex_all_bits", "$FFFFFFFF", true, -1},
                      IntCase{"largest", "2147483647", true, 2147483647},
                      IntCase{"smallest", "-2147483648", true, -2147483647 - 1},
                      IntCase{"decimal_point", "60.0", false, 0}, IntCase{"trailing_blank", "60 ", false, 0},
                      IntCase{"empty", "", false, 0}, IntCase{"exponent", "1e3", false, 0},
                      IntCase{"too_large", "2147483648", false, 0}, IntCase{"hex_without_digits", "0x", false, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(StrToInt, FailureNamesTheText)
{
    // The message quotes the input exactly as it was given.
    EXPECT_EQ(convertErrorOf(StrToInt, "60.0"), "'60.0' is not a valid integer value");
}

TEST(Trim, DropsBlanksAndControlCharacters)
{
    // Tab, carriage return and newline are stripped along with spaces, although TryStrToFloat
    // refuses a leading tab. An all-blank text trims to empty.
    EXPECT_EQ(Trim(" \t 12\r\n"), "12");
    EXPECT_EQ(Trim("   "), "");
}

}  // namespace
