/*
 * Tests how field-definition text is parsed into field definitions and how a record layout is
 * derived from it. Each entry has the form "name, type, width[, decimals];" and ends with a
 * semicolon. A parameterized suite runs each expected table's definitions through
 * parseFieldDefinitions and then dbf::layoutFor. It compares every field's name, type, width,
 * decimals, offset and kind, and then the record length. A second parameterized suite gives
 * malformed texts and expects each one to throw AppError.
 */
#include "testsupport.h"

#include "datastore/dbfformat.h"

#include "calcutils/errors.h"

#include <gtest/gtest.h>

namespace {

TEST(FieldDefinitions, AmortTextIsTheDocumentedOne)
{
    // The text is compared character for character, so the padding blanks between items are part
    // of what is pinned down.
    EXPECT_STREQ(kAmortFieldDefinitions,
                 "C_FLD1  , Char       ,   4       ;D_FLD1  , Date                   ;N_FLD1  , Numeric    ,  12  ,  2 "
                 ";N_FLD2  , Numeric    ,  12  ,  2 ;N_FLD3  , Numeric    ,  12  ,  2 ;N_FLD4  , Numeric    ,  12  ,  "
                 "2 ;N_FLD5  , Numeric    ,  12  ,  2 ;");
}

class TableLayouts : public testing::TestWithParam<const ExpectedTable *>
{
};

TEST_P(TableLayouts, FollowTheDefinitionText)
{
    const ExpectedTable &expected = *GetParam();
    // The layout is built only from the parsed text, so any offset or length mismatch comes from
    // the parser or from layoutFor, never from a stored file.
    const dbf::Layout layout = dbf::layoutFor(parseFieldDefinitions(expected.definitions));
    // Checked before the loop so that indexing layout.fields and layout.offsets by the expected
    // count cannot run past their end.
    ASSERT_EQ(layout.fields.size(), expected.fields.size());
    for (std::size_t i = 0; i < expected.fields.size(); ++i) {
        const ExpectedField &field = expected.fields[i];
        // Tags every failure inside this iteration with the field's name.
        SCOPED_TRACE(field.name);
        EXPECT_EQ(layout.fields[i].name, field.name);
        EXPECT_EQ(layout.fields[i].type, field.type);
        EXPECT_EQ(layout.fields[i].width, field.width);
        EXPECT_EQ(layout.fields[i].decimals, field.decimals);
        EXPECT_EQ(layout.offsets[i], field.offset);
        EXPECT_EQ(fieldKind(layout.fields[i]), field.kind);
    }
    EXPECT_EQ(layout.recordLength, expected.recordLength);
}

// Each instantiation takes its test name from ExpectedTable::name.
INSTANTIATE_TEST_SUITE_P(Tables, TableLayouts, testing::Values(&kAmortTable, &kPrefTable),
                         [](const testing::TestParamInfo<const ExpectedTable *> &info) {
                             return std::string(info.param->name);
                         });

TEST(FieldDefinitions, BlanksCaseAndKindsOfNumeric)
{
    // Covers leading blanks, lowercase names and types, blanks around commas and after the last
    // item, and a Date entry with no width.
    const auto defs = parseFieldDefinitions("  amt,numeric,5,0;big , NUMERIC , 4 , 1 ; d,date;");
    ASSERT_EQ(defs.size(), 3u);
    EXPECT_EQ(defs[0].name, "AMT");
    EXPECT_EQ(fieldKind(defs[0]), FieldKind::Float);  // width 5 is past the small whole numbers
    EXPECT_EQ(fieldKind(defs[1]), FieldKind::Float);  // decimals make it a float
    EXPECT_EQ(defs[2].type, 'D');
    // A Date entry takes no width in the text, yet the parser still gives it a width of 8.
    EXPECT_EQ(defs[2].width, 8);
}

struct BadDefinition
{
    const char *name;
    const char *text;
};

class BadFieldDefinitions : public testing::TestWithParam<BadDefinition>
{
};

TEST_P(BadFieldDefinitions, AreRefused)
{
    // Every malformed text must be refused with AppError, not with some other exception and not by
    // returning definitions.
    EXPECT_THROW(parseFieldDefinitions(GetParam().text), AppError);
}

// Each case breaks exactly one grammar rule. In duplicate_name the second entry is "a", so the
// check has to ignore case, because names are stored uppercased.
INSTANTIATE_TEST_SUITE_P(
    Grammar, BadFieldDefinitions,
    testing::Values(
        BadDefinition{"empty_text", ""}, BadDefinition{"entry_without_semicolon", "A, Char, 4"},
        BadDefinition{"unknown_type", "A, Memo, 4;"}, BadDefinition{"date_with_width", "D, Date, 8;"},
        BadDefinition{"char_without_width", "A, Char;"}, BadDefinition{"numeric_without_decimals", "N, Numeric, 12;"},
        BadDefinition{"name_longer_than_ten", "ABCDEFGHIJK, Char, 4;"},
        BadDefinition{"name_with_a_blank", "A B, Char, 4;"},
        BadDefinition{"name_starting_with_a_digit", "1A, Char, 4;"},
        BadDefinition{"decimals_leave_no_room_for_the_point", "N, Numeric, 3, 2;"},
        BadDefinition{"numeric_wider_than_twenty", "N, Numeric, 21, 2;"},
        BadDefinition{"char_of_width_zero", "A, Char, 0;"}, BadDefinition{"width_not_a_number", "A, Char, four;"},
        BadDefinition{"duplicate_name", "A, Char, 4; a, Date;"}, BadDefinition{"extra_item", "A, Char, 4, 1;"},
        BadDefinition{"text_after_the_last_entry", "A, Char, 4; B"}),
    [](const testing::TestParamInfo<BadDefinition> &info) { return std::string(info.param.name); });

}  // namespace
