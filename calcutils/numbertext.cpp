/*
 * Reads and writes number text using the regional separators held in one static record. Floats are
 * parsed by parseDecimalText into a sign, significant digits and a power of ten, then rebuilt as a
 * canonical text for from_chars, so the regional separator never reaches the standard parser.
 * Integers take decimal or hexadecimal forms. StrToFloat and StrToInt wrap the Try forms and throw
 * ConvertError naming the text.
 */
#include "numbertext.h"

#include "errors.h"

#include <charconv>
#include <cstdint>

NumberSeparators &numberSeparators()
{
    // The function-local static is created on first use and shared by every caller, so a change
    // made through it affects all reading and writing.
    static NumberSeparators separators;
    return separators;
}

std::string regionalNumberText(std::string_view text)
{
    std::string regional(text);
    for (char &c : regional) {
        // Only '.' is rewritten; any ',' in the text is left as it is.
        if (c == '.')
            c = numberSeparators().decimal;
    }
    return regional;
}

static bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// What tryRead reads text as; a ConvertError of message when it refuses.
template<typename Number>
static Number readOrThrow(std::string_view text, bool (*tryRead)(std::string_view, Number &), const char *message)
{
    Number value = 0;
    if (!tryRead(text, value))
        throw ConvertError(formatMessage(message, std::string(text)));
    return value;
}

bool parseDecimalText(std::string_view text, DecimalText &out)
{
    const char separator = numberSeparators().decimal;
    size_t at = 0;
    auto skipBlanks = [&] {
        // Only spaces are skipped, not tabs, so a tab around a number makes it unreadable.
        while (at < text.size() && text[at] == ' ')
            ++at;
    };
    skipBlanks();
    out = DecimalText();
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        out.negative = text[at++] == '-';

    std::string digits;
    int pointShift = 0;
    bool anyDigit = false;
    bool seenSeparator = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (isDigit(c)) {
            anyDigit = true;
            digits += c;
            // Each digit after the separator lowers the power of ten by one, so "12.50" gives the
            // digits 1250 and a shift of -2.
            if (seenSeparator)
                --pointShift;
        } else if (c == separator && !seenSeparator) {
            seenSeparator = true;
        } else {
            break;
        }
    }
    // An empty text, a lone sign or a lone separator is refused.
    if (!anyDigit)
        return false;

    long long exponent = 0;
    if (at < text.size() && (text[at] == 'E' || text[at] == 'e')) {
        ++at;
        bool negativeExponent = false;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            negativeExponent = text[at++] == '-';
        if (at >= text.size() || !isDigit(text[at]))
            return false;
        for (; at < text.size() && isDigit(text[at]); ++at) {
            // Far beyond any real's range: the value is zero or out of range anyway.
            if (exponent < 100000)
                exponent = exponent * 10 + (text[at] - '0');
        }
        if (negativeExponent)
            exponent = -exponent;
    }
    skipBlanks();
    if (at != text.size())
        return false;

    const size_t firstNonZero = digits.find_first_not_of('0');
    // An all-zero mantissa reads as zero with any exponent, and its digits are cleared.
    if (firstNonZero == std::string::npos) {
        out.digits.clear();
        out.exponent = 0;
        return true;
    }
    digits.erase(0, firstNonZero);
    const size_t lastNonZero = digits.find_last_not_of('0');
    // Trailing zeros move into the exponent: 1250 with a shift of -2 becomes 125 with exponent -1.
    pointShift += static_cast<int>(digits.size() - 1 - lastNonZero);
    digits.erase(lastNonZero + 1);
    out.digits = std::move(digits);
    out.exponent = static_cast<int>(exponent + pointShift);
    return true;
}

bool TryStrToFloat(std::string_view text, double &value)
{
    DecimalText parts;
    if (!parseDecimalText(text, parts))
        return false;
    if (parts.digits.empty()) {
        value = parts.negative ? -0.0 : 0.0;
        return true;
    }
    const int magnitude = parts.exponent + static_cast<int>(parts.digits.size());
    // magnitude is the count of digits before the point. Far below the double range the value is a
    // signed zero; far above it, the text is refused.
    if (magnitude < -400) {
        value = parts.negative ? -0.0 : 0.0;
        return true;
    }
    if (magnitude > 400)
        return false;
    // The canonical text holds only digits, 'e' and the exponent, which from_chars reads the same
    // in every region.
    const std::string canonical = parts.digits + 'e' + std::to_string(parts.exponent);
    double magnitudeValue = 0.0;
    const auto [end, error] = std::from_chars(canonical.data(), canonical.data() + canonical.size(), magnitudeValue);
    // Underflow gives 0, and overflow is refused.
    if (error == std::errc::result_out_of_range) {
        if (magnitude > 0)
            return false;
        magnitudeValue = 0.0;
    } else if (error != std::errc() || end != canonical.data() + canonical.size()) {
        return false;
    }
    value = parts.negative ? -magnitudeValue : magnitudeValue;
    return true;
}

double StrToFloat(std::string_view text)
{
    return readOrThrow(text, TryStrToFloat, "'%s' is not a valid floating point value");
}

bool TryStrToInt(std::string_view text, int &value)
{
    size_t at = 0;
    while (at < text.size() && text[at] == ' ')
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';

    int base = 10;
    // "$1F", "x1F" and "0x1F" all read as 31.
    if (at < text.size() && text[at] == '$') {
        base = 16;
        ++at;
    } else if (at < text.size() && (text[at] == 'x' || text[at] == 'X')) {
        base = 16;
        ++at;
    } else if (at + 1 < text.size() && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X')) {
        base = 16;
        at += 2;
    }
    if (at >= text.size())
        return false;

    std::uint64_t magnitude = 0;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        int digit;
        if (isDigit(c))
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        magnitude = magnitude * base + digit;
        // The 32-bit check after each digit keeps a long digit string from overflowing the 64-bit
        // accumulator.
        if (magnitude > 0xFFFFFFFFull)
            return false;
    }
    if (base == 10) {
        // Decimal input allows down to -2147483648 but at most 2147483647.
        const std::uint64_t limit = negative ? 2147483648ull : 2147483647ull;
        if (magnitude > limit)
            return false;
        value = negative ? static_cast<int>(-static_cast<long long>(magnitude)) : static_cast<int>(magnitude);
    } else {
        // Hexadecimal covers the whole 32-bit pattern, so $FFFFFFFF is -1.
        const auto bits = static_cast<std::uint32_t>(magnitude);
        // A negative hexadecimal value is the two's complement of its pattern, so -$1 is -1 and
        // -$80000000 stays the lowest int.
        const auto pattern = static_cast<std::int32_t>(negative ? 0u - bits : bits);
        value = pattern;
    }
    return true;
}

int StrToInt(std::string_view text)
{
    return readOrThrow(text, TryStrToInt, "'%s' is not a valid integer value");
}

std::string_view Trim(std::string_view text)
{
    size_t begin = 0;
    size_t end = text.size();
    // Every byte up to a space counts as blank, control characters included; the unsigned cast
    // keeps bytes above 127.
    while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ')
        ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ')
        --end;
    return text.substr(begin, end - begin);
}
