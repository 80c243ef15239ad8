// Many records added at once: the same file as one post each, the rows
// before a refused value kept, a failed write adding none; and the reads and
// checks that browsing and single posts no longer repeat.
#include "testsupport.h"

#include <gtest/gtest.h>

namespace {

// Rows first to first + count - 1, one post each.
void postRows(TTable &table, int first, int count)
{
    // Each row goes through writeAmortRow, the one-post-per-row path that batches are compared
    // with.
    for (int n = first; n < first + count; ++n)
        writeAmortRow(table, n);
}

std::vector<int> oneTo(int last)
{
    std::vector<int> numbers;
    for (int k = 1; k <= last; ++k)
        numbers.push_back(k);
    return numbers;
}

// The empty schedule table is 257 header bytes and the end mark.
std::size_t amortFileSize(int records)
{
    // 257 header bytes plus the 0x1A end mark; for example, 3 records give 258 + 219 = 477 bytes.
    return 258u + 73u * static_cast<std::size_t>(records);
}

// Hooks on the real files that count the calls a test looks at.
struct CountingCalls
{
    int reads = 0;
    int writes = 0;
    int sizes = 0;
    FileHooks hooks()
    {
        FileHooks hooks = posixFileHooks();
        // Each hook wraps the POSIX one, captured by value, and counts before forwarding. The
        // lambdas capture this, so the struct must outlive the hooks it returns.
        hooks.read = [this, read = hooks.read](int handle, void *buffer, std::size_t size, std::uint64_t offset) {
            ++reads;
            return read(handle, buffer, size, offset);
        };
        hooks.write = [this, write = hooks.write](int handle, const void *buffer, std::size_t size,
                                                  std::uint64_t offset) {
            ++writes;
            return write(handle, buffer, size, offset);
        };
        hooks.size = [this, size = hooks.size](int handle) {
            ++sizes;
            return size(handle);
        };
        return hooks;
    }
};

class BulkAppend : public testing::Test
{
protected:
    void SetUp() override
    {
        setShortDateFormat("MM/dd/yyyy", '/');
        // Both files start empty for each test.
        posted.createTable(kAmortFieldDefinitions);
        bulk.createTable(kAmortFieldDefinitions);
    }

    // The schedule table holding rows 1 to count, closed.
    void startWith(int count)
    {
        bulk.open();
        postRows(bulk, 1, count);
        bulk.close();
    }

    // The file of the given rows written one post each, to compare with.
    std::vector<unsigned char> postedFile(int rows)
    {
        // Recreated so each call starts from an empty table.
        posted.createTable(kAmortFieldDefinitions);
        posted.open();
        postRows(posted, 1, rows);
        posted.close();
        return readBytes(posted.fileName());
    }

    TemporaryWorkDir dir;
    TTable posted{dir.file("POSTED.DBF")};
    TTable bulk{dir.file("TEMPAMORT.DBF")};
};

struct Batch
{
    const char *name;
    int postedBefore;
    int batch;
};

class SameBytesAsPosts : public BulkAppend, public testing::WithParamInterface<Batch>
{
};

TEST_P(SameBytesAsPosts, ForTheSameRows)
{
    const Batch &row = GetParam();
    bulk.open();
    postRows(bulk, 1, row.postedBefore);
    appendAmortRows(bulk, row.postedBefore + 1, row.batch);
    bulk.close();
    const std::vector<unsigned char> bytes = readBytes(bulk.fileName());
    EXPECT_EQ(bytes, postedFile(row.postedBefore + row.batch));
    // The header's record count at bytes 4-7 covers posted and batched rows together.
    EXPECT_EQ(leValue(bytes, 4, 4), static_cast<std::uint32_t>(row.postedBefore + row.batch));
    // Row 1: blank deletion flag, the year, the date, then five numbers 12 wide with two decimals.
    EXPECT_EQ(recordText(bytes, 0),
              " "
              "2024"
              "20240115"
              "        1.00"
              "     1234.56"
              "        0.25"
              "       -1.50"
              "999999998.99");
    ASSERT_EQ(bytes.size(), amortFileSize(row.postedBefore + row.batch));
    EXPECT_EQ(bytes.back(), 0x1A);
}

INSTANTIATE_TEST_SUITE_P(Batches, SameBytesAsPosts,
                         testing::Values(Batch{"into_an_empty_table", 0, 25}, Batch{"after_posted_rows", 3, 25},
                                         Batch{"of_one_record", 0, 1}, Batch{"of_three_chunks", 0, 600}),
                         [](const testing::TestParamInfo<Batch> &info) { return std::string(info.param.name); });

TEST_F(BulkAppend, EmptyBatchWritesNothing)
{
    startWith(2);
    const std::vector<unsigned char> before = readBytes(bulk.fileName());

    FailingWrites counting;
    TTable table(bulk.fileName(), counting.hooks());
    table.open();
    // A count of 0 never calls fill, writes nothing and leaves the table on its first record.
    table.appendRecords(0, [&](std::size_t) { ADD_FAILURE() << "fill called"; });
    EXPECT_EQ(counting.writes, 0);
    EXPECT_EQ(table.state(), TableState::Browse);
    EXPECT_EQ(table.recordCount(), 2);
    EXPECT_EQ(table.fieldByName("N_FLD1").asInteger(), 1);
    table.close();
    EXPECT_EQ(readBytes(bulk.fileName()), before);
}

TEST_F(BulkAppend, ObserversHearOnceAndTheTableBrowsesTheLastRecord)
{
    bulk.open();
    std::vector<int> heard;
    bulk.addRecordObserver(
        [&] { heard.push_back(bulk.state() == TableState::Browse ? bulk.fieldByName("N_FLD1").asInteger() : -1); });
    appendAmortRows(bulk, 1, 40);
    // One notice after the whole batch, with the last row current, rather than one per row.
    EXPECT_EQ(heard, std::vector<int>{40});
    EXPECT_EQ(bulk.state(), TableState::Browse);
    EXPECT_FALSE(bulk.eof());
    EXPECT_EQ(bulk.recordCount(), 40);
    // Row k falls k - 1 months after 2024-01-15, so row 40 falls 39 months later, on 2027-04-15.
    EXPECT_EQ(bulk.fieldByName("D_FLD1").asDate(), EncodeDate(2027, 4, 15));
    EXPECT_EQ(paymentNumbers(bulk), oneTo(40));
}

TEST_F(BulkAppend, PendingInsertIsPostedFirst)
{
    bulk.open();
    // The insert left open with row 1 is posted before the batch, so the rows come out in the
    // order 1, 2, 3.
    bulk.insert();
    fillAmortRow(bulk, 1);
    appendAmortRows(bulk, 2, 2);
    EXPECT_EQ(paymentNumbers(bulk), oneTo(3));
    bulk.close();
    EXPECT_EQ(readBytes(bulk.fileName()), postedFile(3));
}

struct Refusal
{
    const char *name;
    int refusedRow;  // of a batch of rows 1 to 10 on an empty table
};

class RefusedValueInABatch : public BulkAppend, public testing::WithParamInterface<Refusal>
{
};

TEST_P(RefusedValueInABatch, KeepsTheRowsBeforeIt)
{
    const int refused = GetParam().refusedRow;
    bulk.open();
    const std::string error = appErrorText([&] {
        // fill receives indexes from 0, so k is the row number. 1000000000.00 needs 13 characters
        // and does not fit N_FLD5's 12, unlike 999999998.99.
        bulk.appendRecords(10, [&](std::size_t i) {
            const int k = static_cast<int>(i) + 1;
            fillAmortRow(bulk, k);
            if (k == refused)
                bulk.fieldByName("N_FLD5").setAsFloat(1000000000.00);
        });
    });
    EXPECT_EQ(error, "Numeric out of range.");
    // The rows before the refused one are in the file and counted by the
    // time the error arrives, as one post each would have left them.
    EXPECT_EQ(readBytes(bulk.fileName()), postedFile(refused - 1));
    EXPECT_EQ(bulk.state(), TableState::Browse);
    EXPECT_EQ(bulk.recordCount(), refused - 1);
    // The table is at end of file only when no row was kept.
    EXPECT_EQ(bulk.eof(), refused == 1);
    if (refused > 1) {
        EXPECT_EQ(bulk.fieldByName("N_FLD1").asInteger(), refused - 1);
    }

    // The table stays usable, and a later batch continues from the refused row.
    appendAmortRows(bulk, refused, 2);
    EXPECT_EQ(paymentNumbers(bulk), oneTo(refused + 1));
}

INSTANTIATE_TEST_SUITE_P(Rows, RefusedValueInABatch,
                         testing::Values(Refusal{"first_row_refused", 1}, Refusal{"fifth_row_refused", 5},
                                         Refusal{"last_row_refused", 10}),
                         [](const testing::TestParamInfo<Refusal> &info) { return std::string(info.param.name); });

TEST_F(BulkAppend, WriteFailureAfterARefusedValueIsTheErrorReported)
{
    FailingWrites failing;
    // The first write fails before the refused row at index 4 is reached; that write error is the
    // one reported, and no row is counted.
    failing.failAt = 1;
    TTable table(bulk.fileName(), failing.hooks());
    table.open();
    const std::string error = appErrorText([&] {
        table.appendRecords(10, [&](std::size_t i) {
            fillAmortRow(table, static_cast<int>(i) + 1);
            if (i == 4)
                table.fieldByName("N_FLD5").setAsFloat(1000000000.00);
        });
    });
    EXPECT_EQ(error, "Cannot write table '" + bulk.fileName() + "': Input/output error");
    EXPECT_EQ(table.recordCount(), 0);
    const std::vector<unsigned char> bytes = readBytes(bulk.fileName());
    EXPECT_EQ(leValue(bytes, 4, 4), 0u);
    EXPECT_EQ(bytes.size(), amortFileSize(0));
}

struct BatchWriteFailure
{
    const char *name;
    int failAt;  // a batch writes the end mark, the records but their first byte, that byte, then the header
    bool failSync;
};

class FailedBatchWrites : public BulkAppend, public testing::WithParamInterface<BatchWriteFailure>
{
};

TEST_P(FailedBatchWrites, AddNoRecord)
{
    startWith(3);
    FailingWrites failing;
    TTable table(bulk.fileName(), failing.hooks());
    table.open();
    // failAt counts from the writes already made by open, so 1 fails the batch's first write. A
    // failAt of 0 with failSync fails the sync instead.
    failing.failAt = failing.writes + GetParam().failAt;
    failing.failSync = GetParam().failSync;
    EXPECT_EQ(appErrorText([&] { appendAmortRows(table, 4, 5); }),
              "Cannot write table '" + bulk.fileName() + "': Input/output error");
    // After the failure, the open table is unchanged: 3 records, still on row 1.
    EXPECT_EQ(table.state(), TableState::Browse);
    EXPECT_EQ(table.recordCount(), 3);
    EXPECT_EQ(table.fieldByName("N_FLD1").asInteger(), 1);
    const std::vector<unsigned char> bytes = readBytes(bulk.fileName());
    EXPECT_EQ(leValue(bytes, 4, 4), 3u);
    ASSERT_EQ(bytes.size(), amortFileSize(3));
    EXPECT_EQ(bytes.back(), 0x1A);

    // A fresh read of the file also finds only rows 1 to 3.
    EXPECT_EQ(paymentNumbersInFile(bulk.fileName()), oneTo(3));

    // Retrying the same batch must give the file that eight single posts give, so the failed
    // attempt left nothing behind.
    failing.failSync = false;
    appendAmortRows(table, 4, 5);
    table.close();
    EXPECT_EQ(readBytes(bulk.fileName()), postedFile(8));
}

INSTANTIATE_TEST_SUITE_P(Seam, FailedBatchWrites,
                         testing::Values(BatchWriteFailure{"end_mark_write_fails", 1, false},
                                         BatchWriteFailure{"records_write_fails", 2, false},
                                         BatchWriteFailure{"first_byte_write_fails", 3, false},
                                         BatchWriteFailure{"sync_fails", 0, true},
                                         BatchWriteFailure{"count_write_fails", 4, false}),
                         [](const testing::TestParamInfo<BatchWriteFailure> &info) {
                             return std::string(info.param.name);
                         });

TEST_F(BulkAppend, BrowsingReadsInChunks)
{
    bulk.open();
    appendAmortRows(bulk, 1, 600);
    bulk.close();
    auto bytes = readBytes(bulk.fileName());
    // '*' marks slots 255, 256 and 599 as deleted, which removes rows 256, 257 and 600 from
    // browsing.
    for (std::size_t slot : {255u, 256u, 599u})
        bytes[257 + 73 * slot] = '*';
    writeBytes(bulk.fileName(), bytes);

    CountingCalls counting;
    TTable table(bulk.fileName(), counting.hooks());
    table.open();
    // Reset after open, so only the reads made by browsing are counted.
    counting.reads = 0;
    std::vector<int> expected = oneTo(599);
    expected.erase(expected.begin() + 255, expected.begin() + 257);
    EXPECT_EQ(paymentNumbers(table), expected);
    // The header's count, the deletion flags of slots 0-255, 256-511 and
    // 512-599, then the records of slots 0-255, 257-512 and 513-598; one
    // read per record would make 597 for the records alone.
    EXPECT_EQ(counting.reads, 7);
}

TEST_F(BulkAppend, BrowsingSeesChangesWhereTheyMatter)
{
    bulk.open();
    appendAmortRows(bulk, 1, 5);
    bulk.first();

    // A second table on the same file changes row 2 while the first one is still on row 1.
    TTable other(bulk.fileName());
    other.open();
    other.next();
    other.edit();
    other.fieldByName("N_FLD2").setAsFloat(2);
    other.post();
    other.close();

    bulk.next();
    bulk.edit();
    // An edit reads the record afresh.
    EXPECT_EQ(bulk.fieldByName("N_FLD2").asFloat(), 2.0);
    bulk.fieldByName("N_FLD3").setAsFloat(3);
    bulk.post();
    bulk.next();
    bulk.edit();
    bulk.fieldByName("N_FLD3").setAsFloat(4);
    bulk.cancel();
    // Cancel restores row 3's stored value of 3 quarters, 0.75, rather than keeping the 4.
    EXPECT_EQ(bulk.fieldByName("N_FLD3").asFloat(), 0.75);

    std::vector<double> payments;
    std::vector<double> interest;
    // A full pass sees both row 2 changes, the other table's payment and this table's interest.
    for (bulk.first(); !bulk.eof(); bulk.next()) {
        payments.push_back(bulk.fieldByName("N_FLD2").asFloat());
        interest.push_back(bulk.fieldByName("N_FLD3").asFloat());
    }
    // Row k holds 1234.56 and k quarters, row 2 now 2 and 3.
    EXPECT_EQ(payments, (std::vector<double>{1234.56, 2, 1234.56, 1234.56, 1234.56}));
    EXPECT_EQ(interest, (std::vector<double>{0.25, 3, 0.75, 1, 1.25}));
}

TEST_F(BulkAppend, PostWritesTwiceAndLooksAtTheSizeOnlyAfterAnotherCopysAppend)
{
    startWith(1);
    CountingCalls counting;
    TTable table(bulk.fileName(), counting.hooks());
    table.open();
    const auto postCalls = [&](int k) {
        // Assigning {} resets the counters of the same object that the hooks captured, so counting
        // continues into the new totals.
        counting = {};
        table.insert();
        fillAmortRow(table, k);
        table.post();
        return std::vector<int>{counting.reads, counting.writes, counting.sizes};
    };
    // The count read, the record with the end mark, then the header.
    EXPECT_EQ(postCalls(2), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(postCalls(3), (std::vector<int>{1, 2, 0}));
    TTable other(bulk.fileName());
    other.open();
    // The other copy appends row 4, so the count this table last saw no longer matches the file.
    postRows(other, 4, 1);
    other.close();
    // A count this open has not seen is checked against the file's size.
    EXPECT_EQ(postCalls(5), (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(postCalls(6), (std::vector<int>{1, 2, 0}));
    table.close();
    EXPECT_EQ(readBytes(bulk.fileName()), postedFile(6));
}

}  // namespace
