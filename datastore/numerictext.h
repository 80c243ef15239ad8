#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The text a numeric field stores for a number. Nothing where the number has
// no text the field can hold; the field then refuses it as out of range.

// The value as fixed-point text with the given decimals, rounded with halves
// away from zero on its decimal expansion to 18 significant digits, so that a
// binary value just below a half (2.675) rounds the way its decimal reads. A
// value that rounds to zero has no sign. Nothing when the value has no such
// text without an exponent (not finite, or 10^18 and beyond).
std::optional<std::string> fixedPointText(double value, int decimals);

// The fixed-point text of a currency count (ten-thousandths) that the
// decimals hold exactly, built from the count's digits: the text
// fixedPointText gives for the equal real. Nothing for a count with more
// decimals, or of 10^13 units of the last decimal or more in magnitude, which
// go by their real value.
std::optional<std::string> exactCurrencyText(std::int64_t count, int decimals);

// The value rounded to a whole number, halves to the even neighbour. Nothing
// when it is not finite or 10^9 or more in magnitude.
std::optional<std::string> wholeNumberText(double value);

// The text right-aligned in a field of the width; nothing when it is wider.
std::optional<std::string> rightAligned(std::string_view text, int width);

// A year from 0 to 9999 as four digits ("2024", "0999"), as a date field
// and the schedule's year field store it; another year as its plain digits.
std::string fourDigitYear(int year);
