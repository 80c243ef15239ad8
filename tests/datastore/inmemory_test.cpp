/*
 * Checks that a TTable built on memory file hooks writes exactly the same bytes as one on disk,
 * and that it can be reopened and read from that memory. Both tables run the same create, open,
 * three appends and close. The bytes are compared with the header's update-date bytes zeroed, and
 * the record count, one record's text and the end mark are checked directly.
 */
#include "testsupport.h"

#include "tests/support/memoryfile.h"

#include <gtest/gtest.h>

namespace {

// The header without its day of last update, which a midnight between the
// two writes would change.
std::vector<unsigned char> withoutUpdateDay(std::vector<unsigned char> bytes)
{
    // Bytes 1 to 3 hold the year, month and day of the last update, so these three are the only
    // ones cleared.
    std::fill(bytes.begin() + 1, bytes.begin() + 4, 0);
    return bytes;
}

TEST(InMemoryTable, AppendsAndReadsBackAsTheFileOnDiskDoes)
{
    setShortDateFormat("MM/dd/yyyy", '/');
    std::vector<unsigned char> memory;
    int writes = 0;
    // memoryFile binds the vector as the table's file contents; writes is the counter handed to it
    // alongside.
    TTable inMemory("TEMPAMORT.DBF", memoryFile(memory, writes));
    TemporaryWorkDir dir;
    TTable onDisk(dir.file("TEMPAMORT.DBF"));
    for (TTable *table : {&inMemory, &onDisk}) {
        table->createTable(kAmortFieldDefinitions);
        table->open();
        for (int k = 1; k <= 3; ++k)
            appendAmortRow(*table, 2024, k, 15, k, 100, 10, 90, 1000 - 90 * k);
        table->close();
    }
    EXPECT_EQ(withoutUpdateDay(memory), withoutUpdateDay(readBytes(onDisk.fileName())));
    // The record count is the 4-byte little-endian value at offset 4.
    EXPECT_EQ(leValue(memory, 4, 4), 3u);
    // Record index 2 is the third row. It begins with a blank deletion flag, and each numeric
    // field is right-aligned in 12 characters with two decimals.
    EXPECT_EQ(recordText(memory, 2),
              " 2024"
              "20240315"
              "        3.00"
              "      100.00"
              "       10.00"
              "       90.00"
              "      730.00");
    EXPECT_EQ(memory.back(), 0x1A);

    // Reopening reads the same vector back, with no file on disk involved.
    inMemory.open();
    std::vector<double> balances;
    for (inMemory.first(); !inMemory.eof(); inMemory.next())
        balances.push_back(inMemory.fieldByName("N_FLD5").asFloat());
    EXPECT_EQ(balances, (std::vector<double>{910, 820, 730}));
}

}  // namespace
