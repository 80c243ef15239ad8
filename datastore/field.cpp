/*
 * Converts between the fixed-width text a DBF field keeps in its table's current record and the
 * values callers read and write. Reads slice the record bytes the table exposes at the field's
 * offset, or blanks when the field is not part of the current opening, and parse them by kind.
 * Writes format a value to the field's width and hand it to the table, which checks the table
 * state and copies it in. Setters route through one another: a text field stores every value as
 * its string form, a numeric field stores dates as their serial number, and the integer setter
 * goes through the float one.
 */
#include "field.h"

#include "numerictext.h"
#include "table.h"

#include "calcutils/errors.h"
#include "calcutils/numbertext.h"
#include "calcutils/patternformat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

namespace {

// Trims blanks only, not other whitespace; an all-blank field trims to empty, which isNull and
// storedNumber treat as no value.
std::string_view trimBlanks(std::string_view text)
{
    const std::size_t begin = text.find_first_not_of(' ');
    if (begin == std::string_view::npos)
        return {};
    return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

[[noreturn]] void outOfRange()
{
    throw AppError("Numeric out of range.");
}

int checkedInt(double value)
{
    // The negated range test also refuses NaN, since every comparison with NaN is false.
    // 2147483647.4 rounds to 2147483647 and fits; 2147483648.0 is refused.
    const double rounded = std::nearbyint(value);
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0))
        outOfRange();
    return static_cast<int>(rounded);
}

}  // namespace

TField::TField(TTable &table, FieldDef def, int offset)
    : m_table(table)
    , m_def(std::move(def))
    , m_kind(fieldKind(m_def))
    , m_offset(offset)
{
}

const std::string &TField::name() const
{
    return m_def.name;
}

FieldKind TField::kind() const
{
    return m_kind;
}

int TField::width() const
{
    return m_def.width;
}

int TField::decimals() const
{
    return m_def.decimals;
}

std::string_view TField::stored() const
{
    // One shared run of 255 blanks covers the widest field a one-byte width allows, so a detached
    // field reads blank without allocating.
    static const std::string blanks(255, ' ');
    const auto width = static_cast<std::size_t>(m_def.width);
    if (!m_inRecord)
        return std::string_view(blanks).substr(0, width);
    // A view into the table's record string, valid only until the table replaces or rewrites that
    // record.
    return m_table.recordBytes().substr(static_cast<std::size_t>(m_offset), width);
}

void TField::store(std::string_view text)
{
    m_table.writeRecordBytes(*this, text);
}

bool TField::isNull() const
{
    return trimBlanks(stored()).empty();
}

double TField::storedNumber() const
{
    const std::string_view text = trimBlanks(stored());
    if (text.empty())
        return 0;
    double value = 0;
    // The whole trimmed text must parse, so trailing letters are refused; "inf" and "nan" parse
    // but fail the finiteness test.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        throw AppError(formatMessage("'%s' is not a valid number in field '%s'", std::string(text), m_def.name));
    return value;
}

void TField::storeNumber(double value)
{
    // Small-int fields round to a whole number; the others get fixed-point text with the field's
    // decimals, so 3.14159 in a field with 2 decimals becomes "3.14".
    const std::optional<std::string> text =
        m_kind == FieldKind::SmallInt ? wholeNumberText(value) : fixedPointText(value, m_def.decimals);
    if (!text)
        outOfRange();
    storeRightAligned(*text);
}

void TField::storeRightAligned(std::string_view text)
{
    // 12345.67 needs 8 characters, so a field of width 7 refuses it as out of range rather than
    // storing a cut-off value.
    const std::optional<std::string> aligned = rightAligned(text, m_def.width);
    if (!aligned)
        outOfRange();
    store(*aligned);
}

std::string TField::asString() const
{
    switch (m_kind) {
    case FieldKind::Text: {
        const std::string_view text = stored();
        // Only trailing blanks are cut; leading blanks stay part of the text.
        const std::size_t end = text.find_last_not_of(' ');
        return std::string(end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1));
    }
    case FieldKind::Date:
        return isNull() ? std::string() : DateToStr(asDate());
    case FieldKind::SmallInt:
        return isNull() ? std::string() : std::to_string(asInteger());
    case FieldKind::Float:
        break;
    }
    // Float fields fall out of the switch to here; a blank number gives an empty string, not "0".
    return isNull() ? std::string() : FloatToStr(asFloat());
}

double TField::asFloat() const
{
    switch (m_kind) {
    case FieldKind::Text:
        return StrToFloat(asString());
    case FieldKind::Date:
        // A date field read as a number gives its date serial.
        return asDate();
    default:
        return storedNumber();
    }
}

int TField::asInteger() const
{
    if (m_kind == FieldKind::Text)
        return StrToInt(asString());
    // Numeric and date values round to the nearest integer and fail when out of int range; text
    // fields parse their text through StrToInt instead.
    return checkedInt(asFloat());
}

TDateTime TField::asDate() const
{
    switch (m_kind) {
    case FieldKind::Text:
        return isNull() ? 0 : StrToDate(asString());
    case FieldKind::Date:
        break;
    default:
        return storedNumber();
    }
    // Date fields hold eight digits, year, month and day, parsed as fixed slices of 4, 2 and 2
    // characters.
    const std::string_view text = stored();
    if (isNull())
        return 0;
    int parts[3] = {0, 0, 0};
    const int lengths[3] = {4, 2, 2};
    std::size_t pos = 0;
    bool ok = true;
    for (int i = 0; i < 3 && ok; ++i) {
        const char *begin = text.data() + pos;
        // Each slice must parse completely, so a blank or letter among the eight characters makes
        // the date invalid instead of yielding a shorter number.
        const auto [end, ec] = std::from_chars(begin, begin + lengths[i], parts[i]);
        ok = ec == std::errc() && end == begin + lengths[i];
        pos += static_cast<std::size_t>(lengths[i]);
    }
    TDateTime date = 0;
    if (!ok || !TryEncodeDate(parts[0], parts[1], parts[2], date))
        throw AppError(formatMessage("'%s' is not a valid date in field '%s'", std::string(text), m_def.name));
    return date;
}

std::string TField::displayText() const
{
    // The display format applies only to non-blank numeric fields.
    if (m_kind == FieldKind::Text || m_kind == FieldKind::Date || isNull())
        return asString();
    if (!m_displayFormat.empty())
        return FormatFloat(m_displayFormat, asFloat());
    return asString();
}

void TField::setAsString(std::string_view text)
{
    if (m_kind == FieldKind::Text) {
        // Text is cut to the width and padded with blanks, so an over-long string is stored
        // shortened rather than refused.
        const std::string_view cut = text.substr(0, static_cast<std::size_t>(m_def.width));
        store(std::string(cut) + std::string(static_cast<std::size_t>(m_def.width) - cut.size(), ' '));
        return;
    }
    // For non-text fields an empty string clears the field to blanks instead of failing
    // conversion.
    if (text.empty()) {
        clear();
        return;
    }
    switch (m_kind) {
    case FieldKind::Date:
        setAsDate(StrToDate(text));
        return;
    case FieldKind::SmallInt: {
        int value = 0;
        if (!TryStrToInt(text, value))
            throw AppError(
                formatMessage("'%s' is not a valid integer value for field '%s'", std::string(text), m_def.name));
        setAsInteger(value);
        return;
    }
    default: {
        double value = 0;
        if (!TryStrToFloat(text, value))
            throw AppError(formatMessage("'%s' is not a valid floating point value for field '%s'", std::string(text),
                                         m_def.name));
        setAsFloat(value);
        return;
    }
    }
}

void TField::setAsFloat(double value)
{
    switch (m_kind) {
    case FieldKind::Text:
        setAsString(FloatToStr(value));
        return;
    case FieldKind::Date:
        setAsDate(value);
        return;
    default:
        storeNumber(value);
    }
}

void TField::setAsInteger(int value)
{
    if (m_kind == FieldKind::Text)
        setAsString(std::to_string(value));
    else
        setAsFloat(value);
}

void TField::setAsCurrency(Currency value)
{
    // Schedule amounts are whole cents: their text needs no binary rounding.
    if (m_kind == FieldKind::Float) {
        // exactCurrencyText refuses counts with more precision than the decimals hold, or too
        // large; those fall through to the real conversion below.
        if (const std::optional<std::string> text = exactCurrencyText(value.count(), m_def.decimals)) {
            storeRightAligned(*text);
            return;
        }
    }
    setAsFloat(static_cast<double>(value.toReal()));
}

void TField::setAsDate(TDateTime value)
{
    switch (m_kind) {
    case FieldKind::Text:
        setAsString(DateToStr(value));
        return;
    case FieldKind::Date:
        break;
    default:
        storeNumber(value);
        return;
    }
    // NaN and infinity have no calendar date, so they are refused before DecodeDate.
    if (!std::isfinite(value))
        throw AppError(formatMessage("Invalid date for field '%s'", m_def.name));
    // Only the calendar day is kept; a time of day is dropped.
    const DateParts parts = DecodeDate(std::floor(value));
    char text[16];
    if (parts.year >= 0 && parts.year <= 9999) {
        // Written out by hand: this runs for every schedule row.
        const std::string year = fourDigitYear(parts.year);
        // Month and day are each split into two digits, so month 3 is written "03".
        const int digits[] = {parts.month / 10, parts.month % 10, parts.day / 10, parts.day % 10};
        std::copy(year.begin(), year.end(), text);
        for (int i = 0; i < 4; ++i)
            text[4 + i] = static_cast<char>('0' + digits[i]);
    } else {
        // Years outside 0 to 9999 go through snprintf with the same zero-padded shape.
        std::snprintf(text, sizeof text, "%04d%02d%02d", parts.year, parts.month, parts.day);
    }
    // Eight characters go to store, which copies them in at the field's offset.
    store(std::string_view(text, 8));
}

void TField::clear()
{
    store(std::string(static_cast<std::size_t>(m_def.width), ' '));
}

void TField::setDisplayFormat(std::string pattern)
{
    m_displayFormat = std::move(pattern);
    // Observers are told so bound controls redraw with the new format, even though no record byte
    // changed.
    m_table.notifyRecordChanged();
}

const std::string &TField::displayFormat() const
{
    return m_displayFormat;
}
