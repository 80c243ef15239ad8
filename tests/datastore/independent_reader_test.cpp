/*
 * Checks that files written by TTable match an independent DBF reader, in both directions. In the
 * first direction, each parameter writes a table through TTable and the file is then read with
 * readWithDbfread. That reader's line-per-item summary (header, fields, records, deleted count)
 * must match exactly. In the other direction, a table written by a Python script using the dbf
 * package is opened with TTable. The test reads its fields and rows, appends one row, and checks
 * the result again with dbfread.
 */
#include "testsupport.h"

#include "tests/support/dbfread.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// One row of the parameter table: a test name, the file to create in a temporary directory, how to
// fill it, and the summary expected back.
struct WrittenTable
{
    const char *name;
    const char *fileName;
    std::function<void(TTable &)> write;
    const char *dbfread;  // what dbfread reads in the file
};

class DbfreadReads : public testing::TestWithParam<WrittenTable>
{
};

TEST_P(DbfreadReads, TheTableAsWritten)
{
    const WrittenTable &row = GetParam();
    TemporaryWorkDir dir;
    // TTable is constructed with a path inside the temporary directory, so each case writes its
    // own file.
    TTable table(dir.file(row.fileName));
    row.write(table);

    const DbfreadTable result = readWithDbfread(table.fileName());
    // A nonzero status means dbfread itself failed; its output is printed so the cause shows up in
    // the failure.
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(result.output, row.dbfread);
}

// The header numbers in the expected summaries follow from the field lists. For the schedule
// table, headerlen is 32 + 7 * 32 + 1 = 257 and recordlen is 1 + 4 + 8 + 5 * 12 = 73. For the
// preference table, with 19 fields, headerlen is 32 + 19 * 32 + 1 = 641 and recordlen is 63.
INSTANTIATE_TEST_SUITE_P(
    Tables, DbfreadReads,
    testing::Values(
        WrittenTable{"schedule_table", "TEMPAMORT.DBF",
                     [](TTable &table) {
                         // The second row has a negative balance, so the summary also covers how a
                         // sign is written into a numeric field.
                         writeAmortTable(table, {{2024, 1, 15, {1, 2224.44, 1000, 1224.44, 98775.56}},
                                                 {2028, 12, 31, {60, 2224.44, 0.02, 2224.44, -0.25}}});
                     },
                     "HEADER version=3 records=2 headerlen=257 recordlen=73 language=1 encoding=cp437\n"
                     "FIELD C_FLD1 C 4 0\n"
                     "FIELD D_FLD1 D 8 0\n"
                     "FIELD N_FLD1 N 12 2\n"
                     "FIELD N_FLD2 N 12 2\n"
                     "FIELD N_FLD3 N 12 2\n"
                     "FIELD N_FLD4 N 12 2\n"
                     "FIELD N_FLD5 N 12 2\n"
                     "RECORD C_FLD1='2024' D_FLD1=2024-01-15 N_FLD1=1.0 N_FLD2=2224.44 N_FLD3=1000.0 N_FLD4=1224.44 "
                     "N_FLD5=98775.56\n"
                     "RECORD C_FLD1='2028' D_FLD1=2028-12-31 N_FLD1=60.0 N_FLD2=2224.44 N_FLD3=0.02 N_FLD4=2224.44 "
                     "N_FLD5=-0.25\n"
                     "DELETED 0\n"},
        WrittenTable{"preference_table", "ZIVORODI.DBF",
                     [](TTable &table) {
                         // Ten single-digit weights and a result with one more decimal than the
                         // RESULT field holds, so the written value has to be rounded.
                         writePrefTable(table, {0, 1, 2, 3, 4, 0, 1, 2, 3, 4}, 4.25);
                     },
                     "HEADER version=3 records=1 headerlen=641 recordlen=63 language=1 encoding=cp437\n"
                     "FIELD LAST_UPD C 10 0\n"
                     "FIELD AVG_AMT N 14 0\n"
                     "FIELD AVG_DTI N 3 0\n"
                     "FIELD AVG_FEE N 5 2\n"
                     "FIELD AVG_LTV N 3 0\n"
                     "FIELD AVG_RATE N 7 3\n"
                     "FIELD AVG_SCORE N 3 0\n"
                     "FIELD AVG_TERM N 3 0\n"
                     "FIELD WGT_AMT N 1 0\n"
                     "FIELD WGT_COL N 1 0\n"
                     "FIELD WGT_DTI N 1 0\n"
                     "FIELD WGT_FEE N 1 0\n"
                     "FIELD WGT_GUT N 1 0\n"
                     "FIELD WGT_HB N 1 0\n"
                     "FIELD WGT_LTV N 1 0\n"
                     "FIELD WGT_RATE N 1 0\n"
                     "FIELD WGT_SCORE N 1 0\n"
                     "FIELD WGT_TERM N 1 0\n"
                     "FIELD RESULT N 4 1\n"
                     // 4.25 is exact in binary: the half goes up to 4.3.
                     "RECORD LAST_UPD='01/15/2024' AVG_AMT=100000 AVG_DTI=30 AVG_FEE=1.0 AVG_LTV=70 AVG_RATE=12.0 "
                     "AVG_SCORE=600 AVG_TERM=60 WGT_AMT=0 WGT_COL=1 WGT_DTI=2 WGT_FEE=3 WGT_GUT=4 WGT_HB=0 WGT_LTV=1 "
                     "WGT_RATE=2 WGT_SCORE=3 WGT_TERM=4 RESULT=4.3\n"
                     "DELETED 0\n"}),
    [](const testing::TestParamInfo<WrittenTable> &info) { return std::string(info.param.name); });

TEST(IndependentReader, TableWrittenByPythonDbfOpens)
{
    // Sets the date format that displayText uses below, so the Date field is expected to read back
    // as "01/15/2024".
    setShortDateFormat("MM/dd/yyyy", '/');
    TemporaryWorkDir dir;
    const std::string path = dir.file("TEMPAMORT.DBF");
    // The script writes the table at path with the system Python; if it fails, its output is shown
    // and the test stops.
    const ScriptResult result = runSystemPython(WRITE_WITH_DBF_SCRIPT, {path});
    ASSERT_EQ(result.status, 0) << result.output;

    TTable table(path);
    table.open();
    ASSERT_EQ(table.fields().size(), 7u);
    EXPECT_EQ(table.fields()[1]->kind(), FieldKind::Date);
    // N_FLD2 is the fifth field, so index 4 checks the width and decimals python-dbf recorded for
    // a numeric field.
    EXPECT_EQ(table.fields()[4]->width(), 12);
    EXPECT_EQ(table.fields()[4]->decimals(), 2);
    EXPECT_EQ(table.recordCount(), 2);  // the deleted row is hidden

    table.first();
    EXPECT_EQ(table.fieldByName("C_FLD1").asString(), "2024");
    EXPECT_EQ(table.fieldByName("D_FLD1").displayText(), "01/15/2024");
    EXPECT_EQ(table.fieldByName("N_FLD1").asInteger(), 1);
    EXPECT_EQ(table.fieldByName("N_FLD2").asFloat(), 2224.44);
    EXPECT_EQ(table.fieldByName("N_FLD5").asFloat(), 98775.56);
    table.next();
    // The second row's date is empty. TTable reports it as null, and asDate returns 0.0 for it.
    EXPECT_TRUE(table.fieldByName("D_FLD1").isNull());
    EXPECT_EQ(table.fieldByName("D_FLD1").asDate(), 0.0);
    EXPECT_EQ(table.fieldByName("N_FLD1").asInteger(), 2);
    EXPECT_EQ(table.fieldByName("N_FLD3").asFloat(), 987.75);
    EXPECT_EQ(table.fieldByName("N_FLD5").asFloat(), -0.25);
    table.next();
    EXPECT_TRUE(table.eof());

    // Our own append lands after python-dbf's rows and reads back there.
    appendAmortRow(table, 2024, 3, 15, 3, 1, 1, 1, 1);
    // The table is closed before the external reader inspects the file.
    table.close();
    const DbfreadTable check = readWithDbfread(path);
    ASSERT_EQ(check.status, 0) << check.output;
    // The appended row is searched for in the summary instead of compared at a fixed place,
    // because python-dbf's rows come before it.
    EXPECT_NE(check.output.find("RECORD C_FLD1='2024' D_FLD1=2024-03-15 N_FLD1=3.0"), std::string::npos)
        << check.output;
    // The deleted row python-dbf wrote is still counted in the file: hiding it when reading did
    // not remove it when appending.
    EXPECT_NE(check.output.find("DELETED 1\n"), std::string::npos) << check.output;
}

}  // namespace
