#pragma once

#include "calcutils/currency.h"
#include "calcutils/dates.h"
#include "datastore/fielddefs.h"

#include <string>
#include <string_view>

class TTable;

// A field of a table's current record. It lives as long as its table; while
// the table is closed, or open on a file without this field, it reads blank.
class TField
{
public:
    const std::string &name() const;
    FieldKind kind() const;
    int width() const;
    int decimals() const;

    bool isNull() const;           // all blanks
    std::string asString() const;  // text fields: the text without padding
    double asFloat() const;        // numeric: the stored number, 0 when blank
    int asInteger() const;
    TDateTime asDate() const;
    // The value as a bound control shows it: the display format for numbers
    // (general format without one), the short date format for dates.
    std::string displayText() const;

    // Writes go to the record being inserted or edited; "Numeric out of
    // range." and the conversion messages leave the field unchanged.
    void setAsString(std::string_view text);
    void setAsFloat(double value);
    void setAsInteger(int value);
    void setAsCurrency(Currency value);
    void setAsDate(TDateTime value);
    void clear();

    // Each opening of the table starts without one.
    void setDisplayFormat(std::string pattern);
    const std::string &displayFormat() const;

private:
    friend class TTable;
    TField(TTable &table, FieldDef def, int offset);

    std::string_view stored() const;
    void store(std::string_view text);
    void storeNumber(double value);
    void storeRightAligned(std::string_view text);  // "Numeric out of range." when wider than the field
    double storedNumber() const;

    TTable &m_table;
    FieldDef m_def;
    FieldKind m_kind;
    int m_offset;
    bool m_inRecord = false;  // part of the table's current opening
    std::string m_displayFormat;
};
