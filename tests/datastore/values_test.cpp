/*
 * Tests how table fields turn written values into the fixed-width text held in the table file, and
 * how they read that text back. A fixture creates and opens both tables in a temporary working
 * directory. Each parameterised suite inserts a record, writes one value through writeAndPost, and
 * compares the bytes that fileText cuts from the file's last record. The suites cover rounding of
 * reals, refused out-of-range numbers, whole-number ties, text conversions and display formats.
 * Single tests cover currency, dates, blank fields, case-insensitive lookup and the state a write
 * needs.
 */
#include "testsupport.h"

#include "calcutils/numbertext.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Both layouts created and open; a row writes one value into a new record,
// posts it and reads the field's bytes back from the file.
class TableValues : public testing::Test
{
protected:
    // Runs before every test, so each test starts from the same settings and the same freshly
    // created files.
    void SetUp() override
    {
        // The date format and the number separators are set here, not left to whatever an earlier
        // test set. Texts like "01/15/2024" and "1.5" then parse the same way, and dates display
        // as MM/dd/yyyy.
        setShortDateFormat("MM/dd/yyyy", '/');
        numberSeparators() = NumberSeparators{};
        // Each table is created empty in the fresh directory before it is opened, so every record
        // a test reads is one it posted itself.
        amort.createTable(kAmortFieldDefinitions);
        pref.createTable(kPrefFieldDefinitions);
        amort.open();
        pref.open();
    }

    // A name that is not in pref is looked up in amort. An unknown name therefore falls through to
    // amort, whose fieldByName throws.
    TTable &tableOf(const std::string &name) { return pref.findField(name) ? pref : amort; }

    // The text of the field in the last record of its file.
    std::string fileText(const std::string &name)
    {
        TTable &table = tableOf(name);
        // Starts at 1 to skip the one-byte flag at the head of each record. For example, in pref
        // AVG_AMT follows the 10-wide LAST_UPD, so its offset is 1 + 10 = 11 and its width is 14.
        std::size_t offset = 1;
        int width = 0;
        for (TField *f : table.fields()) {
            if (f->name() == name) {
                width = f->width();
                // If no field has the name, width stays 0 and the substring comes back empty.
                break;
            }
            offset += static_cast<std::size_t>(f->width());
        }
        // Each write inserts a new record, so the record just posted is taken to be the last one.
        // Its zero-based index is recordCount() - 1.
        const std::string record =
            recordText(readBytes(table.fileName()), static_cast<std::size_t>(table.recordCount() - 1));
        return record.substr(offset, static_cast<std::size_t>(width));
    }

    // Writes into a new record and posts it; the message of a refused write,
    // empty when the write was taken.
    std::string writeAndPost(const std::string &name, const std::function<void(TField &)> &write)
    {
        TTable &table = tableOf(name);
        // Insert puts the table into a state that accepts writes; without it the write throws (see
        // WritesNeedEditOrInsert).
        table.insert();
        std::string message;
        // Only AppError is caught and returned as text. Any other exception fails the test.
        try {
            write(table.fieldByName(name));
        } catch (const AppError &e) {
            message = e.what();
        }
        // The record is posted even after a refused write. The file then shows what the field
        // kept: its earlier value, or blanks.
        table.post();
        return message;
    }

    // Members are built in declaration order, so the directory exists before either table takes a
    // path from it, and it is destroyed after them.
    TemporaryWorkDir dir;
    TTable amort{dir.file("TEMPAMORT.DBF")};
    TTable pref{dir.file("ZIVORODI.DBF")};
};

struct FloatRow
{
    const char *name;
    const char *field;
    double value;
    // Right-aligned to the field's width with its fixed decimals. For example, 1 in the 12-wide
    // N_FLD1 with 2 decimals becomes "        1.00".
    const char *stored;  // the field's text in the file
};

class FloatWrites : public TableValues, public testing::WithParamInterface<FloatRow>
{
};

// Rounding follows the exact binary value of the double, not its short decimal spelling. Only a
// true half goes away from zero, and a negative that rounds to zero loses its sign.
TEST_P(FloatWrites, StoreFixedPointText)
{
    const FloatRow &row = GetParam();
    // An empty message means the write was taken.
    EXPECT_EQ(writeAndPost(row.field, [&](TField &f) { f.setAsFloat(row.value); }), "");
    EXPECT_EQ(fileText(row.field), row.stored);
}

// The 18-digit expansions beside the rows are those of printf("%.17e").
INSTANTIATE_TEST_SUITE_P(
    Rounding, FloatWrites,
    testing::Values(FloatRow{"largest_amount_fits", "N_FLD2", 999999999.99, "999999999.99"},
                    FloatRow{"smallest_amount_fits", "N_FLD5", -99999999.99, "-99999999.99"},
                    FloatRow{"payment_number_one", "N_FLD1", 1, "        1.00"},
                    // 2.67499999999999982: below the half, so 2.67.
                    FloatRow{"binary_below_half_2_675", "N_FLD3", 2.675, "        2.67"},
                    FloatRow{"negative_binary_below_half", "N_FLD5", -2.675, "       -2.67"},
                    // 1.11499999999999999: 18 digits see it below the half, 15 would not.
                    FloatRow{"eighteen_digits_decide_1_115", "AVG_FEE", 1.115, " 1.11"},
                    // 0.125 is exact: a true half goes away from zero.
                    FloatRow{"exact_half_away_from_zero", "N_FLD4", 0.125, "        0.13"},
                    FloatRow{"negative_exact_half_away_from_zero", "N_FLD4", -0.125, "       -0.13"},
                    // 8.34500000000000064: above the half.
                    FloatRow{"binary_above_half_8_345", "N_FLD2", 8.345, "        8.35"},
                    FloatRow{"tiny_negative_shows_no_sign", "N_FLD5", -0.001, "        0.00"},
                    FloatRow{"whole_amount_half_away", "AVG_AMT", 100000.5, "        100001"},
                    // 12.0005000000000006: above the half at the third decimal.
                    FloatRow{"rate_three_decimals", "AVG_RATE", 12.0005, " 12.001"},
                    // 5.04999999999999982 keeps 5.0.
                    FloatRow{"score_one_decimal", "RESULT", 5.05, " 5.0"}, FloatRow{"score_ten", "RESULT", 10, "10.0"}),
    [](const testing::TestParamInfo<FloatRow> &info) { return std::string(info.param.name); });

// A value and a field whose width or decimals cannot hold it once formatted.
struct RangeRow
{
    const char *name;
    const char *field;
    double value;
};

class OutOfRangeWrites : public TableValues, public testing::WithParamInterface<RangeRow>
{
};

// Writing 1 first shows that a refused write leaves the field at its previous value instead of
// blanking it.
TEST_P(OutOfRangeWrites, AreRefusedAndKeepTheValue)
{
    const RangeRow &row = GetParam();
    const std::string message = writeAndPost(row.field, [&](TField &f) {
        f.setAsFloat(1);
        f.setAsFloat(row.value);
    });
    EXPECT_EQ(message, "Numeric out of range.");
    // Read back after the post, from the table's current record.
    EXPECT_EQ(tableOf(row.field).fieldByName(row.field).asFloat(), 1.0);
    // Parsed with stod because the stored text is padded with leading blanks, such as "
    // 1.00".
    EXPECT_EQ(std::stod(fileText(row.field)), 1.0);
}

INSTANTIATE_TEST_SUITE_P(Widths, OutOfRangeWrites,
                         testing::Values(RangeRow{"one_billion_is_too_wide", "N_FLD1", 1000000000.00},
                                         RangeRow{"minus_hundred_million_is_too_wide", "N_FLD5", -100000000.00},
                                         RangeRow{"weight_ten", "WGT_AMT", 10},
                                         RangeRow{"negative_weight", "WGT_HB", -1},
                                         RangeRow{"term_of_four_digits", "AVG_TERM", 1000},
                                         RangeRow{"score_rounding_up_to_a_hundred", "RESULT", 99.95},
                                         RangeRow{"value_needing_an_exponent", "AVG_AMT", 1e300},
                                         RangeRow{"infinity", "N_FLD2", std::numeric_limits<double>::infinity()},
                                         RangeRow{"not_a_number", "N_FLD2", std::numeric_limits<double>::quiet_NaN()}),
                         [](const testing::TestParamInfo<RangeRow> &info) { return std::string(info.param.name); });

struct WholeRow
{
    const char *name;
    const char *field;
    double value;
    // The whole number the field should hold, both when read and in the file.
    int reads;
};

class WholeNumberWrites : public TableValues, public testing::WithParamInterface<WholeRow>
{
};

TEST_P(WholeNumberWrites, RoundHalvesToEven)
{
    const WholeRow &row = GetParam();
    EXPECT_EQ(writeAndPost(row.field, [&](TField &f) { f.setAsFloat(row.value); }), "");
    // Read from pref directly, because every row here names a pref field.
    EXPECT_EQ(pref.fieldByName(row.field).asInteger(), row.reads);
    EXPECT_EQ(std::stoi(fileText(row.field)), row.reads);
}

INSTANTIATE_TEST_SUITE_P(Ties, WholeNumberWrites,
                         testing::Values(WholeRow{"term_2_5_stores_2", "AVG_TERM", 2.5, 2},
                                         WholeRow{"term_3_5_stores_4", "AVG_TERM", 3.5, 4},
                                         WholeRow{"term_359_5_stores_360", "AVG_TERM", 359.5, 360},
                                         WholeRow{"minus_half_stores_0", "AVG_DTI", -0.5, 0},
                                         WholeRow{"weight_4_4_stores_4", "WGT_AMT", 4.4, 4},
                                         WholeRow{"score_of_three_digits", "AVG_SCORE", 999, 999},
                                         WholeRow{"negative_fills_the_width", "AVG_LTV", -99, -99}),
                         [](const testing::TestParamInfo<WholeRow> &info) { return std::string(info.param.name); });

struct TextRow
{
    const char *name;
    const char *field;
    const char *text;
    // Blanks when the write was refused, since the new record's field was never set.
    const char *stored;   // the field's text in the file
    const char *message;  // empty when the write is taken
};

class TextWrites : public TableValues, public testing::WithParamInterface<TextRow>
{
};

TEST_P(TextWrites, ConvertByTheFieldKind)
{
    const TextRow &row = GetParam();
    // The refusal message is compared word for word.
    EXPECT_EQ(writeAndPost(row.field, [&](TField &f) { f.setAsString(row.text); }), row.message);
    EXPECT_EQ(fileText(row.field), row.stored);
}

INSTANTIATE_TEST_SUITE_P(Conversions, TextWrites,
                         testing::Values(TextRow{"year_text", "C_FLD1", "2024", "2024", ""},
                                         TextRow{"text_cut_to_width", "C_FLD1", "20245", "2024", ""},
                                         TextRow{"text_padded_on_the_right", "LAST_UPD", "1/5/2024", "1/5/2024  ", ""},
                                         TextRow{"fee_text", "AVG_FEE", "1.5", " 1.50", ""},
                                         TextRow{"fee_text_with_blanks", "AVG_FEE", " 2 ", " 2.00", ""},
                                         TextRow{"amount_with_exponent", "AVG_AMT", "1.5E5", "        150000", ""},
                                         TextRow{"term_text", "AVG_TERM", "360", "360", ""},
                                         TextRow{"term_in_hex", "AVG_TERM", "$1F", " 31", ""},
                                         TextRow{"empty_text_clears", "AVG_AMT", "", "              ", ""},
                                         TextRow{"thousands_separator_refused", "AVG_AMT", "12,000", "              ",
                                                 "'12,000' is not a valid floating point value for field 'AVG_AMT'"},
                                         TextRow{"letters_refused", "AVG_RATE", "abc", "       ",
                                                 "'abc' is not a valid floating point value for field 'AVG_RATE'"},
                                         TextRow{"fraction_refused_by_a_whole_number", "AVG_TERM", "2.5", "   ",
                                                 "'2.5' is not a valid integer value for field 'AVG_TERM'"},
                                         TextRow{"too_wide_text_number", "WGT_AMT", "10", " ", "Numeric out of range."},
                                         TextRow{"date_text", "D_FLD1", "01/15/2024", "20240115", ""}),
                         [](const testing::TestParamInfo<TextRow> &info) { return std::string(info.param.name); });

// Currency counts are read as ten-thousandths here: 22244400 / 10000 = 2224.44, and 26750 is
// 2.675.
TEST_F(TableValues, CurrencyIsWrittenAsTheEqualReal)
{
    EXPECT_EQ(writeAndPost("N_FLD2", [](TField &f) { f.setAsCurrency(Currency::fromCount(22244400)); }), "");
    EXPECT_EQ(fileText("N_FLD2"), "     2224.44");
    // 2.675 as currency is exact, but its real is the binary 2.67499999...
    EXPECT_EQ(writeAndPost("N_FLD3", [](TField &f) { f.setAsCurrency(Currency::fromCount(26750)); }), "");
    EXPECT_EQ(fileText("N_FLD3"), "        2.67");
}

TEST_F(TableValues, DateKeepsTheCalendarDayOnly)
{
    const TDateTime day = EncodeDate(2024, 1, 15);
    // The 0.75 is the part of a day after midnight. Only the day reaches the file, as yyyymmdd.
    EXPECT_EQ(writeAndPost("D_FLD1", [&](TField &f) { f.setAsDate(day + 0.75); }), "");
    EXPECT_EQ(fileText("D_FLD1"), "20240115");
    TField &date = amort.fieldByName("D_FLD1");
    // Reads back as the whole day. It is shown in the MM/dd/yyyy format set in SetUp.
    EXPECT_EQ(date.asDate(), day);
    EXPECT_EQ(date.displayText(), "01/15/2024");
    EXPECT_EQ(date.asString(), "01/15/2024");
}

TEST_F(TableValues, BlankFieldsReadAsZero)
{
    // Only LAST_UPD is set, so every field checked below is posted blank.
    pref.insert();
    pref.fieldByName("LAST_UPD").setAsString("01/15/2024");
    pref.post();
    for (const char *name : {"AVG_AMT", "AVG_TERM", "WGT_AMT", "RESULT"}) {
        SCOPED_TRACE(name);
        TField &f = pref.fieldByName(name);
        // A blank field is null, reads as 0 both as a real and as an integer, and shows as empty
        // text.
        EXPECT_TRUE(f.isNull());
        EXPECT_EQ(f.asFloat(), 0.0);
        EXPECT_EQ(f.asInteger(), 0);
        EXPECT_EQ(f.displayText(), "");
    }
    // amort holds no record here; its date field reads as 0.
    EXPECT_EQ(amort.fieldByName("D_FLD1").asDate(), 0.0);
}

struct DisplayRow
{
    const char *name;
    const char *field;
    double value;
    const char *format;
    const char *shown;
};

class DisplayTexts : public TableValues, public testing::WithParamInterface<DisplayRow>
{
};

TEST_P(DisplayTexts, FollowTheFormat)
{
    const DisplayRow &row = GetParam();
    writeAndPost(row.field, [&](TField &f) { f.setAsFloat(row.value); });
    TField &f = tableOf(row.field).fieldByName(row.field);
    // The format is applied after the post and changes only the displayed text. An empty format
    // gives the shortest form, with no trailing zeros, such as 1234.5.
    f.setDisplayFormat(row.format);
    EXPECT_EQ(f.displayText(), row.shown);
}

INSTANTIATE_TEST_SUITE_P(Formats, DisplayTexts,
                         testing::Values(DisplayRow{"rate_with_pattern", "AVG_RATE", 12.5, "##0.000", "12.500"},
                                         DisplayRow{"term_with_pattern", "AVG_TERM", 360, "##0", "360"},
                                         DisplayRow{"amount_with_pattern", "AVG_AMT", 100000, "##0", "100000"},
                                         DisplayRow{"payment_number_general", "N_FLD1", 1, "", "1"},
                                         DisplayRow{"amount_general", "N_FLD2", 1234.5, "", "1234.5"},
                                         DisplayRow{"negative_balance_general", "N_FLD5", -0.25, "", "-0.25"}),
                         [](const testing::TestParamInfo<DisplayRow> &info) { return std::string(info.param.name); });

TEST_F(TableValues, FieldsByNameIgnoreCase)
{
    // Both spellings return the same field object.
    EXPECT_EQ(&pref.fieldByName("avg_amt"), &pref.fieldByName("AVG_AMT"));
    // findField reports a missing name with nullptr, while fieldByName throws AppError with the
    // message shown.
    EXPECT_EQ(pref.findField("Nope"), nullptr);
    EXPECT_EQ(appErrorText([&] { pref.fieldByName("Nope"); }), "Field 'Nope' not found");
}

TEST_F(TableValues, ClosedTableHasNoFields)
{
    // Once the table is closed, no field can be found by either lookup.
    pref.close();
    EXPECT_EQ(pref.findField("AVG_AMT"), nullptr);
    EXPECT_EQ(appErrorText([&] { pref.fieldByName("AVG_AMT"); }), "Field 'AVG_AMT' not found");
}

TEST_F(TableValues, WritesNeedEditOrInsert)
{
    // After open the table is neither inserting nor editing. Writing a field and posting both
    // throw.
    EXPECT_THROW(pref.fieldByName("AVG_AMT").setAsFloat(1), AppError);
    EXPECT_THROW(pref.post(), AppError);
}

}  // namespace
