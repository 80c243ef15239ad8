/*
 * Checks the byte layout of created table files against the expected tables. expectTableFile is
 * shared by all three tests. It checks the fixed 32-byte header fields, each 32-byte field
 * descriptor, the 0x0D header terminator and the total size. It also checks the 0x1A end mark
 * after the last record. The tests then cover an empty file, a file with one record, and a file
 * with two records.
 */
#include "testsupport.h"

#include <ctime>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Today's date as the header stores it: years since 1900, month, day.
std::vector<unsigned char> todayBytes()
{
    // Uses the local calendar date, matching what the header is expected to record on the day the
    // file is written.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {static_cast<unsigned char>(local.tm_year), static_cast<unsigned char>(local.tm_mon + 1),
            static_cast<unsigned char>(local.tm_mday)};
}

// The whole header of a file of the table holding records rows, and the end
// mark after the last of them.
void expectTableFile(const std::vector<unsigned char> &bytes, const ExpectedTable &table, std::uint32_t records)
{
    const std::uint32_t headerLength = table.headerLength;
    ASSERT_GE(bytes.size(), headerLength);
    EXPECT_EQ(bytes[0], 0x03);
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + 1, bytes.begin() + 4), todayBytes());
    // Bytes 4 to 7 hold the record count, bytes 8 to 9 the header length and bytes 10 to 11 the
    // record length, all little-endian.
    EXPECT_EQ(leValue(bytes, 4, 4), records);
    EXPECT_EQ(leValue(bytes, 8, 2), headerLength);
    EXPECT_EQ(leValue(bytes, 10, 2), table.recordLength);
    EXPECT_EQ(bytes[29], 0x01);  // OEM, US MS-DOS code page
    // Every header byte from 12 to 31 except 29, which holds the language code checked just above,
    // must be zero.
    for (std::size_t i : {12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 30, 31})
        EXPECT_EQ(bytes[i], 0) << "header byte " << i;
    for (std::size_t i = 0; i < table.fields.size(); ++i) {
        const ExpectedField &f = table.fields[i];
        SCOPED_TRACE(f.name);
        // Descriptors start after the 32-byte header and take 32 bytes each, so the third field's
        // descriptor starts at 32 + 32 * 2 = 96.
        const std::size_t at = 32 + 32 * i;
        // The name occupies 11 bytes, zero-padded after its text.
        std::string name(11, '\0');
        std::copy_n(f.name, std::char_traits<char>::length(f.name), name.begin());
        EXPECT_EQ(std::string(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                              bytes.begin() + static_cast<std::ptrdiff_t>(at + 11)),
                  name);
        EXPECT_EQ(bytes[at + 11], static_cast<unsigned char>(f.type));
        // The field's offset within the record, a 4-byte little-endian value at descriptor byte
        // 12, is compared with the layout's expected offset.
        EXPECT_EQ(leValue(bytes, at + 12, 4), static_cast<std::uint32_t>(f.offset));
        EXPECT_EQ(bytes[at + 16], f.width);
        EXPECT_EQ(bytes[at + 17], f.decimals);
    }
    EXPECT_EQ(bytes[headerLength - 1], 0x0D);
    // The header, every record and one end-mark byte. For one schedule row this is 257 + 73 + 1 =
    // 331.
    EXPECT_EQ(bytes.size(), headerLength + records * table.recordLength + 1);
    EXPECT_EQ(bytes.back(), 0x1A);
}

class EmptyTableFile : public testing::TestWithParam<const ExpectedTable *>
{
};

TEST_P(EmptyTableFile, IsTheHeaderAndTheEndMark)
{
    TemporaryWorkDir dir;
    TTable table(dir.file(GetParam()->fileName));
    table.createTable(GetParam()->definitions);
    // A freshly created table has a count of zero, so the end mark comes directly after the header
    // terminator.
    expectTableFile(readBytes(table.fileName()), *GetParam(), 0);
}

INSTANTIATE_TEST_SUITE_P(Tables, EmptyTableFile, testing::Values(&kAmortTable, &kPrefTable),
                         [](const testing::TestParamInfo<const ExpectedTable *> &info) {
                             return std::string(info.param->name);
                         });

struct OneRecord
{
    const char *name;
    const ExpectedTable *table;
    std::function<void(TTable &)> write;
    const char *record;  // the record's bytes in the file, deleted flag first
};

class OneRecordFile : public testing::TestWithParam<OneRecord>
{
};

TEST_P(OneRecordFile, HoldsTheRecordAfterTheHeader)
{
    const OneRecord &row = GetParam();
    TemporaryWorkDir dir;
    TTable table(dir.file(row.table->fileName));
    row.write(table);
    const auto bytes = readBytes(table.fileName());
    expectTableFile(bytes, *row.table, 1);
    EXPECT_EQ(recordText(bytes, 0), row.record);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, OneRecordFile,
    testing::Values(OneRecord{"schedule_row", &kAmortTable,
                              [](TTable &table) {
                                  // Each numeric value is right-aligned in its 12-character field
                                  // with two decimals, for example "     2224.44".
                                  writeAmortTable(table, {{2024, 1, 15, {1, 2224.44, 1000, 1224.44, 98775.56}}});
                              },
                              " "
                              "2024"
                              "20240115"
                              "        1.00"
                              "     2224.44"
                              "     1000.00"
                              "     1224.44"
                              "    98775.56"},
                    OneRecord{"preference_record", &kPrefTable,
                              [](TTable &table) {
                                  // The ten weights are one-digit fields written side by side as
                                  // "1234012340". The result 5.5 fills RESULT's four characters as
                                  // " 5.5".
                                  writePrefTable(table, {1, 2, 3, 4, 0, 1, 2, 3, 4, 0}, 5.5);
                              },
                              " "
                              "01/15/2024"
                              "        100000"
                              " 30"
                              " 1.00"
                              " 70"
                              " 12.000"
                              "600"
                              " 60"
                              "1234012340"
                              " 5.5"}),
    [](const testing::TestParamInfo<OneRecord> &info) { return std::string(info.param.name); });

TEST(FileLayout, SecondRecordMovesTheEndMarkAndTheCount)
{
    TemporaryWorkDir dir;
    TTable table(dir.file("TEMPAMORT.DBF"));
    writeAmortTable(table, {{2024, 1, 15, {1, 1, 1, 1, 1}}, {2024, 2, 15, {2, 1, 1, 1, 0}}});
    const auto bytes = readBytes(table.fileName());
    expectTableFile(bytes, kAmortTable, 2);
    // The second record begins with a blank deletion flag, then "2024", then the date as yyyymmdd.
    EXPECT_EQ(recordText(bytes, 1).substr(0, 13), " 202420240215");
}

}  // namespace
