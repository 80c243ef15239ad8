/*
 * Checks that opening a damaged table file fails with DamagedTable and a message naming the file
 * and what is wrong. Such a failure must leave the table closed with no fields, write nothing, and
 * leave the file's bytes unchanged. Each case damages a good two-record schedule file from
 * goodFile before writing it as TEMPAMORT.DBF. Two more tests show that bad text inside a numeric
 * or date field does not stop the open, but throws AppError when that field is read.
 */
#include "testsupport.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

struct BadFile
{
    const char *name;
    std::function<void(std::vector<unsigned char> &)> damage;
    // What the message says is wrong, after the file's name.
    const char *reason;
};

// A TEMPAMORT file of two records: header 257 bytes, records of 73.
std::vector<unsigned char> goodFile(const TemporaryWorkDir &dir)
{
    // The header is 32 bytes plus seven 32-byte field descriptors plus the terminator, which gives
    // 257. A record is one deletion byte plus 4, 8 and five times 12 bytes of fields, which gives
    // 73.
    TTable table(dir.file("GOOD.DBF"));
    writeAmortTable(table, {{2024, 1, 15, {1, 100, 10, 90, 910}}, {2024, 2, 15, {2, 100, 9, 91, 819}}});
    return readBytes(table.fileName());
}

// Writes the low size bytes of value, least significant first. For example, setLe(b, 10, 72, 2)
// stores 0x48, 0x00 in bytes 10 and 11.
void setLe(std::vector<unsigned char> &bytes, std::size_t offset, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[offset + static_cast<std::size_t>(i)] = static_cast<unsigned char>(value >> (8 * i));
}

class BadFiles : public testing::TestWithParam<BadFile>
{
};

TEST_P(BadFiles, AreRefusedWithoutWriting)
{
    TemporaryWorkDir dir;
    std::vector<unsigned char> bytes = goodFile(dir);
    GetParam().damage(bytes);
    const std::string path = dir.file("TEMPAMORT.DBF");
    writeBytes(path, bytes);

    FailingWrites counting;
    TTable table(path, counting.hooks());
    try {
        table.open();
        FAIL() << "opened";
    } catch (const DamagedTable &e) {
        // The message is the path, then ": not a valid table (", the reason and ")".
        EXPECT_EQ(std::string(e.what()), path + ": not a valid table (" + GetParam().reason + ")");
    }
    EXPECT_FALSE(table.active());
    EXPECT_EQ(table.fields().size(), 0u);
    EXPECT_EQ(counting.writes, 0);
    // The file must be byte-for-byte what was written, so a refused open leaves no trace.
    EXPECT_EQ(readBytes(path), bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, BadFiles,
    testing::Values(
        BadFile{"empty_file", [](auto &b) { b.clear(); }, "file too short for a table header"},
        BadFile{"text_file",
                [](auto &b) {
                    const std::string text = "This is not a table, only a few words of text in a file.\n";
                    b.assign(text.begin(), text.end());
                },
                "header longer than the file"},
        BadFile{"memo_table_version", [](auto &b) { b[0] = 0x83; }, "unsupported DBF version"},
        BadFile{"truncated_in_the_first_header_bytes", [](auto &b) { b.resize(20); },
                "file too short for a table header"},
        BadFile{"truncated_in_the_descriptors", [](auto &b) { b.resize(100); }, "header longer than the file"},
        BadFile{"truncated_in_the_records", [](auto &b) { b.resize(257 + 73 + 10); },
                "file shorter than its record count says"},
        BadFile{"record_length_disagrees_with_the_fields", [](auto &b) { setLe(b, 10, 72, 2); },
                "record length disagrees with its fields"},
        BadFile{"header_longer_than_the_file", [](auto &b) { setLe(b, 8, 0xFFFF, 2); }, "header longer than the file"},
        BadFile{"header_length_too_small", [](auto &b) { setLe(b, 8, 20, 2); }, "wrong header length"},
        BadFile{"header_length_cuts_a_descriptor", [](auto &b) { setLe(b, 8, 257 - 40, 2); },
                "field descriptors not terminated"},
        BadFile{"absurd_record_count", [](auto &b) { setLe(b, 4, 0xFFFFFFFF, 4); },
                "file shorter than its record count says"},
        BadFile{"record_count_one_too_many", [](auto &b) { setLe(b, 4, 3, 4); },
                "file shorter than its record count says"},
        BadFile{"missing_terminator", [](auto &b) { b[256] = ' '; }, "field descriptors not terminated"},
        BadFile{"unknown_field_type", [](auto &b) { b[32 + 11] = 'M'; },
                "field C_FLD1 has an unsupported type or size"},
        BadFile{"date_of_wrong_width", [](auto &b) { b[64 + 16] = 9; }, "field D_FLD1 has an unsupported type or size"},
        BadFile{"numeric_decimals_too_many", [](auto &b) { b[96 + 17] = 11; },
                "field N_FLD1 has an unsupported type or size"},
        BadFile{"blank_field_name", [](auto &b) { std::fill_n(b.begin() + 32, 11, 0); }, "a field has an invalid name"},
        BadFile{"field_name_with_control_bytes", [](auto &b) { b[33] = 0x07; }, "a field has an invalid name"},
        BadFile{"duplicate_field_name", [](auto &b) { std::copy_n(b.begin() + 96, 11, b.begin() + 128); },
                "field N_FLD1 appears twice"}),
    [](const testing::TestParamInfo<BadFile> &info) { return std::string(info.param.name); });

TEST(BadFieldText, NumericGarbageIsAnErrorNotAValue)
{
    TemporaryWorkDir dir;
    std::vector<unsigned char> bytes = goodFile(dir);
    // N_FLD1 of the first record starts at byte 13 of the record, after the deletion byte, the
    // 4-byte C field and the 8-byte date.
    std::fill_n(bytes.begin() + 257 + 13, 12, '*');
    const std::string path = dir.file("TEMPAMORT.DBF");
    writeBytes(path, bytes);
    TTable table(path);
    table.open();
    EXPECT_THROW(table.fieldByName("N_FLD1").asFloat(), AppError);
    // The next field of the same record still reads normally.
    EXPECT_EQ(table.fieldByName("N_FLD2").asFloat(), 100.0);
}

TEST(BadFieldText, InvalidDateIsAnError)
{
    TemporaryWorkDir dir;
    std::vector<unsigned char> bytes = goodFile(dir);
    // Month 13 in D_FLD1 of the first record, which starts at byte 5 of the record.
    std::copy_n("20241341", 8, bytes.begin() + 257 + 5);
    const std::string path = dir.file("TEMPAMORT.DBF");
    writeBytes(path, bytes);
    TTable table(path);
    table.open();
    EXPECT_THROW(table.fieldByName("D_FLD1").asDate(), AppError);
}

}  // namespace
