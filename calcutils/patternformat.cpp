/*
 * Formats fixed-point currency values by a picture pattern, and reals in a general format.
 * parsePattern splits the pattern into the text around its placeholders, the decimals, the integer
 * places that must print and whether to group thousands. reduce rounds the ten-thousandths count
 * to those decimals, ties to even, and digitsBefore writes the digits that FormatCurrency pads,
 * groups and separates. FormatFloat and ShownValue first pass reals through Currency::fromReal.
 */
#include "patternformat.h"

#include "numbertext.h"
#include "realmath.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

struct Pattern
{
    std::string_view prefix;
    std::string_view suffix;
    int minIntegerDigits = 0;
    int decimals = 0;
    bool grouping = false;
};

bool isPlaceholder(char c)
{
    return c == '0' || c == '#';
}

Pattern parsePattern(std::string_view text)
{
    Pattern pattern;
    // Only '0', '#' and '.' bound the number part; characters outside it become the prefix and
    // suffix. For "$#,###,###,##0.00" the prefix is "$", one integer place is required, grouping
    // is on and decimals is 2.
    const size_t first = text.find_first_of("0#.");
    const size_t last = text.find_last_of("0#.");
    if (first == std::string_view::npos) {
        pattern.prefix = text;
        return pattern;
    }
    pattern.prefix = text.substr(0, first);
    pattern.suffix = text.substr(last + 1);
    bool afterPoint = false;
    bool zeroSeen = false;
    for (size_t at = first; at <= last; ++at) {
        const char c = text[at];
        if (c == '.') {
            afterPoint = true;
        } else if (c == ',') {
            // A comma after the point does not turn grouping on.
            pattern.grouping = !afterPoint || pattern.grouping;
        } else if (isPlaceholder(c)) {
            if (afterPoint) {
                ++pattern.decimals;
            } else {
                // Every place from the first "0" on is always printed.
                zeroSeen = zeroSeen || c == '0';
                if (zeroSeen)
                    ++pattern.minIntegerDigits;
            }
        }
    }
    return pattern;
}

// The size of value, a count of ten-thousandths, as a count of
// 10^-decimals units, ties to even.
unsigned __int128 reduce(Currency value, int decimals)
{
    const auto signedCount = static_cast<__int128>(value.count());
    auto count = static_cast<unsigned __int128>(signedCount < 0 ? -signedCount : signedCount);
    // Four or more decimals need no rounding; the count is only scaled up, so 1.2345 (12345) at 5
    // decimals becomes 123450.
    if (decimals >= 4) {
        for (int k = 4; k < decimals; ++k)
            count *= 10;
        return count;
    }
    // A count of currency fits in 64 bits, where division is an instruction.
    const auto whole = static_cast<std::uint64_t>(count);
    std::uint64_t divisor = 1;
    for (int k = decimals; k < 4; ++k)
        divisor *= 10;
    std::uint64_t quotient = whole / divisor;
    const std::uint64_t remainder = whole % divisor;
    // At 2 decimals, a count of 12350 gives 124 and a count of 12250 gives 122, since ties go to
    // the even quotient.
    if (remainder * 2 > divisor || (remainder * 2 == divisor && (quotient & 1)))
        ++quotient;
    return quotient;
}

// The decimal digits of value, written backwards up to end; returns the
// first digit.
char *digitsBefore(char *end, unsigned __int128 value)
{
    char *first = end;
    // 128-bit division is a library call; most values fit in 64 bits.
    while (value > std::numeric_limits<std::uint64_t>::max()) {
        *--first = static_cast<char>('0' + static_cast<int>(value % 10));
        value /= 10;
    }
    auto rest = static_cast<std::uint64_t>(value);
    // The do-while writes a single '0' for a value of 0.
    do {
        *--first = static_cast<char>('0' + static_cast<int>(rest % 10));
        rest /= 10;
    } while (rest != 0);
    return first;
}

}  // namespace

std::string FormatCurrency(std::string_view patternText, Currency value)
{
    const Pattern pattern = parsePattern(patternText);
    const bool negative = value.count() < 0;
    const unsigned __int128 units = reduce(value, pattern.decimals);

    char buffer[40];
    char *const end = buffer + sizeof buffer;
    const char *first = digitsBefore(end, units);
    const std::string_view digits(first, static_cast<size_t>(end - first));
    const auto decimals = static_cast<size_t>(pattern.decimals);
    // The digits read with zeros in front until one stands before the decimals.
    const size_t padding = digits.size() < decimals + 1 ? decimals + 1 - digits.size() : 0;
    const auto digitAt = [&](size_t at) { return at < padding ? '0' : digits[at - padding]; };
    size_t integerDigits = padding + digits.size() - decimals;
    // A value below one, with decimals and no required integer place, prints with no digit before
    // the point, so "#.00" gives ".50" for 0.5.
    if (integerDigits == 1 && digitAt(0) == '0' && pattern.minIntegerDigits == 0 && decimals > 0)
        integerDigits = 0;
    // Zeros are put in front for required places the value lacks, so "000" with 5 gives "005".
    std::string integerPart(static_cast<size_t>(std::max(0, pattern.minIntegerDigits - int(integerDigits))), '0');
    for (size_t at = padding + digits.size() - decimals - integerDigits; integerDigits > 0; --integerDigits)
        integerPart += digitAt(at++);

    const NumberSeparators separators = numberSeparators();
    std::string text;
    text.reserve(pattern.prefix.size() + integerPart.size() * 4 / 3 + decimals + pattern.suffix.size() + 2);
    // The sign goes before the prefix, and only when the rounded value is not zero, so -0.001 at
    // two decimals shows without '-'.
    if (negative && units != 0)
        text += '-';
    text += pattern.prefix;
    for (size_t at = 0; at < integerPart.size(); ++at) {
        // A separator goes before each place that has a multiple of three places after it, so
        // 1234567 becomes 1,234,567.
        if (pattern.grouping && at > 0 && (integerPart.size() - at) % 3 == 0)
            text += separators.thousands;
        text += integerPart[at];
    }
    if (decimals > 0) {
        text += separators.decimal;
        for (size_t at = padding + digits.size() - decimals; at < padding + digits.size(); ++at)
            text += digitAt(at);
    }
    text += pattern.suffix;
    return text;
}

std::string FormatFloat(std::string_view pattern, long double value)
{
    return FormatCurrency(pattern, Currency::fromReal(value));
}

long double ShownValue(int decimals, long double value)
{
    // reduce rounds the magnitude, so both signs round alike: a count of -25000 at no decimals
    // gives -2.
    const Currency money = Currency::fromReal(value);
    const long double magnitude = static_cast<long double>(reduce(money, decimals)) / PowerOfTen(decimals);
    return money.count() < 0 ? -magnitude : magnitude;
}

std::string FloatToStr(long double value)
{
    if (value == 0.0L)
        return "0";
    // Whole numbers below the exponent form print as their digits.
    if (std::fabs(value) < 1e15L && value == std::truncl(value))
        return std::to_string(static_cast<long long>(value));
    char buffer[64];
    // Fifteen significant digits, as d.dddddddddddddde±x.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    std::string_view text(buffer, result.ptr - buffer);
    const size_t e = text.find('e');
    const bool negative = text.front() == '-';
    std::string digits;
    for (char c : text.substr(0, e))
        if (c >= '0' && c <= '9')
            digits += c;
    int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    // Trailing zeros of the fifteen digits are dropped, so 1.5 keeps the digits "15".
    digits.erase(digits.find_last_not_of('0') + 1);

    const char point = numberSeparators().decimal;
    std::string out = negative ? "-" : "";
    // Exponents of 15 or more, or below -5, use the E form, so 1.5e20 gives "1.5E20" and 0.0000012
    // gives "1.2E-6".
    if (exponent >= 15 || exponent < -5) {
        out += digits[0];
        if (digits.size() > 1) {
            out += point;
            out += digits.substr(1);
        }
        out += 'E';
        out += std::to_string(exponent);
    } else if (exponent < 0) {
        out += '0';
        out += point;
        out += std::string(-exponent - 1, '0');
        out += digits;
    } else {
        // Otherwise the point goes after exponent+1 digits, so 123.45 (exponent 2) splits into
        // "123" and "45".
        if (static_cast<int>(digits.size()) <= exponent + 1) {
            out += digits + std::string(exponent + 1 - digits.size(), '0');
        } else {
            out += digits.substr(0, exponent + 1);
            out += point;
            out += digits.substr(exponent + 1);
        }
    }
    return out;
}
