// Two running copies on one working directory: the helper is the other copy.
#include "faultsupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Reads the file anew on each call, so it shows what the other process posted.
std::string prefRecord()
{
    const std::string bytes = fileBytes("ZIVORODI.DBF");
    // Header of 32 bytes, 19 descriptors of 32, the terminator.
    return bytes.substr(32 + 19 * 32 + 1, 63);
}

// Returns the error text of a refused edit, or a marker text when the edit went through, so a
// failed comparison shows what happened.
std::string lockMessage(TTable &table)
{
    try {
        table.edit();
    } catch (const AppError &error) {
        return error.what();
    }
    return "edit succeeded";
}

TEST(TwoCopies, ScoreRefusedWhileTheOtherCopyEditsPreferences)
{
    TemporaryWorkDir dir;
    TData data;
    seedPrefTable(data);
    // The seeded record holds every weight as 2 and the score as " 0.0".
    ASSERT_EQ(prefRecord(), prefRecordBytes('2', " 0.0"));

    // This copy has the scoring window open; the other copy's preference
    // window holds the record.
    data.tblPref.open();
    // The helper takes the record into edit. Waiting for "editing" makes sure it holds the lock
    // before this copy tries.
    Helper other("hold-pref", dir.path().string());
    ASSERT_EQ(other.readLine(), "editing");

    EXPECT_EQ(lockMessage(data.tblPref), "Record locked by another user.");
    // The refused edit leaves this copy in Browse state, and the file unchanged.
    EXPECT_EQ(data.tblPref.state(), TableState::Browse);
    EXPECT_EQ(prefRecord(), prefRecordBytes('2', " 0.0"));

    // The helper writes every weight as 4 and posts, which lets go of the record.
    other.send("post 4");
    EXPECT_EQ(other.readLine(), "posted");
    // wait closes the helper's input and returns its exit status, 0 on success.
    EXPECT_EQ(other.wait(), 0);
    EXPECT_EQ(prefRecord(), prefRecordBytes('4', " 0.0"));

    // The score now posts over the other copy's weights without losing them.
    data.tblPref.edit();
    // RESULT has width 4 and one decimal. 5.25 is exact in binary, a true half, so it is stored as
    // " 5.3".
    data.tblPref.fieldByName("RESULT").setAsFloat(5.25);
    data.tblPref.post();
    EXPECT_EQ(prefRecord(), prefRecordBytes('4', " 5.3"));
    // The edit read the record as the other copy left it, so its weight of 4 is kept.
    EXPECT_EQ(data.tblPref.fieldByName("WGT_AMT").asInteger(), 4);
    data.tblPref.close();
}

TEST(TwoCopies, PreferencesRefusedWhileTheOtherCopyPostsAScore)
{
    TemporaryWorkDir dir;
    TData data;
    seedPrefTable(data);

    data.tblPref.open();
    data.tblPref.edit();
    data.tblPref.fieldByName("RESULT").setAsFloat(7.5);

    // This copy now holds the record in edit, so the helper's own edit fails. The helper prints
    // the error and exits with 1.
    Helper other("hold-pref", dir.path().string());
    EXPECT_EQ(other.readLine(), "error Record locked by another user.");
    EXPECT_EQ(other.wait(), 1);

    // Posting lets go of the record, with the score 7.5 and the seeded weights of 2.
    data.tblPref.post();
    data.tblPref.close();
    EXPECT_EQ(prefRecord(), prefRecordBytes('2', " 7.5"));

    // With the lock gone the other copy's preferences go through.
    Helper again("hold-pref", dir.path().string());
    ASSERT_EQ(again.readLine(), "editing");
    again.send("post 3");
    EXPECT_EQ(again.readLine(), "posted");
    EXPECT_EQ(again.wait(), 0);
    EXPECT_EQ(prefRecord(), prefRecordBytes('3', " 7.5"));
}

// Asks the other copy's open preview for its rows: those of the 360-row test
// schedule, each one whole.
void expectPreviewShowsTheSchedule(Helper &preview)
{
    preview.send("read");
    // Row 1: 2024, the 15th of January, payment 1, 1234.56, 0.25, -1.5, 999999998.99.
    EXPECT_EQ(preview.readLine(), "2024 01/15/2024 1 1234.56 0.25 -1.5 999999998.99 ");
    // The first row was already read and checked above. The placeholder lets the count come to
    // 360.
    std::vector<std::string> rows{"first"};
    // Stops at "end", or at an empty line when no output arrives within five seconds.
    for (std::string line = preview.readLine(); !line.empty() && line != "end"; line = preview.readLine())
        rows.push_back(line);
    EXPECT_EQ(rows.size(), 360u);
    // Row 360: December 2053, 360 * 0.25 = 90, -360 * 1.5 = -540.
    EXPECT_EQ(rows.back(), "2053 12/15/2053 360 1234.56 90 -540 999999639.99 ");
    EXPECT_EQ(preview.wait(), 0);
}

TEST(TwoCopies, ScheduleCannotBeRecreatedUnderAnOpenPreview)
{
    TemporaryWorkDir dir;
    TData data;
    data.tblAmort.createTable(kAmortFieldDefinitions);
    data.tblAmort.open();
    // Fills the table with 360 rows, then closes it, so only the helper holds the file during the
    // create below.
    for (int n = 1; n <= 360; ++n)
        writeAmortRow(data.tblAmort, n);
    data.tblAmort.close();
    const std::string before = fileBytes("TEMPAMORT.DBF");

    Helper preview("hold-amort", dir.path().string());
    // The helper reports the 360 rows it sees once it has the file open.
    ASSERT_EQ(preview.readLine(), "open 360");

    try {
        // Re-creating the file while the helper has it open must throw. The table stays inactive
        // and the file keeps every byte.
        data.tblAmort.createTable(kAmortFieldDefinitions);
        ADD_FAILURE() << "the schedule was re-created under the other copy";
    } catch (const AppError &error) {
        EXPECT_STREQ(error.what(), "Cannot create table 'TEMPAMORT.DBF': the file is in use by another user");
    }
    EXPECT_FALSE(data.tblAmort.active());
    EXPECT_EQ(fileBytes("TEMPAMORT.DBF"), before);

    expectPreviewShowsTheSchedule(preview);

    // Once the other copy has closed it, the schedule is re-created empty.
    data.tblAmort.createTable(kAmortFieldDefinitions);
    data.tblAmort.open();
    EXPECT_EQ(data.tblAmort.recordCount(), 0);
    data.tblAmort.close();
}

TEST(TwoCopies, BatchReachesTheOtherCopysOpenPreviewWhole)
{
    TemporaryWorkDir dir;
    TData data;
    data.tblAmort.createTable(kAmortFieldDefinitions);
    Helper preview("hold-amort", dir.path().string());
    // The helper opens the file while it is still empty.
    ASSERT_EQ(preview.readLine(), "open 0");

    data.tblAmort.open();
    // Appends the 360 rows as one batch. Closing the table leaves them on disk before the helper
    // reads.
    appendAmortRows(data.tblAmort, 1, 360);
    data.tblAmort.close();
    expectPreviewShowsTheSchedule(preview);

    // A separate reader checks that the header's record count agrees with the records actually in
    // the file.
    const DbfreadTable independent = readWithDbfread("TEMPAMORT.DBF");
    ASSERT_EQ(independent.status, 0) << independent.output;
    EXPECT_EQ(independent.headerCount, 360);
    ASSERT_EQ(independent.records.size(), 360u);
    // Row 360: December 2053, 360 * 0.25 = 90, -360 * 1.5 = -540.
    EXPECT_EQ(independent.records.back(), (DbfreadRecord{{"C_FLD1", "'2053'"},
                                                         {"D_FLD1", "2053-12-15"},
                                                         {"N_FLD1", "360.0"},
                                                         {"N_FLD2", "1234.56"},
                                                         {"N_FLD3", "90.0"},
                                                         {"N_FLD4", "-540.0"},
                                                         {"N_FLD5", "999999639.99"}}));
}

}  // namespace
