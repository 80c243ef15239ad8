/*
 * Builds the text a numeric field stores: fixed-point text for floats, digit-by-digit text for
 * currency counts, and whole-number text for small integers. It also provides right alignment and
 * four-digit years. Each formatter returns nothing when its value has no text within its limits,
 * and the field turns that into an out-of-range error.
 */
#include "numerictext.h"

#include <charconv>
#include <cmath>

namespace {

// Seventeen significant digits pin down any double, so 18 digits leave the decimal expansion
// rounded only past that point.
constexpr int kSignificantDigits = 18;

// Adds one to a string of decimal digits.
void incrementDigits(std::string &digits)
{
    // Carries through trailing nines: "1299" becomes "1300", and "999" grows to "1000".
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

}  // namespace

std::optional<std::string> fixedPointText(double value, int decimals)
{
    if (!std::isfinite(value))
        return std::nullopt;
    std::string scaled;  // |value| * 10^decimals, rounded, as digits
    if (value != 0) {
        char buffer[64];
        // Scientific form with 17 digits after the point gives exactly 18 significant digits, so
        // the significand holds 18 digits once the point is removed.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                          std::chars_format::scientific, kSignificantDigits - 1);
        const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
        const std::size_t e = text.find('e');
        std::string significand(1, text[0]);
        // Index 1 holds the point, which is skipped.
        significand.append(text.substr(2, e - 2));
        int exponent = 0;
        const char *expBegin = text.data() + e + 1;
        const bool negativeExponent = *expBegin == '-';
        if (*expBegin == '-' || *expBegin == '+')
            ++expBegin;
        std::from_chars(expBegin, text.data() + text.size(), exponent);
        if (negativeExponent)
            exponent = -exponent;
        // An exponent of 18 or more means 10^18 or beyond, which gets no text here.
        if (exponent >= kSignificantDigits)
            return std::nullopt;

        // keep is the number of leading significand digits that survive rounding at the last
        // decimal. For 1.25 with 1 decimal the exponent is 0 and keep is 2: the digits "12" are
        // followed by 5, so they round up to "13", which is printed as 1.3.
        const int keep = exponent + 1 + decimals;
        // When more digits are wanted than the expansion holds, the rest are zeros: 1e17 with 2
        // decimals has keep 20, the 18 digits and two zeros.
        if (keep >= kSignificantDigits) {
            scaled = significand + std::string(static_cast<std::size_t>(keep - kSignificantDigits), '0');
        } else if (keep >= 0) {
            scaled = significand.substr(0, static_cast<std::size_t>(keep));
            if (significand[static_cast<std::size_t>(keep)] >= '5')
                incrementDigits(scaled);
        }
    }
    // Leading zeros are dropped so that a zero result is empty and takes no sign.
    const std::size_t firstNonZero = scaled.find_first_not_of('0');
    scaled = firstNonZero == std::string::npos ? std::string() : scaled.substr(firstNonZero);
    const bool negative = value < 0 && !scaled.empty();
    // Pads to at least one digit before the point: scaled "5" with 2 decimals becomes "005", which
    // is printed as 0.05.
    if (scaled.size() < static_cast<std::size_t>(decimals) + 1)
        scaled.insert(0, static_cast<std::size_t>(decimals) + 1 - scaled.size(), '0');

    std::string out = negative ? "-" : "";
    out.append(scaled, 0, scaled.size() - static_cast<std::size_t>(decimals));
    if (decimals > 0) {
        out += '.';
        out.append(scaled, scaled.size() - static_cast<std::size_t>(decimals));
    }
    return out;
}

// Below 10^13 units of the last decimal, the real equal to the count and its
// 18 significant digits lie within two thousandths of a unit of it, so
// rounding them at the last decimal lands on the count again.
std::optional<std::string> exactCurrencyText(std::int64_t count, int decimals)
{
    // Counts are in ten-thousandths, so more than 4 decimals would need digits the count does not
    // have.
    if (decimals < 0 || decimals > 4)
        return std::nullopt;
    std::int64_t unit = 1;
    // unit is the number of ten-thousandths in one unit of the last decimal, 100 for 2 decimals: a
    // count of 123400 gives scaled 1234, while 123456 leaves a remainder and is refused.
    for (int i = decimals; i < 4; ++i)
        unit *= 10;
    if (count % unit != 0)
        return std::nullopt;
    const std::int64_t scaled = count / unit;
    constexpr std::int64_t kLimit = 10'000'000'000'000;
    if (scaled <= -kLimit || scaled >= kLimit)
        return std::nullopt;

    // Built from the right, in place: this runs for every amount of every
    // schedule row.
    char text[24];
    char *begin = text + sizeof text;
    int n = 0;
    // Writes right to left until the value is used up and at least decimals+1 digits are written,
    // putting the point in once the decimals are done: scaled 5 with 2 decimals gives "0.05".
    for (std::int64_t rest = scaled < 0 ? -scaled : scaled; rest != 0 || n <= decimals; rest /= 10) {
        if (n++ == decimals && decimals > 0)
            *--begin = '.';
        *--begin = static_cast<char>('0' + rest % 10);
    }
    if (scaled < 0)
        *--begin = '-';
    return std::string(begin, text + sizeof text);
}

std::optional<std::string> wholeNumberText(double value)
{
    if (!std::isfinite(value) || std::fabs(value) >= 1e9)
        return std::nullopt;
    // nearbyint rounds in the current rounding mode, halves to even by default: 2.5 gives 2 and
    // 3.5 gives 4.
    return std::to_string(static_cast<long long>(std::nearbyint(value)));
}

std::optional<std::string> rightAligned(std::string_view text, int width)
{
    const auto size = static_cast<std::size_t>(width);
    if (text.size() > size)
        return std::nullopt;
    // Blanks go on the left, so "3.14" in width 6 becomes two blanks followed by the text.
    std::string out(size - text.size(), ' ');
    out += text;
    return out;
}

std::string fourDigitYear(int year)
{
    if (year < 0 || year > 9999)
        return std::to_string(year);
    // Zero-padded by hand, so 999 becomes "0999".
    return {static_cast<char>('0' + year / 1000), static_cast<char>('0' + year / 100 % 10),
            static_cast<char>('0' + year / 10 % 10), static_cast<char>('0' + year % 10)};
}
