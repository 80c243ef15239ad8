/*
 * Tests exporting a reported schedule as CSV or XLSX. Loans are generated into TEMPAMORT.DBF,
 * wrapped with a fixed header and totals into a ReportedSchedule, and exported. The result is then
 * read back either by the Python checker or character by character. Further cases cover choosing
 * the format from the file name, number text that ignores the region's separators, and replacing
 * an existing file with umask-based permissions. The failure cases require that no extra file is
 * left and that an earlier file keeps its content.
 */
#include "exportcheck.h"
#include "namedcase.h"
#include "scheduletable.h"

#include "amortization/scheduleexport.h"

#include "calcutils/errors.h"
#include "calcutils/numbertext.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const ReportHeader kHeader{"01/15/2024", "Loan Amount: $100,000.00", "Rate: 12.000%", "Term: 60 months"};

std::string contentOf(const fs::path &path)
{
    // A missing file yields an empty string, because the stream iterator reads nothing from a
    // failed stream.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

void writeText(const fs::path &path, const std::string &text)
{
    // The temporary stream is flushed and closed at the end of the statement, so the text is on
    // disk before the next line runs.
    std::ofstream(path, std::ios::binary) << text;
}

// This collects every name in the folder as a set, so a test can require that nothing besides the
// expected files was left behind.
std::set<std::string> namesIn(const fs::path &folder)
{
    std::set<std::string> names;
    for (const fs::directory_entry &entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

ReportedSchedule reported(std::vector<ScheduleRow> rows)
{
    // The totals are computed from schedule.rows, not from the argument, because the argument has
    // already been moved into the schedule at this point.
    ReportedSchedule schedule{kHeader, std::move(rows), {}};
    schedule.totals = scheduleTotals(schedule.rows);
    return schedule;
}

struct ReadBackCase : NamedCase
{
    Loan loan;
    const char *compared;
};

using ExportReadBack = ::testing::TestWithParam<ReadBackCase>;

TEST_P(ExportReadBack, EveryCellEqualsTheTableAndTheReport)
{
    const ReadBackCase &c = GetParam();
    ScheduleTable table;
    table.generate(c.loan);
    int status = -1;
    // The output has one line per difference before the summary line. Streaming it on failure
    // therefore shows which cell or total disagreed.
    const std::string output = checkScheduleExport(reported(table.rows()), status);
    EXPECT_EQ(status, 0) << output;
    EXPECT_EQ(output, c.compared);
}

// 250,000.00 at 6.5 % over forty years from May 2024.
const Loan kFortyYears{.amount = "250000.00", .rate = "6.500", .term = 480, .months = 480, .month = 5};
// The worked example asked for 360 months: one row beyond the term.
const Loan kBeyondTheTerm{.months = 360};

// 480 payments from May 2024 end in April 2064: 41 calendar years.
INSTANTIATE_TEST_SUITE_P(
    Export, ExportReadBack,
    ::testing::Values(ReadBackCase{"DefaultSchedule", Loan(), "compared 60 rows and 5 year totals\n"},
                      ReadBackCase{"FortyYearsFromMay", kFortyYears, "compared 480 rows and 41 year totals\n"},
                      ReadBackCase{"NegativeLastBalance", kBeyondTheTerm, "compared 61 rows and 6 year totals\n"},
                      // Spreadsheets show no date before 1900, and count 1900 as a leap year.
                      ReadBackCase{"AroundNineteenHundred", Loan{.months = 24, .year = 1899, .month = 1},
                                   "compared 24 rows and 2 year totals\n"}),
    caseName);

TEST(ExportCsv, LinesAsWrittenByHand)
{
    ScheduleTable table;
    table.generate(kBeyondTheTerm);
    // kBeyondTheTerm yields 61 rows. The last of these takes no interest and leaves a balance of
    // -2224.01.
    exportSchedule(reported(table.rows()), ExportFormat::Csv, "schedule.csv");
    const std::string text = contentOf("schedule.csv");
    // The first 120 characters are exactly the caption line (73 with its CR LF) and row 1 (47).
    // Lines end in CR LF, dates are ISO, and amounts carry no thousands separator.
    EXPECT_EQ(text.substr(0, 120),
              "Payment #,Due Date,Monthly Payment,To Interest,To Principal,New Balance\r\n"
              "1,2024-01-15,2224.44,1000.00,1224.44,98775.56\r\n");
    // The last 45 characters are exactly row 61, including its minus sign.
    EXPECT_EQ(text.substr(text.size() - 45), "61,2029-01-15,2224.44,0.00,2224.44,-2224.01\r\n");
}

TEST(ExportCsv, SameTextWhateverTheRegion)
{
    ScheduleTable table;
    table.generate(Loan());
    const ReportedSchedule schedule = reported(table.rows());
    exportSchedule(schedule, ExportFormat::Csv, "here.csv");
    // The number separators are swapped for the second export and reset to {} afterwards, so later
    // tests see the default again. The CSV text must not change either way.
    numberSeparators() = {',', '.'};
    exportSchedule(schedule, ExportFormat::Csv, "elsewhere.csv");
    numberSeparators() = {};
    EXPECT_EQ(contentOf("elsewhere.csv"), contentOf("here.csv"));
    // Row 12 must appear as a whole line, bounded by CR LF on both sides.
    EXPECT_NE(contentOf("here.csv").find("\r\n12,2024-12-15,2224.44,858.37,1366.07,84471.04\r\n"), std::string::npos);
}

TEST(ExportCsv, EmptyScheduleHasItsCaptionsOnly)
{
    TemporaryWorkDir dir;
    exportSchedule(reported({}), ExportFormat::Csv, "empty.csv");
    EXPECT_EQ(contentOf("empty.csv"), "Payment #,Due Date,Monthly Payment,To Interest,To Principal,New Balance\r\n");
    // An empty schedule still produces a workbook file with some content.
    exportSchedule(reported({}), ExportFormat::Xlsx, "empty.xlsx");
    EXPECT_GT(fs::file_size("empty.xlsx"), 0u);
}

struct FormatCase : NamedCase
{
    const char *fileName;
    std::optional<ExportFormat> format;
};

using FormatByName = ::testing::TestWithParam<FormatCase>;

TEST_P(FormatByName, FromTheExtension)
{
    // Only the last extension counts, compared without regard to case. A name with no dot gives
    // nullopt even when the whole name is "xlsx".
    EXPECT_EQ(exportFormatOf(GetParam().fileName), GetParam().format);
}

INSTANTIATE_TEST_SUITE_P(Export, FormatByName,
                         ::testing::Values(FormatCase{"Workbook", "/tmp/loan.xlsx", ExportFormat::Xlsx},
                                           FormatCase{"WorkbookInCapitals", "LOAN.XLSX", ExportFormat::Xlsx},
                                           FormatCase{"Csv", "loan.csv", ExportFormat::Csv},
                                           FormatCase{"CsvMixedCase", "loan.Csv", ExportFormat::Csv},
                                           FormatCase{"OtherExtension", "loan.txt", std::nullopt},
                                           FormatCase{"ExtensionNotLast", "loan.csv.bak", std::nullopt},
                                           FormatCase{"NameWithoutDot", "xlsx", std::nullopt}),
                         caseName);

TEST(ExportFile, ReplacesAnEarlierFileWithTheUsualPermissions)
{
    TemporaryWorkDir dir;
    // The earlier text is longer than the new export, so leftover bytes would show if the file
    // were not truncated.
    writeText("schedule.csv", "an earlier export that is longer than the new one will be");
    exportSchedule(reported({}), ExportFormat::Csv, "schedule.csv");
    EXPECT_EQ(contentOf("schedule.csv"), "Payment #,Due Date,Monthly Payment,To Interest,To Principal,New Balance\r\n");
    // umask can only be read by setting it, so it is set to 0 and immediately restored.
    const mode_t mask = umask(0);
    umask(mask);
    struct stat status
    {
    };
    ASSERT_EQ(stat("schedule.csv", &status), 0);
    // The exported file must have the mode a plain creation gives: 0666 less the umask, for
    // example 0644 under a umask of 022.
    EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask);
    // Only the export itself may remain, with no temporary or backup file beside it.
    EXPECT_EQ(namesIn("."), (std::set<std::string>{"schedule.csv"}));
}

// Every failure case runs once per format. All of them use the 480-row schedule, whose exports are
// far larger than the 4096-byte limit used below.
class FailedExport : public ::testing::TestWithParam<ExportFormat>
{
protected:
    // A schedule of 480 rows, some 30 KB as CSV.
    void SetUp() override
    {
        table.generate(kFortyYears);
        schedule = reported(table.rows());
    }

    // Returns the AppError text, or "no error" when the export succeeds, so an unexpected success
    // shows up as a mismatch.
    std::string failure(const std::string &path)
    {
        try {
            exportSchedule(schedule, GetParam(), path);
        } catch (const AppError &e) {
            return e.what();
        }
        return "no error";
    }

    ScheduleTable table;
    ReportedSchedule schedule;
};

TEST_P(FailedExport, FolderThatIsAFile)
{
    writeText("folder", "a file where the folder should be");
    // The path's parent is a regular file, so creating the export fails with the system's
    // not-a-directory message.
    EXPECT_EQ(failure("folder/schedule.out"), "Not a directory");
    // Besides the blocking file, only TEMPAMORT.DBF from SetUp may exist: no partial export.
    EXPECT_EQ(namesIn("."), (std::set<std::string>{"TEMPAMORT.DBF", "folder"}));
}

TEST_P(FailedExport, FolderNobodyMayWriteIn)
{
    // Not even root creates files among the kernel's process entries.
    EXPECT_NE(failure("/proc/quillmont-schedule.out"), "no error");
    // No file may appear under /proc after the failure.
    EXPECT_FALSE(fs::exists("/proc/quillmont-schedule.out"));
}

TEST_P(FailedExport, FullDiskKeepsTheEarlierFile)
{
    writeText("schedule.out", "the earlier export");
    // A file size limit fails writes as a full disk does, for root too.
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    // SIGXFSZ is ignored so that a write past the limit fails with an error instead of ending the
    // test process.
    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = previous;
    limited.rlim_cur = 4096;
    // The 4096-byte limit lies below either export's size, so writing fails partway through.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const std::string error = failure("schedule.out");
    // The limit and the signal handler are restored straight after the export, before any check
    // runs.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousSignal);
    EXPECT_EQ(error, "File too large");
    // The earlier file's content must survive the failed export unchanged.
    EXPECT_EQ(contentOf("schedule.out"), "the earlier export");
    EXPECT_EQ(namesIn("."), (std::set<std::string>{"TEMPAMORT.DBF", "schedule.out"}));
}

INSTANTIATE_TEST_SUITE_P(Export, FailedExport, ::testing::Values(ExportFormat::Xlsx, ExportFormat::Csv),
                         [](const ::testing::TestParamInfo<ExportFormat> &info) {
                             // The instances are named after the format, giving test names like
                             // Export/FailedExport.FullDiskKeepsTheEarlierFile/Csv.
                             return std::string(info.param == ExportFormat::Xlsx ? "Xlsx" : "Csv");
                         });

}  // namespace
