/*
 * Tests TTable against the bytes it leaves in its files. The tests cover create, open, browse,
 * insert, edit, post, cancel and close, and field objects that outlive a close or a change of
 * layout. They also cover record observers and pending writers run around a post, and append and
 * create writes made to fail through file hooks. The fixture gives each test a temporary directory
 * holding two not-yet-created tables, a schedule and a preference table. The tests check results
 * through the readBytes, leValue and recordText helpers, which read the raw header fields and
 * record slots.
 */
#include "testsupport.h"

#include "datastore/data.h"

#include <gtest/gtest.h>

namespace {

class TableOperations : public testing::Test
{
protected:
    // Fixes the short date format so that date fields and DateToStr give the same text in every
    // test.
    void SetUp() override { setShortDateFormat("MM/dd/yyyy", '/'); }

    // A schedule of rows numbered 1 to count, closed.
    void writeSchedule(int count)
    {
        // createTable replaces any existing file, so each call starts from an empty schedule.
        amort.createTable(kAmortFieldDefinitions);
        amort.open();
        for (int k = 1; k <= count; ++k)
            appendAmortRow(amort, 2024, k, 15, k, 100, 10, 90, 1000 - 90 * k);
        // Closed, so each test opens the table itself, or lets another TTable open it.
        amort.close();
    }

    // Declared before the tables: members are initialised in order, and the tables take their
    // paths from dir.file.
    TemporaryWorkDir dir;
    TTable amort{dir.file("TEMPAMORT.DBF")};
    TTable pref{dir.file("ZIVORODI.DBF")};
};

TEST_F(TableOperations, CreateLeavesTheTableClosedAndEmpty)
{
    EXPECT_FALSE(amort.exists());
    amort.createTable(kAmortFieldDefinitions);
    EXPECT_TRUE(amort.exists());
    EXPECT_FALSE(amort.active());
    EXPECT_EQ(amort.state(), TableState::Inactive);
    amort.open();
    EXPECT_EQ(amort.state(), TableState::Browse);
    EXPECT_EQ(amort.recordCount(), 0);
    EXPECT_TRUE(amort.eof());
}

TEST_F(TableOperations, RecreatingLeavesAnEmptyTable)
{
    writeSchedule(3);
    amort.createTable(kAmortFieldDefinitions);
    amort.open();
    EXPECT_EQ(amort.recordCount(), 0);
    EXPECT_EQ(paymentNumbers(amort), std::vector<int>{});
    amort.close();
    // 32 header bytes + 7 field descriptors of 32 + the header terminator, then one end-of-file
    // mark with no records: 258 bytes.
    EXPECT_EQ(readBytes(amort.fileName()).size(), 32u + 7 * 32 + 1 + 1);
}

TEST_F(TableOperations, CreateOfAnOpenTableFails)
{
    writeSchedule(1);
    amort.open();
    // The create is refused while the table is open, and the row already there survives.
    EXPECT_THROW(amort.createTable(kAmortFieldDefinitions), AppError);
    EXPECT_EQ(amort.recordCount(), 1);
}

TEST_F(TableOperations, CreateFailsWhileAnotherTableObjectHasTheFileOpen)
{
    writeSchedule(2);
    TTable other(amort.fileName());
    other.open();
    // The message names the file; afterwards, slot 1 still holds payment 2, so the refused create
    // left the file as it was.
    const std::string error = appErrorText([&] { amort.createTable(kAmortFieldDefinitions); });
    EXPECT_NE(error.find("TEMPAMORT.DBF"), std::string::npos) << error;
    other.close();
    EXPECT_EQ(recordText(readBytes(amort.fileName()), 1).substr(13, 12), "        2.00");
}

TEST_F(TableOperations, RowsReadBackInTheOrderAdded)
{
    writeSchedule(3);
    amort.open();
    EXPECT_EQ(amort.recordCount(), 3);
    EXPECT_EQ(paymentNumbers(amort), (std::vector<int>{1, 2, 3}));
    amort.first();
    EXPECT_EQ(amort.fieldByName("C_FLD1").asString(), "2024");
    EXPECT_EQ(amort.fieldByName("D_FLD1").asDate(), EncodeDate(2024, 1, 15));
    // Row 1 balance: 1000 - 90 × 1.
    EXPECT_EQ(amort.fieldByName("N_FLD5").asFloat(), 910.0);
}

TEST_F(TableOperations, OpenPositionsOnTheFirstRecord)
{
    writeSchedule(2);
    amort.open();
    EXPECT_FALSE(amort.eof());
    EXPECT_EQ(amort.fieldByName("N_FLD1").asInteger(), 1);
}

TEST_F(TableOperations, EditOnAnEmptyTableAddsARecord)
{
    pref.createTable(kPrefFieldDefinitions);
    pref.open();
    // With no record to edit, edit goes into Insert rather than Edit.
    pref.edit();
    EXPECT_EQ(pref.state(), TableState::Insert);
    pref.fieldByName("AVG_TERM").setAsInteger(60);
    pref.post();
    pref.close();
    pref.open();
    EXPECT_EQ(pref.recordCount(), 1);
    EXPECT_EQ(pref.fieldByName("AVG_TERM").asInteger(), 60);
}

TEST_F(TableOperations, EditChangesTheRecordInPlace)
{
    writeSchedule(2);
    amort.open();
    amort.next();
    amort.edit();
    EXPECT_EQ(amort.state(), TableState::Edit);
    amort.fieldByName("N_FLD2").setAsFloat(55.5);
    amort.post();
    EXPECT_EQ(amort.state(), TableState::Browse);
    amort.close();
    const auto bytes = readBytes(amort.fileName());
    // The header's record count, at offset 4, stays 2: an edit rewrites a slot and adds none.
    EXPECT_EQ(leValue(bytes, 4, 4), 2u);
    // N_FLD2 begins at offset 25 of the record and is right-aligned in 12 characters with two
    // decimals.
    EXPECT_EQ(recordText(bytes, 1).substr(25, 12), "       55.50");
    EXPECT_EQ(recordText(bytes, 0).substr(25, 12), "      100.00");
}

TEST_F(TableOperations, CloseDropsAnUnpostedInsert)
{
    writeSchedule(1);
    amort.open();
    amort.insert();
    amort.fieldByName("N_FLD1").setAsFloat(99);
    // Closing during Insert discards the pending record without writing it.
    amort.close();
    EXPECT_FALSE(amort.active());
    amort.open();
    EXPECT_EQ(paymentNumbers(amort), std::vector<int>{1});
}

TEST_F(TableOperations, CloseDropsAnUnpostedEdit)
{
    writeSchedule(1);
    amort.open();
    amort.edit();
    amort.fieldByName("N_FLD1").setAsFloat(99);
    amort.close();
    amort.open();
    EXPECT_EQ(paymentNumbers(amort), std::vector<int>{1});
    amort.close();
    // A second close on a closed table does not throw.
    amort.close();
    EXPECT_FALSE(amort.active());
}

TEST_F(TableOperations, CancelRestoresTheRecord)
{
    writeSchedule(1);
    amort.open();
    amort.edit();
    amort.fieldByName("N_FLD1").setAsFloat(99);
    amort.cancel();
    EXPECT_EQ(amort.state(), TableState::Browse);
    EXPECT_EQ(amort.fieldByName("N_FLD1").asInteger(), 1);
}

TEST_F(TableOperations, DeletedRecordsAreHidden)
{
    writeSchedule(3);
    auto bytes = readBytes(amort.fileName());
    // The header length sits at offset 8 in two bytes. Adding one record length, 73, reaches the
    // deleted flag of slot 1, which holds payment 2.
    const std::size_t headerLength = leValue(bytes, 8, 2);
    bytes[headerLength + 73] = '*';
    writeBytes(amort.fileName(), bytes);
    amort.open();
    // Slots marked '*' are left out of both the count and the browse.
    EXPECT_EQ(amort.recordCount(), 2);
    EXPECT_EQ(paymentNumbers(amort), (std::vector<int>{1, 3}));
}

TEST_F(TableOperations, FieldHeldAcrossACloseReadsBlank)
{
    writeSchedule(1);
    amort.open();
    TField &held = amort.fieldByName("N_FLD2");
    EXPECT_EQ(held.asFloat(), 100.0);
    amort.close();
    // A field reference outlives the close: it then reads as null and 0.0, and writing through it
    // throws.
    EXPECT_TRUE(held.isNull());
    EXPECT_EQ(held.asFloat(), 0.0);
    EXPECT_THROW(held.setAsFloat(1), AppError);
}

TEST_F(TableOperations, ReopeningAddsNoFields)
{
    writeSchedule(1);
    amort.open();
    const std::vector<TField *> firstOpening = amort.fields();
    amort.close();
    for (int i = 0; i < 100; ++i) {
        amort.open();
        // The same TField pointers come back on every open, so references taken after one open
        // stay valid.
        ASSERT_EQ(amort.fields(), firstOpening) << "opening " << i + 2;
        amort.close();
    }
}

TEST_F(TableOperations, FieldHeldAcrossAReopenReadsTheNewRecord)
{
    writeSchedule(2);
    amort.open();
    TField &held = amort.fieldByName("N_FLD1");
    amort.close();
    amort.open();
    amort.next();
    // The held reference reads from whatever record the reopened table is on, and writes to it.
    EXPECT_EQ(held.asInteger(), 2);
    amort.edit();
    held.setAsFloat(7);
    amort.post();
    EXPECT_EQ(recordText(readBytes(amort.fileName()), 1).substr(13, 12), "        7.00");
}

TEST_F(TableOperations, ReopeningStartsWithoutDisplayFormats)
{
    writeSchedule(1);
    amort.open();
    amort.fieldByName("N_FLD2").setDisplayFormat("##0.000");
    EXPECT_EQ(amort.fieldByName("N_FLD2").displayText(), "100.000");
    amort.close();
    amort.open();
    // Each open starts the fields with an empty display format, and the default text drops the
    // trailing zeros.
    EXPECT_EQ(amort.fieldByName("N_FLD2").displayFormat(), "");
    EXPECT_EQ(amort.fieldByName("N_FLD2").displayText(), "100");
}

TEST_F(TableOperations, FieldOfAnotherLayoutStaysOutOfTheRecord)
{
    amort.createTable("C_FLD1, Char, 4; N_FLD1, Numeric, 12, 2;");
    amort.open();
    // Bound to the 4-character layout that is then replaced.
    TField &narrow = amort.fieldByName("C_FLD1");
    amort.close();
    amort.createTable("C_FLD1, Char, 8; N_FLD1, Numeric, 12, 2;");
    amort.open();
    amort.insert();
    amort.fieldByName("C_FLD1").setAsString("WIDER");
    EXPECT_NE(&narrow, &amort.fieldByName("C_FLD1"));
    EXPECT_TRUE(narrow.isNull());
    // A field of the old layout is a separate object: it reads null, and setting it fails with the
    // message naming the field.
    EXPECT_EQ(appErrorText([&] { narrow.setAsString("OLD"); }), "Field 'C_FLD1' not found");
    amort.post();
    // The record is 21 bytes: a blank deleted flag, "WIDER" padded to the field's 8 characters,
    // and 12 blanks for the unset numeric.
    EXPECT_EQ(recordText(readBytes(amort.fileName()), 0), " WIDER" + std::string(3 + 12, ' '));
}

TEST_F(TableOperations, OpenOfAMissingFileNamesIt)
{
    const std::string error = appErrorText([&] { amort.open(); });
    EXPECT_NE(error.find("TEMPAMORT.DBF"), std::string::npos) << error;
    // A failed open leaves the table inactive.
    EXPECT_FALSE(amort.active());
}

TEST_F(TableOperations, OperationsOnAClosedTableFail)
{
    EXPECT_THROW(amort.insert(), AppError);
    EXPECT_THROW(amort.edit(), AppError);
    EXPECT_THROW(amort.post(), AppError);
    // On a closed table, recordCount and eof answer without throwing, unlike insert, edit and
    // post.
    EXPECT_EQ(amort.recordCount(), 0);
    EXPECT_TRUE(amort.eof());
}

TEST_F(TableOperations, ObserversFollowEveryChange)
{
    pref.createTable(kPrefFieldDefinitions);
    int calls = 0;
    // The observer runs on open, on entering edit, on each field change and on post.
    const int id = pref.addRecordObserver([&] { ++calls; });
    pref.open();
    EXPECT_EQ(calls, 1);
    pref.edit();
    EXPECT_EQ(calls, 2);
    pref.fieldByName("AVG_DTI").setAsInteger(30);
    EXPECT_EQ(calls, 3);
    pref.post();
    EXPECT_EQ(calls, 4);
    pref.removeObserver(id);
    pref.close();
    // Once removed, the observer does not run on close.
    EXPECT_EQ(calls, 4);
}

TEST_F(TableOperations, PostFirstTakesThePendingText)
{
    pref.createTable(kPrefFieldDefinitions);
    pref.open();
    std::vector<std::string> order;
    std::string pendingText = "12.5";
    // Pending writers run at the start of post, before the record is written, so text still being
    // typed is saved by the same post.
    pref.addPendingWriter([&] {
        order.push_back("writer");
        pref.edit();
        pref.fieldByName("AVG_RATE").setAsString(pendingText);
    });
    // This observer records "posted" only once the post has finished, which proves the writer ran
    // first.
    pref.addRecordObserver([&] {
        if (pref.state() == TableState::Browse && pref.recordCount() == 1)
            order.push_back("posted");
    });
    pref.post();
    EXPECT_EQ(order, (std::vector<std::string>{"writer", "posted"}));
    pref.close();
    // AVG_RATE is N(7,3) at offset 36, so 12.5 is stored as " 12.500".
    EXPECT_EQ(recordText(readBytes(pref.fileName()), 0).substr(36, 7), " 12.500");
}

TEST_F(TableOperations, FailingPendingWriterStopsThePost)
{
    pref.createTable(kPrefFieldDefinitions);
    pref.open();
    pref.addPendingWriter([&] {
        pref.edit();
        // WGT_AMT is one digit wide, so "10" does not fit and the post fails.
        pref.fieldByName("WGT_AMT").setAsString("10");
    });
    EXPECT_THROW(pref.post(), AppError);
    // A failed post leaves the table in Insert with nothing written; the header count stays 0.
    EXPECT_EQ(pref.state(), TableState::Insert);
    pref.close();
    EXPECT_EQ(leValue(readBytes(pref.fileName()), 4, 4), 0u);
}

TEST_F(TableOperations, FileLongerThanItsCountOpens)
{
    writeSchedule(2);
    auto bytes = readBytes(amort.fileName());
    // Drops the end-of-file mark.
    bytes.pop_back();  // no end mark
    writeBytes(amort.fileName(), bytes);
    amort.open();
    EXPECT_EQ(amort.recordCount(), 2);
    amort.close();
    // 40 bytes is less than one 73-byte record, so the header count, not the file length, decides
    // how many rows there are.
    bytes.insert(bytes.end(), 40, 'x');  // part of a record a stopped copy wrote
    writeBytes(amort.fileName(), bytes);
    amort.open();
    EXPECT_EQ(paymentNumbers(amort), (std::vector<int>{1, 2}));
    appendAmortRow(amort, 2024, 3, 15, 3, 100, 10, 90, 730);
    amort.close();
    amort.open();
    // The appended row reads back as payment 3, so the trailing bytes never become a record.
    EXPECT_EQ(paymentNumbers(amort), (std::vector<int>{1, 2, 3}));
}

struct WriteFailure
{
    const char *name;
    int failAt;  // a post writes the record with the end mark, then the header
};

// Combines the table fixture with a WriteFailure parameter.
class FailedAppends : public TableOperations, public testing::WithParamInterface<WriteFailure>
{
};

TEST_P(FailedAppends, LeaveTheRecordCount)
{
    writeSchedule(1);
    FailingWrites failing;
    TTable table(amort.fileName(), failing.hooks());
    table.open();
    table.insert();
    table.fieldByName("N_FLD1").setAsFloat(2);
    // The failure is counted from the writes already made, so failAt 1 hits the record and
    // end-mark write of this post, and failAt 2 hits the header write.
    failing.failAt = failing.writes + GetParam().failAt;
    EXPECT_THROW(table.post(), AppError);
    EXPECT_EQ(table.state(), TableState::Insert);
    // Whichever write fails, the header still counts one record.
    EXPECT_EQ(leValue(readBytes(amort.fileName()), 4, 4), 1u);

    // A separate reader sees only row 1, as another copy of the program would.
    EXPECT_EQ(paymentNumbersInFile(amort.fileName()), std::vector<int>{1});

    // The failing write number has passed, so the retry of the same pending record succeeds.
    table.post();
    table.close();
    amort.open();
    EXPECT_EQ(paymentNumbers(amort), (std::vector<int>{1, 2}));
}

INSTANTIATE_TEST_SUITE_P(Seam, FailedAppends,
                         testing::Values(WriteFailure{"record_and_end_mark_write_fails", 1},
                                         WriteFailure{"count_write_fails", 2}),
                         [](const testing::TestParamInfo<WriteFailure> &info) { return std::string(info.param.name); });

TEST_F(TableOperations, FailedCreateWriteIsReported)
{
    FailingWrites failing;
    // Fails the first write made by createTable.
    failing.failAt = 1;
    TTable table(dir.file("TEMPAMORT.DBF"), failing.hooks());
    EXPECT_THROW(table.createTable(kAmortFieldDefinitions), AppError);
    EXPECT_FALSE(table.active());
}

TEST(DataModule, SetsTheDateFormatAndHoldsClosedTables)
{
    setShortDateFormat("dd.MM.yy", '.');
    TemporaryWorkDir dir;
    {
        TData data;
        // Constructing TData sets the short date format back to MM/dd/yyyy over the dd.MM.yy set
        // above.
        EXPECT_EQ(DateToStr(EncodeDate(2024, 1, 15)), "01/15/2024");
        EXPECT_EQ(data.tblAmort.fileName(), "TEMPAMORT.DBF");
        EXPECT_EQ(data.tblPref.fileName(), "ZIVORODI.DBF");
        EXPECT_FALSE(data.tblAmort.active());
        EXPECT_FALSE(data.tblPref.active());
        // srcPref wraps the same table object, not a copy.
        EXPECT_EQ(&data.srcPref.table(), &data.tblPref);

        data.tblPref.createTable(kPrefFieldDefinitions);
        data.tblPref.open();
        data.tblPref.edit();
        data.tblPref.fieldByName("LAST_UPD").setAsString(DateToStr(EncodeDate(2024, 1, 15)));
        data.tblPref.post();
        data.tblPref.close();
    }
    // Read after TData is gone: LAST_UPD is the 10-character text at offset 1 of slot 0.
    EXPECT_EQ(recordText(readBytes(dir.file("ZIVORODI.DBF")), 0).substr(1, 10), "01/15/2024");
}

}  // namespace
