#include "exportcheck.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>

namespace {

using Line = std::vector<std::string>;

bool startsWith(const std::string &text, const std::string &start)
{
    return text.compare(0, start.size(), start) == 0;
}

// The report's printed lines, each its texts from left to right: the first
// page's loan line, then every year total and the grand total.
std::vector<Line> printedLines(const std::vector<ReportPage> &pages)
{
    std::vector<Line> lines;
    for (const ReportPage &page : pages) {
        std::map<double, std::map<double, std::string>> byHeight;
        for (const TextItem &item : page.texts)
            byHeight[item.y][item.x] = item.text;
        for (const auto &[y, items] : byHeight) {
            Line line;
            for (const auto &[x, text] : items)
                line.push_back(text);
            if (line[0] == "Year End Total:" || line[0] == "Grand Total:"
                || (lines.empty() && startsWith(line[0], "Loan Amount: $")))
                lines.push_back(line);
        }
    }
    return lines;
}

// The checker's view of the report: the four loan texts, a line each, then
// the total lines with their items separated by tabs.
std::string reportText(const std::vector<ReportPage> &pages)
{
    const std::vector<Line> lines = printedLines(pages);
    const Line &loan = lines.at(0);
    // The payment's caption and amount stand apart on the page.
    std::string text = loan.at(0) + "\n" + loan.at(1) + "\n" + loan.at(2) + "\n" + loan.at(3) + loan.at(4) + "\n";
    for (std::size_t i = 1; i < lines.size(); ++i) {
        for (std::size_t k = 0; k < lines[i].size(); ++k)
            text += (k == 0 ? "" : "\t") + lines[i][k];
        text += "\n";
    }
    return text;
}

}  // namespace

std::string checkExport(const std::string &table, const std::string &workbook, const std::string &csv,
                        const std::vector<ReportPage> &pages, int &status)
{
    const std::string report = "report.txt";
    const std::string output = "checker.txt";
    std::ofstream(report, std::ios::binary) << reportText(pages);
    const std::string command = std::string("/usr/bin/python3 '") + CHECK_EXPORT_SCRIPT + "' '" + table + "' '"
                                + workbook + "' '" + csv + "' '" + report + "' > " + output + " 2>&1";
    status = std::system(command.c_str());
    std::ifstream printed(output, std::ios::binary);
    return {std::istreambuf_iterator<char>(printed), {}};
}
