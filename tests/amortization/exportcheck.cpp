/*
 * Checks exports with a Python script. The laid-out report pages are first flattened into
 * report.txt: the loan line, any option lines, the total lines split by tabs, and the savings
 * line. The script then compares the table, the workbook, the CSV and that text.
 * checkScheduleExport writes schedule.xlsx and schedule.csv into the working directory first, so
 * TEMPAMORT.DBF must already be there.
 */
#include "exportcheck.h"

#include "amortization/scheduleexport.h"
#include "tests/support/dbfread.h"

#include <fstream>
#include <map>

namespace {

using Line = std::vector<std::string>;

bool startsWith(const std::string &text, const std::string &start)
{
    // This stays correct when text is shorter than start: compare then sees unequal strings and
    // returns non-zero.
    return text.compare(0, start.size(), start) == 0;
}

// The checker's view of the report: the four loan texts of the first page,
// a line each, the options it names, then the total lines with their items
// separated by tabs, and what an extra saved.
std::string reportText(const std::vector<ReportPage> &pages)
{
    std::string loan;
    std::string applied;
    std::string totals;
    std::string savings;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        // Items are keyed by exact y and then by x. Each inner map is therefore one printed line
        // in left-to-right order, and the outer map visits lines from top to bottom.
        std::map<double, std::map<double, std::string>> byHeight;
        for (const TextItem &item : pages[p].texts)
            byHeight[item.y][item.x] = item.text;
        for (const auto &[y, items] : byHeight) {
            Line line;
            for (const auto &[x, text] : items)
                line.push_back(text);
            // line[0] always exists, because every y key holds at least one item.
            if (p == 0 && startsWith(line[0], "Loan Amount: $")) {
                // The payment's caption and amount stand apart on the page.
                loan = line.at(0) + "\n" + line.at(1) + "\n" + line.at(2) + "\n" + line.at(3) + line.at(4) + "\n";
            } else if (p == 0 && (startsWith(line[0], "Extra") || startsWith(line[0], "Last payment"))) {
                applied = line[0] + "\n";
            } else if (line[0] == "Year End Total:" || line[0] == "Grand Total:") {
                for (std::size_t k = 0; k < line.size(); ++k)
                    totals += (k == 0 ? "" : "\t") + line[k];
                totals += "\n";
            } else if (startsWith(line[0], "Interest saved:")) {
                savings = line[0] + "\n";
            }
        }
    }
    // The loan, option and savings texts keep the last match seen. Total lines accumulate across
    // all pages in print order.
    return loan + applied + totals + savings;
}

}  // namespace

std::string checkExport(const std::string &table, const std::string &workbook, const std::string &csv,
                        const std::vector<ReportPage> &pages, int &status)
{
    const std::string report = "report.txt";
    // report.txt is overwritten on each call. The temporary stream closes at the end of the
    // statement, before the script reads the file.
    std::ofstream(report, std::ios::binary) << reportText(pages);
    // The script receives the paths in a fixed order: table, workbook, CSV, report.
    const ScriptResult checked = runSystemPython(CHECK_EXPORT_SCRIPT, {table, workbook, csv, report});
    status = checked.status;
    return checked.output;
}

std::string checkScheduleExport(const ReportedSchedule &schedule, int &status)
{
    exportSchedule(schedule, ExportFormat::Xlsx, "schedule.xlsx");
    exportSchedule(schedule, ExportFormat::Csv, "schedule.csv");
    return checkExport("TEMPAMORT.DBF", "schedule.xlsx", "schedule.csv", layoutReport(schedule), status);
}
