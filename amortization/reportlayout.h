#pragma once

#include "schedulerows.h"
#include "scheduleterms.h"

#include "calcutils/currency.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TTable;

// The report's title, which also names its print job and the windows that
// show it.
inline constexpr char kReportTitle[] = "Amortization Schedule Report";

// The column captions, from the payment number to the new balance.
inline constexpr std::array<std::string_view, 6> kScheduleCaptions{"Payment #",   "Due Date",     "Monthly Payment",
                                                                   "To Interest", "To Principal", "New Balance"};

// The texts of the page header that do not come from the rows.
struct ReportHeader
{
    std::string printDate;
    std::string amount;        // lblAmount
    std::string rate;          // lblRate
    std::string term;          // lblTerm
    std::string applied = {};  // the payment options used, a line of its own; empty for none
    // The payment before any extra, on every page once an option has changed
    // the payments of some rows; without it a page shows its first row's.
    std::optional<Currency> payment = {};
};

// What the report shows: its header, the rows read from the schedule table
// and their totals, and with an extra the same loan without it. The export
// and the chart show the same.
struct ReportedSchedule
{
    ReportHeader header;
    std::vector<ScheduleRow> rows;
    ScheduleTotals totals;
    std::optional<ExtraComparison> withoutExtra = {};
};

// The report of the rows the terms gave: the totals, the options used named
// in the header, and with an extra the comparison, computed. Arithmetic
// faults of the comparison throw AppError.
ReportedSchedule reportedSchedule(ReportHeader header, std::vector<ScheduleRow> rows, const ScheduleTerms &terms);

// The report's reading of the schedule table, printed today: opens the table
// when it is closed, reads its rows and reports them as reportedSchedule
// does. Table errors pass to the caller.
ReportedSchedule readReportedSchedule(ReportHeader header, const ScheduleTerms &terms, TTable &table);

// The header of the loan typed into the schedule window, without a print
// date. Throws ConvertError.
ReportHeader loanHeader(std::string_view amount, std::string_view rate, std::string_view term);

// "Loan Amount: $1,234.56" from the loan box: through currency, so halves
// at the fourth decimal go to the even neighbour. Throws ConvertError.
std::string loanAmountText(std::string_view typed);
// "Rate: 12.000%" from the rate box. Throws ConvertError.
std::string rateText(std::string_view typed);
// "Term: 60 months", the term as typed.
std::string termText(std::string_view typed);
// "Amortized Payment: $2,224.44" as the first page shows it: the header's
// payment, else the first row's, 0 without rows.
std::string paymentText(const ReportedSchedule &schedule);
// "Extra: $100.00 a month · Extra once: $50,000.00 with payment 12 · Last
// payment adjusted", the parts used; empty when none is.
std::string appliedText(const PaymentOptions &options);
// "Interest saved: $4,321.09 · 8 payments fewer".
std::string savingsText(const ExtraComparison &comparison);
// An amount as the report prints it: 2,224.44; -2,224.01.
std::string reportAmount(Currency value);

enum class TextAlign { Left, Right };

// Positions in millimetres from the top-left corner of the printable area.
// A text wider than fitWidth, the room before the text next to it (0: the
// width of its box), is drawn narrower so that it stays in that room.
struct TextItem
{
    double x = 0;
    double y = 0;
    double width = 0;
    std::string text;
    TextAlign align = TextAlign::Left;
    bool bold = false;
    double fitWidth = 0;
};

// A horizontal line.
struct LineItem
{
    double x = 0;
    double y = 0;
    double length = 0;
    double penWidth = 0;
};

struct RectItem
{
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    double penWidth = 0;
};

struct ReportPage
{
    std::vector<TextItem> texts;
    std::vector<LineItem> lines;
    std::vector<RectItem> rects;
};

namespace ReportMetrics {
inline constexpr double kPaperWidth = 215.9;
inline constexpr double kPaperHeight = 279.4;
inline constexpr double kMargin = 12.7;
inline constexpr double kPrintableHeight = kPaperHeight - 2 * kMargin;
inline constexpr double kTextHeight = 4.5;
// What a text keeps free before the next text on its line.
inline constexpr double kTextGap = 1.0;
inline constexpr double kThinPen = 0.2;
inline constexpr double kPageHeaderHeight = 28.8;
inline constexpr double kDetailHeight = 5.3;
inline constexpr double kYearTotalHeight = 10.6;
inline constexpr double kGrandTotalHeight = 15.9;
// The options used, between the title line and the loan line.
inline constexpr double kAppliedTop = 7.4;
// What the extra saved, below the grand total and kept on its page.
inline constexpr double kSavingsHeight = 7.4;
}  // namespace ReportMetrics

// Pages with the page header on each, a line per row, a year total after
// the last row of each year and the grand total at the end, with what an
// extra saved below it. A line goes on a page only where a year total still
// fits below it; the grand total and the savings move whole to a new page.
// No rows still give one page with its header.
std::vector<ReportPage> layoutReport(const ReportedSchedule &schedule);
// The same with the totals computed from the rows.
std::vector<ReportPage> layoutReport(const ReportHeader &header, const std::vector<ScheduleRow> &rows);
