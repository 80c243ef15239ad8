/*
 * Checks what the payment options change in the schedule table, the laid-out report and the
 * export. With every option off, the DBF file written by ScheduleTable::generate and a text dump
 * of layoutReport must equal the stored golden files. With options on, the tests inspect the
 * ReportedSchedule built by reportedSchedule from the header, the table's rows and the terms, and
 * find TextItems on each ReportPage by their y position through textsAt. Whatever the number of
 * rows, the savings line must stay on the grand total's page, and checkScheduleExport must report
 * success along with the counts it compared.
 */
#include "exportcheck.h"
#include "namedcase.h"
#include "scheduletable.h"

#include "amortization/scheduleterms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace ReportMetrics;

// The report, the table and the export of a schedule with and without the
// payment options.

namespace {

// Every report here uses this header; its loan, rate and term match the window defaults, so the
// layouts can be compared with the golden files.
const ReportHeader kHeader{"01/15/2024", "Loan Amount: $100,000.00", "Rate: 12.000%", "Term: 60 months"};
// The middle dot U+00B7 separates the options named in the applied line and in the savings line.
const std::string kDot = "\u00b7";

std::string contentOf(const std::string &path)
{
    // Reads the whole file in binary; a missing file yields an empty string, which the size
    // assertions then catch.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// Every item of the pages, one a line, positions to a millionth of a millimetre.
std::string pagesText(const std::vector<ReportPage> &pages)
{
    // The line format and the order within each page (texts, then lines, then rects) must match
    // the golden .layout files, so any change to either breaks the comparison.
    std::string out;
    char line[512];
    for (std::size_t p = 0; p < pages.size(); ++p) {
        out += "page " + std::to_string(p + 1) + "\n";
        for (const TextItem &t : pages[p].texts) {
            std::snprintf(line, sizeof line, "text %.6f %.6f %.6f %s %s %s\n", t.x, t.y, t.width,
                          t.align == TextAlign::Right ? "right" : "left", t.bold ? "bold" : "regular", t.text.c_str());
            out += line;
        }
        for (const LineItem &l : pages[p].lines) {
            std::snprintf(line, sizeof line, "line %.6f %.6f %.6f %.6f\n", l.x, l.y, l.length, l.penWidth);
            out += line;
        }
        for (const RectItem &r : pages[p].rects) {
            std::snprintf(line, sizeof line, "rect %.6f %.6f %.6f %.6f %.6f\n", r.x, r.y, r.width, r.height,
                          r.penWidth);
            out += line;
        }
    }
    return out;
}

// The boxes of the schedule window as it opens, with the worked example's
// first payment date and the given months and payment.
ScheduleTerms windowDefaults(const char *months, const char *payment)
{
    // value() requires the entries to pass the checks; every caller here passes boxes the window
    // accepts.
    return checkScheduleEntries({"100000.00", "12.000", "60", payment, months, {2024, 1, 15}}).terms.value();
}

struct GoldenCase : NamedCase
{
    // The months to print and the payment box, both as typed text.
    const char *months;
    const char *payment;
};

using OptionsOff = ::testing::TestWithParam<GoldenCase>;

// The golden files were written by the build of the commit before the
// payment options, with these loans and the same header.
TEST_P(OptionsOff, TableAndReportAsBeforeTheOptions)
{
    const GoldenCase &c = GetParam();
    const ScheduleTerms terms = windowDefaults(c.months, c.payment);
    ScheduleTable table;
    // generate writes TEMPAMORT.DBF into the current directory, which is the file read back below.
    table.generate(terms);
    const std::string golden = std::string(GOLDEN_DIR) + "/" + c.name;
    std::string written = contentOf("TEMPAMORT.DBF");
    std::string expected = contentOf(golden + ".DBF");
    // A size above 4 proves the golden file exists and is long enough to hold bytes 1 to 3 before
    // they are replaced.
    ASSERT_GT(expected.size(), 4u);
    ASSERT_EQ(written.size(), expected.size());
    // Bytes 1 to 3 hold the day the file was last written.
    written.replace(1, 3, "---");
    expected.replace(1, 3, "---");
    EXPECT_EQ(written, expected);

    const ReportedSchedule schedule = reportedSchedule(kHeader, table.rows(), terms);
    // With every option off there must be neither an applied line nor a comparison, so the layout
    // stays the same as in the golden file.
    EXPECT_TRUE(schedule.header.applied.empty());
    EXPECT_FALSE(schedule.withoutExtra);
    EXPECT_EQ(pagesText(layoutReport(schedule)), contentOf(golden + ".layout"));
}

INSTANTIATE_TEST_SUITE_P(WhatIf, OptionsOff,
                         ::testing::Values(GoldenCase{"defaults", "60", "0.00"}, GoldenCase{"months360", "360", "0.00"},
                                           GoldenCase{"payment2500", "360", "2500.00"}),
                         caseName);

bool near(double a, double b)
{
    // A millionth of a millimetre, matching the six decimals that pagesText prints.
    return std::fabs(a - b) < 1e-6;
}

std::vector<const TextItem *> textsAt(const ReportPage &page, double y)
{
    // Returns pointers into page.texts in page order; they stay valid only as long as the page
    // does.
    std::vector<const TextItem *> items;
    for (const TextItem &item : page.texts) {
        if (near(item.y, y))
            items.push_back(&item);
    }
    return items;
}

// What the report of the terms shows, from the rows written into the table.
ReportedSchedule reportOf(const ScheduleTerms &terms)
{
    ScheduleTable table;
    table.generate(terms);
    // The rows come from a freshly generated table, so the report reflects exactly what generate
    // wrote.
    return reportedSchedule(kHeader, table.rows(), terms);
}

ScheduleTerms hundredAMonth()
{
    ScheduleTerms terms = windowDefaults("60", "0.00");
    // The window defaults plus 100.00 extra a month, with the closing check box left off.
    terms.options.extraMonthly = Currency::fromText("100.00");
    return terms;
}

class HundredAMonth : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each test gets its own schedule and layout, built fresh in SetUp.
        schedule = reportOf(hundredAMonth());
        pages = layoutReport(schedule);
    }
    ReportedSchedule schedule;
    std::vector<ReportPage> pages;
};

TEST_F(HundredAMonth, HeaderNamesTheOptionsOnEveryPage)
{
    ASSERT_EQ(pages.size(), 2u);
    for (const ReportPage &page : pages) {
        const std::vector<const TextItem *> applied = textsAt(page, kAppliedTop);
        ASSERT_EQ(applied.size(), 1u);
        // The check box is off, yet the applied text still names Last payment adjusted once an
        // extra a month is set.
        EXPECT_EQ(applied[0]->text, "Extra: $100.00 a month " + kDot + " Last payment adjusted");
        EXPECT_FALSE(applied[0]->bold);
        // Within the band, and clear of the title line above and the loan line below.
        EXPECT_DOUBLE_EQ(applied[0]->x, 3.2);
        EXPECT_LE(applied[0]->x + applied[0]->width, kPaperWidth - 2 * kMargin + 1e-9);
        EXPECT_GE(applied[0]->y, 2.1 + kTextHeight);
        EXPECT_LE(applied[0]->y + kTextHeight, 12.7);
    }
}

TEST_F(HundredAMonth, HeaderShowsTheLevelPayment)
{
    // Every row but the last pays 2,324.44; the header keeps the amortized 2,224.44.
    for (const ReportPage &page : pages)
        EXPECT_EQ(textsAt(page, 12.7).back()->text, "2,224.44");
    // The third item of the first row's line at kPageHeaderHeight + 0.4 is the payment: 2,224.44 +
    // 100 = 2,324.44.
    EXPECT_EQ(textsAt(pages[0], kPageHeaderHeight + 0.4)[2]->text, "2,324.44");
}

TEST_F(HundredAMonth, SavingsBelowTheGrandTotal)
{
    const ReportPage &last = pages.back();
    // The grand total line is found 1.9 below the top of the last rect. Its items are the label,
    // the payment, the interest, an item not checked here, and the balance.
    const std::vector<const TextItem *> grand = textsAt(last, last.rects.back().y + 1.9);
    ASSERT_FALSE(grand.empty());
    EXPECT_EQ(grand[0]->text, "Grand Total:");
    // 56 x 2,324.44 + 1,234.12 paid, of which 31,402.76 interest.
    EXPECT_EQ(grand[1]->text, "131,402.76");
    EXPECT_EQ(grand[2]->text, "31,402.76");
    EXPECT_EQ(grand[4]->text, "0.00");
    const double bandTop = last.rects.back().y - 6.6;
    const std::vector<const TextItem *> savings = textsAt(last, bandTop + kGrandTotalHeight + 1.5);
    ASSERT_EQ(savings.size(), 1u);
    // Without the extra, 133,466.83 is paid, which is 33,466.83 interest; 33,466.83 − 31,402.76 =
    // 2,064.07 saved, and 60 − 57 = 3 payments fewer.
    EXPECT_EQ(savings[0]->text, "Interest saved: $2,064.07 " + kDot + " 3 payments fewer");
    EXPECT_TRUE(savings[0]->bold);
}

TEST(WhatIfReport, CloseOnlyNamesItAndSavesNothing)
{
    ScheduleTerms terms = windowDefaults("60", "0.00");
    terms.options.closeWithLastPayment = true;
    const ReportedSchedule schedule = reportOf(terms);
    // Closing alone is named in the applied line but creates no comparison, because without an
    // extra there is nothing to save.
    EXPECT_EQ(schedule.header.applied, "Last payment adjusted");
    EXPECT_FALSE(schedule.withoutExtra);
    // 59 x 2,224.44 + 2,224.87.
    EXPECT_EQ(reportAmount(schedule.totals.all.payment), "133,466.83");
    // The closing payment takes the leftover 0.43, so the balance ends at exactly zero.
    EXPECT_EQ(schedule.totals.balance, Currency());
    EXPECT_EQ(paymentText(schedule), "Amortized Payment: $2,224.44");
}

TEST(WhatIfReport, ComparisonRowsAreTheLoanWithoutExtra)
{
    const ReportedSchedule schedule = reportOf(hundredAMonth());
    ASSERT_TRUE(schedule.withoutExtra);
    const std::vector<ScheduleRow> &rows = schedule.withoutExtra->rows;
    // The comparison keeps all 60 rows of the plain loan, while the schedule with the extra has
    // 57.
    ASSERT_EQ(rows.size(), 60u);
    EXPECT_EQ(rows.front().payment, 2224.44);
    EXPECT_EQ(rows.back().payment, 2224.87);
    EXPECT_EQ(rows.back().balance, 0.0);
    EXPECT_EQ(schedule.rows.size(), 57u);
}

ReportedSchedule withSavings(std::vector<ScheduleRow> rows)
{
    // Builds a report straight from synthetic rows, with totals computed from them and a
    // comparison of 12.34 saved and 5 payments fewer but no rows of its own. This lets the layout
    // be tested without a real loan.
    ReportedSchedule schedule{kHeader, std::move(rows), {}};
    schedule.totals = scheduleTotals(schedule.rows);
    schedule.withoutExtra = ExtraComparison{{}, Currency::fromText("12.34"), 5};
    return schedule;
}

int pageOfText(const std::vector<ReportPage> &pages, const std::string &start)
{
    for (std::size_t i = 0; i < pages.size(); ++i) {
        for (const TextItem &item : pages[i].texts) {
            if (item.text.rfind(start, 0) == 0)
                return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

// 33 rows from January: 28.8 + 2 x (12 x 5.3 + 10.6) + 9 x 5.3 + 10.6 = 235.5
// leaves 18.5 of 254.0, room for the grand total (15.9) but not for it with
// the savings (23.3).
TEST(WhatIfReport, SavingsMoveWithTheGrandTotal)
{
    const std::vector<ReportPage> plain = layoutReport(kHeader, syntheticRows(33, 1));
    EXPECT_EQ(plain.size(), 1u);
    const std::vector<ReportPage> pages = layoutReport(withSavings(syntheticRows(33, 1)));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pageOfText(pages, "Grand Total:"), 2);
    EXPECT_EQ(pageOfText(pages, "Interest saved:"), 2);
    // On the new page the grand total sits 8.5 below the page header, and the savings line sits
    // kGrandTotalHeight + 1.5 below that.
    EXPECT_EQ(textsAt(pages[1], kPageHeaderHeight + 8.5)[0]->text, "Grand Total:");
    EXPECT_EQ(textsAt(pages[1], kPageHeaderHeight + kGrandTotalHeight + 1.5)[0]->text,
              "Interest saved: $12.34 " + kDot + " 5 payments fewer");
}

using SavingsBreaks = ::testing::TestWithParam<int>;

// Whatever the length, the savings follow the grand total on its page and
// nothing runs past the printable height.
TEST_P(SavingsBreaks, SavingsStayWithTheGrandTotal)
{
    const std::vector<ReportPage> pages = layoutReport(withSavings(syntheticRows(GetParam(), 1)));
    // pages.size() is the last page, so both lines must fall on it.
    EXPECT_EQ(pageOfText(pages, "Interest saved:"), static_cast<int>(pages.size()));
    EXPECT_EQ(pageOfText(pages, "Grand Total:"), static_cast<int>(pages.size()));
    for (const ReportPage &page : pages) {
        for (const TextItem &item : page.texts)
            EXPECT_LE(item.y + kTextHeight, kPrintableHeight) << item.text;
    }
}

// The values cluster around 33 rows, where the grand total and the savings stop fitting together
// on one page, and also cover one row and multi-page schedules.
INSTANTIATE_TEST_SUITE_P(WhatIfReport, SavingsBreaks, ::testing::Values(1, 30, 32, 33, 34, 35, 36, 37, 72, 360),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return "Rows" + std::to_string(info.param) + "FromJanuary";
                         });

struct ExportCase : NamedCase
{
    // The terms are built by a function so each case gets them only when its test runs.
    ScheduleTerms (*terms)();
    const char *compared;
};

using WhatIfExport = ::testing::TestWithParam<ExportCase>;

TEST_P(WhatIfExport, EveryCellEqualsTheTableAndTheReport)
{
    const ExportCase &c = GetParam();
    ScheduleTable table;
    const ScheduleTerms terms = c.terms();
    table.generate(terms);
    // Starts at -1 so a status that checkScheduleExport never sets fails the expectation.
    int status = -1;
    const std::string output = checkScheduleExport(reportedSchedule(kHeader, table.rows(), terms), status);
    EXPECT_EQ(status, 0) << output;
    EXPECT_EQ(output, c.compared);
}

ScheduleTerms fiftyThousandOnce()
{
    ScheduleTerms terms = windowDefaults("60", "0.00");
    terms.options.extraOnce = Currency::fromText("50000");
    terms.options.extraOnceAt = 12;
    // The 50,000 at payment 12 together with closing ends the loan at payment 29, and the export
    // must then compare 29 rows over 3 years.
    terms.options.closeWithLastPayment = true;
    return terms;
}

INSTANTIATE_TEST_SUITE_P(
    WhatIf, WhatIfExport,
    ::testing::Values(ExportCase{"HundredAMonth", hundredAMonth, "compared 57 rows and 5 year totals\n"},
                      // Paid off in May 2026, the 29th payment.
                      ExportCase{"FiftyThousandOnce", fiftyThousandOnce, "compared 29 rows and 3 year totals\n"}),
    caseName);

}  // namespace
