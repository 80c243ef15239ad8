/*
 * Tests layoutReport, which turns a header and schedule rows into pages of positioned texts, lines
 * and rectangles. The helpers rebuild printed lines by collecting the texts whose y lies within
 * 1e-6 and sorting them by x. Detail lines are recognised by the payment-number column's right
 * edge at 15.9, and total lines by a caption at x 3.2. The tests cover the header band, the column
 * edges, year and grand totals, page breaks against kPrintableHeight, header text formatting, and
 * each text's fitWidth. The comments' sums take the header band as 28.8, a detail line as 5.3 and
 * a year total as 10.6.
 */
#include "namedcase.h"
#include "scheduletable.h"

#include "calcutils/errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace ReportMetrics;

namespace {

using Texts = std::vector<std::string>;

const ReportHeader kHeader{"01/15/2024", "Loan Amount: $100,000.00", "Rate: 12.000%", "Term: 60 months"};

bool near(double a, double b)
{
    // An absolute tolerance of 1e-6 absorbs rounding in the layout's sums of heights such as 28.8
    // + 36 x 5.3.
    return std::fabs(a - b) < 1e-6;
}

// The texts printed at one height of a page, left to right.
Texts lineAt(const ReportPage &page, double y)
{
    // Pointers are sorted instead of copies of the items. They stay valid as long as the page
    // does.
    std::vector<const TextItem *> items;
    for (const TextItem &item : page.texts) {
        if (near(item.y, y))
            items.push_back(&item);
    }
    std::sort(items.begin(), items.end(), [](const TextItem *a, const TextItem *b) { return a->x < b->x; });
    Texts texts;
    for (const TextItem *item : items)
        texts.push_back(item->text);
    return texts;
}

// Every line of the pages that starts with the given text, in print order.
std::vector<Texts> linesStartingWith(const std::vector<ReportPage> &pages, const std::string &first)
{
    std::vector<Texts> lines;
    for (const ReportPage &page : pages) {
        for (const TextItem &item : page.texts) {
            // Only a text at x 3.2, where the total captions begin, starts a line. The same text
            // elsewhere on the line is ignored.
            if (item.text == first && near(item.x, 3.2))
                lines.push_back(lineAt(page, item.y));
        }
    }
    return lines;
}

const TextItem *findText(const ReportPage &page, const std::string &text)
{
    // Returns the first match in page order, or nullptr when the text is absent.
    for (const TextItem &item : page.texts) {
        if (item.text == text)
            return &item;
    }
    return nullptr;
}

// Detail lines: the ones whose first item is the payment number column.
int detailCount(const ReportPage &page)
{
    // Counts every right-aligned text whose right edge is 15.9, the payment-number column, which
    // gives one per detail line.
    return static_cast<int>(std::count_if(page.texts.begin(), page.texts.end(), [](const TextItem &item) {
        return item.align == TextAlign::Right && near(item.x + item.width, 15.9);
    }));
}

std::vector<ReportPage> layoutOf(const Loan &loan)
{
    ScheduleTable table;
    table.generate(loan);
    return layoutReport(kHeader, table.rows());
}

class DefaultReport : public ::testing::Test
{
protected:
    void SetUp() override { pages = layoutOf(Loan()); }
    std::vector<ReportPage> pages;
};

TEST_F(DefaultReport, LoanLineOnEveryPage)
{
    // The 60 default rows split into 36 on the first page and 24 on the second.
    ASSERT_EQ(pages.size(), 2u);
    // The payment caption and its amount are separate items, with "$" at the end of the caption.
    const Texts expected{"Loan Amount: $100,000.00", "Rate: 12.000%", "Term: 60 months", "Amortized Payment: $",
                         "2,224.44"};
    EXPECT_EQ(lineAt(pages[0], 12.7), expected);
    EXPECT_EQ(lineAt(pages[1], 12.7), expected);
}

TEST_F(DefaultReport, CaptionsAndPageNumbers)
{
    const Texts captions{"Payment #", "Due Date", "Monthly Payment", "To Interest", "To Principal", "New Balance"};
    for (std::size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(lineAt(pages[i], 21.2), captions) << "page " << i + 1;
        // Heights 2.1, 3.2 and 21.2 hold the print date with the title, the page number, and the
        // column captions.
        EXPECT_EQ(lineAt(pages[i], 2.1), (Texts{"01/15/2024", "Amortization Schedule"})) << "page " << i + 1;
        EXPECT_EQ(lineAt(pages[i], 3.2), Texts{std::to_string(i + 1)}) << "page " << i + 1;
        const TextItem *number = findText(pages[i], std::to_string(i + 1));
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->align, TextAlign::Right);
        // The page number is right-aligned and ends at 185.7.
        EXPECT_DOUBLE_EQ(number->x + number->width, 185.7);
        ASSERT_FALSE(pages[i].lines.empty());
        // The first line item is a rule at height 26.5 with a length of 184.4.
        EXPECT_DOUBLE_EQ(pages[i].lines.front().y, 26.5);
        EXPECT_DOUBLE_EQ(pages[i].lines.front().length, 184.4);
    }
}

TEST_F(DefaultReport, FirstDetailLine)
{
    // The first detail line sits 0.4 below the header band, at 29.2.
    EXPECT_EQ(lineAt(pages[0], kPageHeaderHeight + 0.4),
              (Texts{"1", "01/15/2024", "2,224.44", "1,000.00", "1,224.44", "98,775.56"}));
}

TEST_F(DefaultReport, DetailColumnsRightAligned)
{
    std::vector<double> rightEdges;
    for (const TextItem &item : pages[0].texts) {
        if (near(item.y, kPageHeaderHeight + 0.4)) {
            EXPECT_EQ(item.align, TextAlign::Right) << item.text;
            EXPECT_FALSE(item.bold) << item.text;
            rightEdges.push_back(item.x + item.width);
        }
    }
    std::sort(rightEdges.begin(), rightEdges.end());
    // These are the right edges of the six columns, sorted: payment number, due date, then the
    // four amounts.
    const std::vector<double> expected{15.9, 41.3, 79.1, 115.1, 150.0, 184.9};
    ASSERT_EQ(rightEdges.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(rightEdges[i], expected[i], 1e-9);
}

TEST_F(DefaultReport, YearTotalsRestartEachYear)
{
    const std::vector<Texts> totals = linesStartingWith(pages, "Year End Total:");
    ASSERT_EQ(totals.size(), 5u);
    // Starting in January, 2024 has 12 payments: 12 x 2224.44 = 26,693.28. The final year ends at
    // the last balance of 0.43.
    EXPECT_EQ(totals.front(), (Texts{"Year End Total:", "2024", "26,693.28", "11,164.32", "15,528.96", "84,471.04"}));
    EXPECT_EQ(totals.back(), (Texts{"Year End Total:", "2028", "26,693.28", "1,657.09", "25,036.19", "0.43"}));
}

TEST_F(DefaultReport, GrandTotalInDoubleRectangleOnPageTwo)
{
    EXPECT_TRUE(linesStartingWith({pages[0]}, "Grand Total:").empty());
    const std::vector<Texts> grand = linesStartingWith({pages[1]}, "Grand Total:");
    ASSERT_EQ(grand.size(), 1u);
    // 60 x 2224.44 = 133,466.40. The principal, 99,999.57, is 100,000.00 less the 0.43 left over.
    EXPECT_EQ(grand.front(), (Texts{"Grand Total:", "133,466.40", "33,466.83", "99,999.57", "0.43"}));
    ASSERT_EQ(pages[1].rects.size(), 1u);
    const RectItem &box = pages[1].rects.front();
    // On page two the band starts after 24 detail lines and the 2027 and 2028 totals, and the box
    // begins 6.6 below it.
    const double bandTop = kPageHeaderHeight + 24 * kDetailHeight + 2 * kYearTotalHeight;
    EXPECT_NEAR(box.y, bandTop + 6.6, 1e-9);
    EXPECT_DOUBLE_EQ(box.x, 1.1);
    EXPECT_DOUBLE_EQ(box.width, 186.5);
    EXPECT_DOUBLE_EQ(box.height, 8.5);
    // The grand total's box is drawn with twice the thin pen.
    EXPECT_DOUBLE_EQ(box.penWidth, 2 * kThinPen);
}

TEST_F(DefaultReport, ThreeYearsOnTheFirstPage)
{
    // 36 detail lines and three year totals fit on the first page.
    EXPECT_EQ(detailCount(pages[0]), 36);
    EXPECT_EQ(detailCount(pages[1]), 24);
    Texts firstPageYears;
    for (const Texts &line : linesStartingWith({pages[0]}, "Year End Total:"))
        firstPageYears.push_back(line.at(1));
    EXPECT_EQ(firstPageYears, (Texts{"2024", "2025", "2026"}));
    // 28.8 + 36 x 5.3 + 2 x 10.6 + 3.2: the third total's text.
    const std::vector<Texts> page2Lines = linesStartingWith({pages[1]}, "Year End Total:");
    EXPECT_EQ(page2Lines.size(), 2u);
    EXPECT_EQ(lineAt(pages[0], 244.0).at(1), "2026");
    // Page two starts with payment 37, the first row of 2027.
    EXPECT_EQ(lineAt(pages[1], kPageHeaderHeight + 0.4).at(0), "37");
}

TEST(ReportLayout, MayStartFirstYearOverEightRows)
{
    Loan loan;
    // A May start gives 8 payments in 2024, 12 in each year up to 2028, and 4 in 2029, for six
    // totals in all.
    loan.month = 5;
    const std::vector<ReportPage> pages = layoutOf(loan);
    const std::vector<Texts> totals = linesStartingWith(pages, "Year End Total:");
    ASSERT_EQ(totals.size(), 6u);
    // 8 x 2224.44 and 4 x 2224.44.
    EXPECT_EQ(totals.front().at(1), "2024");
    EXPECT_EQ(totals.front().at(2), "17,795.52");
    EXPECT_EQ(totals.back().at(1), "2029");
    EXPECT_EQ(totals.back().at(2), "8,897.76");
    // Detail index 7 is the eighth row, December. The total below it has its caption 3.2 under the
    // detail block.
    EXPECT_EQ(lineAt(pages[0], kPageHeaderHeight + 7 * kDetailHeight + 0.4).at(1), "12/15/2024");
    EXPECT_EQ(lineAt(pages[0], kPageHeaderHeight + 8 * kDetailHeight + 3.2).at(0), "Year End Total:");
}

TEST(ReportLayout, NegativeBalanceKeepsItsSign)
{
    Loan loan;
    // Asking for 360 months on the 60-month loan yields 61 rows. The last of them pays off no
    // interest and drives the balance to -2,224.01.
    loan.months = 360;
    const std::vector<ReportPage> pages = layoutOf(loan);
    ASSERT_EQ(pages.size(), 2u);
    const std::vector<Texts> details = linesStartingWith(pages, "Year End Total:");
    EXPECT_EQ(details.back(), (Texts{"Year End Total:", "2029", "2,224.44", "0.00", "2,224.44", "-2,224.01"}));
    EXPECT_EQ(linesStartingWith(pages, "Grand Total:").front().back(), "-2,224.01");
    // Row 61 follows rows 37 to 60 (24 detail lines) and the 2027 and 2028 totals on page two.
    const double lastDetail = kPageHeaderHeight + 24 * kDetailHeight + 2 * kYearTotalHeight + 0.4;
    EXPECT_EQ(lineAt(pages[1], lastDetail), (Texts{"61", "01/15/2029", "2,224.44", "0.00", "2,224.44", "-2,224.01"}));
}

TEST(ReportLayout, JanuaryYearsFillPageAndGrandTotalMoves)
{
    // 28.8 + 36 x 5.3 + 3 x 10.6 = 251.4 leaves 2.6 of 254.0, less than 15.9.
    const std::vector<ReportPage> pages = layoutReport(kHeader, syntheticRows(36, 1));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(detailCount(pages[0]), 36);
    EXPECT_EQ(linesStartingWith({pages[0]}, "Year End Total:").size(), 3u);
    EXPECT_EQ(detailCount(pages[1]), 0);
    EXPECT_EQ(lineAt(pages[1], 21.2).at(0), "Payment #");
    // With no detail lines on page two, the grand total sits 8.5 below the header band.
    EXPECT_EQ(lineAt(pages[1], kPageHeaderHeight + 8.5),
              (Texts{"Grand Total:", "3,600.00", "360.00", "3,240.00", "0.00"}));
    EXPECT_EQ(lineAt(pages[1], 12.7).back(), "100.00");
}

TEST(ReportLayout, EmptyTableGivesOneHeaderPage)
{
    // Without rows there is only the header page: its 14 texts, the single rule, no box, and 0.00
    // as the payment.
    const std::vector<ReportPage> pages = layoutReport(kHeader, {});
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(lineAt(pages[0], 12.7).back(), "0.00");
    EXPECT_EQ(lineAt(pages[0], 3.2), Texts{"1"});
    EXPECT_EQ(pages[0].texts.size(), 14u);
    EXPECT_TRUE(pages[0].rects.empty());
    EXPECT_EQ(pages[0].lines.size(), 1u);
}

struct BreakCase : NamedCase
{
    int rows;
    int startMonth;
};

using PageBreaks = ::testing::TestWithParam<BreakCase>;

// The page breaks hold for any schedule: nothing runs past the printable
// height, no page begins with a year total, every page has its header.
TEST_P(PageBreaks, YearTotalNeverBeginsAPage)
{
    const BreakCase &c = GetParam();
    const std::vector<ReportPage> pages = layoutReport(kHeader, syntheticRows(c.rows, c.startMonth));
    int details = 0;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const ReportPage &page = pages[i];
        // Every page, however the rows break, carries its own page number at height 3.2.
        EXPECT_EQ(lineAt(page, 3.2), Texts{std::to_string(i + 1)});
        double lowest = 0;
        const TextItem *firstBelowHeader = nullptr;
        for (const TextItem &item : page.texts) {
            // A text's bottom is its y plus kTextHeight, and no bottom may pass kPrintableHeight.
            lowest = std::max(lowest, item.y + kTextHeight);
            // Tracks the topmost item below the header band. The line it belongs to must not be a
            // year total.
            if (item.y > kPageHeaderHeight && (!firstBelowHeader || item.y < firstBelowHeader->y))
                firstBelowHeader = &item;
        }
        EXPECT_LE(lowest, kPrintableHeight) << "page " << i + 1;
        ASSERT_NE(firstBelowHeader, nullptr) << "page " << i + 1;
        EXPECT_NE(lineAt(page, firstBelowHeader->y).at(0), "Year End Total:") << "page " << i + 1;
        details += detailCount(page);
    }
    // Each row is printed exactly once across all pages, and there is one grand total.
    EXPECT_EQ(details, c.rows);
    EXPECT_EQ(linesStartingWith(pages, "Grand Total:").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(ReportLayout, PageBreaks,
                         ::testing::Values(BreakCase{"OneRow", 1, 1}, BreakCase{"ThirtySixFromJanuary", 36, 1},
                                           BreakCase{"ThirtySevenFromJanuary", 37, 1}, BreakCase{"SixtyFromMay", 60, 5},
                                           BreakCase{"FortyFromDecember", 40, 12}, BreakCase{"FortyTwoFromJuly", 42, 7},
                                           BreakCase{"ThreeHundredSixtyFromMarch", 360, 3},
                                           BreakCase{"ThirtyFromJanuary", 30, 1}),
                         caseName);

struct HeaderCase : NamedCase
{
    // Points to the header formatter under test, such as loanAmountText, rateText or termText.
    std::string (*format)(std::string_view);
    const char *typed;
    const char *expected;
};

using HeaderTexts = ::testing::TestWithParam<HeaderCase>;

TEST_P(HeaderTexts, FromTheBoxes)
{
    const HeaderCase &c = GetParam();
    EXPECT_EQ(c.format(c.typed), c.expected);
}

// Amounts round half to even: 1234.565 gives 1,234.56 and 1234.575 gives 1,234.58. The rate is
// padded to three decimals, and the term is shown as typed.
INSTANTIATE_TEST_SUITE_P(
    ReportLayout, HeaderTexts,
    ::testing::Values(HeaderCase{"DefaultAmount", loanAmountText, "100000.00", "Loan Amount: $100,000.00"},
                      HeaderCase{"AmountHalfDownToEven", loanAmountText, "1234.565", "Loan Amount: $1,234.56"},
                      HeaderCase{"AmountHalfUpToEven", loanAmountText, "1234.575", "Loan Amount: $1,234.58"},
                      HeaderCase{"DefaultRate", rateText, "12.000", "Rate: 12.000%"},
                      HeaderCase{"RateGetsThreeDecimals", rateText, "7.5", "Rate: 7.500%"},
                      HeaderCase{"TermAsTyped", termText, "60", "Term: 60 months"},
                      HeaderCase{"TermNotNormalised", termText, "60.5", "Term: 60.5 months"}),
    caseName);

struct FitCase : NamedCase
{
    double y;  // the line, from the top of the first page
    double x;  // the text's box
    double fitWidth;
};

using TextFit = ::testing::TestWithParam<FitCase>;

// Each text may be as wide as the room up to the next text on its line less
// a 1.0 mm gap; right-aligned amounts grow to the left up to the column
// before. The loan amount of the largest header is wider than its room.
TEST_P(TextFit, RoomBeforeTheNextText)
{
    const FitCase &c = GetParam();
    Loan loan;
    // This amount makes the loan amount text wider than its room, so fitWidth is checked in a case
    // where it binds.
    loan.amount = "999999999.99";
    ScheduleTable table;
    table.generate(loan);
    const std::vector<ReportPage> pages =
        layoutReport(loanHeader(loan.amount, loan.rate, std::to_string(loan.term)), table.rows());
    const TextItem *found = nullptr;
    for (const TextItem &item : pages.at(0).texts) {
        // Both y and x must match. The case's x is the text's left edge, which for right-aligned
        // amounts is the right edge less the box width.
        if (near(item.y, c.y) && near(item.x, c.x))
            found = &item;
    }
    ASSERT_NE(found, nullptr);
    EXPECT_NEAR(found->fitWidth, c.fitWidth, 1e-9) << found->text;
}

// Room is the next text's x less the own x less a 1.0 gap, for example 51.9 - 3.2 - 1.0 = 47.7 for
// the loan amount. A right-aligned amount's room reaches back to the previous column's right edge,
// for example 79.1 - 41.3 - 1.0 = 36.8 for the monthly payment.
INSTANTIATE_TEST_SUITE_P(ReportLayout, TextFit,
                         ::testing::Values(FitCase{"LoanAmountToTheRate", 12.7, 3.2, 51.9 - 3.2 - 1.0},
                                           FitCase{"RateToTheTerm", 12.7, 51.9, 84.7 - 51.9 - 1.0},
                                           FitCase{"TermToThePaymentCaption", 12.7, 84.7, 122.8 - 84.7 - 1.0},
                                           // Its "$" stands right before the amount it names.
                                           FitCase{"PaymentCaptionUpToItsAmount", 12.7, 122.8, 159.8 - 122.8},
                                           FitCase{"PaymentToTheBandEnd", 12.7, 159.8, 190.5 - 159.8 - 1.0},
                                           FitCase{"PrintDateToTheTitle", 2.1, 3.2, 72.0 - 3.2 - 1.0},
                                           FitCase{"TitleToThePageNumberBox", 2.1, 72.0, 165.7 - 72.0 - 1.0},
                                           FitCase{"LastCaptionToTheBandEnd", 21.2, 164.0, 190.5 - 164.0 - 1.0},
                                           // The first detail line: number, date, then the amount columns.
                                           FitCase{"PaymentNumberFromTheMargin", 29.2, 15.9 - 12.7, 15.9 - 1.0},
                                           FitCase{"DueDateBackToTheNumber", 29.2, 41.3 - 22.3, 41.3 - 15.9 - 1.0},
                                           FitCase{"MonthlyPaymentBackToTheDate", 29.2, 79.1 - 30.4, 79.1 - 41.3 - 1.0},
                                           FitCase{"BalanceBackToPrincipal", 29.2, 184.9 - 30.4, 184.9 - 150.0 - 1.0}),
                         caseName);

TEST(ReportLayout, AmountBoxThatIsNoNumberFails)
{
    // Box text with a thousands separator, or no number at all, throws ConvertError instead of
    // being formatted.
    EXPECT_THROW(loanAmountText("12,000"), ConvertError);
    EXPECT_THROW(rateText("abc"), ConvertError);
}

}  // namespace
