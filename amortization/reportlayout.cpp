/*
 * Turns a reported schedule into page items placed in millimetres: texts, rules and boxes that the
 * painter later draws. The free functions build the header texts and the ReportedSchedule, with
 * its totals and, when an extra is used, a comparison with the same loan without it. layoutReport
 * walks the rows in order with a PageBuilder, which keeps a running top on the current page. Each
 * band call places its items relative to that top and then moves the top down by the band's
 * height. startPage opens a new page, repeats the page header and resets the top; the builder
 * never breaks a page itself, so callers must check fits before each band.
 */
#include "reportlayout.h"

#include "schedule.h"

#include "calcutils/currency.h"
#include "calcutils/numbertext.h"
#include "calcutils/patternformat.h"
#include "datastore/table.h"

#include <array>

using namespace ReportMetrics;

namespace {

constexpr std::string_view kAmountPattern = "###,###,###,##0.00";
constexpr std::string_view kPaymentCaption = "Amortized Payment: $";
// A middle dot, in UTF-8.
constexpr std::string_view kApart = " \xC2\xB7 ";
// The printable width, 215.9 - 2 × 12.7 = 190.5 mm; every left text's box ends here, and so does
// the last caption's room.
constexpr double kBandWidth = kPaperWidth - 2 * kMargin;
constexpr double kRuleX = 3.2;
constexpr double kRuleLength = 184.4;
constexpr double kDetailTextTop = 0.4;
// Lets sums of the band heights that land on the page end count as fitting.
constexpr double kTolerance = 1e-6;

// A right-aligned column: its text may grow to the left up to the column
// before it.
struct Column
{
    double right;
    double width;
    double fitWidth;
};

// fitWidth is the room from the previous column's right edge to this one's, less the gap. For
// example, the date column gets 41.3 - 15.9 - 1.0 = 24.4 mm, which is wider than its 22.3 mm box,
// so a long date may spread left into that room.
constexpr Column column(double right, double width, double rightBefore)
{
    return {right, width, right - rightBefore - kTextGap};
}

constexpr Column kNumberColumn = column(15.9, 12.7, 0.0);
constexpr Column kDateColumn = column(41.3, 22.3, kNumberColumn.right);
// Monthly payment, to interest, to principal, new balance.
constexpr std::array<Column, 4> kAmountColumns{column(79.1, 30.4, kDateColumn.right), column(115.1, 30.4, 79.1),
                                               column(150.0, 30.4, 115.1), column(184.9, 30.4, 150.0)};
// Left edges of the six captions, in the order of kScheduleCaptions; each caption's room ends at
// the next one's left edge, and the last one's at the band width.
constexpr std::array<double, kScheduleCaptions.size()> kCaptionLefts{4.2, 25.4, 52.9, 97.4, 129.1, 164.0};

std::string amountText(double value)
{
    return FormatFloat(kAmountPattern, value);
}

// The payment in the header of a page that starts with the given row.
std::string pagePayment(const ReportedSchedule &schedule, std::size_t row)
{
    // With a header payment set, every page shows that payment. Otherwise a page shows the payment
    // of its first row, and 0.00 when the index is past the rows, as for a report without rows.
    if (schedule.header.payment)
        return reportAmount(*schedule.header.payment);
    return amountText(row < schedule.rows.size() ? schedule.rows[row].payment : 0.0);
}

class PageBuilder
{
public:
    explicit PageBuilder(const ReportHeader &header)
        : m_header(header)
    {
    }

    // True when a band of this height, placed at the current top, still ends within the printable
    // height of 279.4 - 25.4 = 254.0 mm.
    bool fits(double height) const { return m_top + height <= kPrintableHeight + kTolerance; }

    void startPage(const std::string &payment)
    {
        // Pages hold about as many texts as the one before.
        const std::size_t texts = m_pages.empty() ? 0 : page().texts.size();
        // The count is taken before emplace_back, because page() refers to the new page
        // afterwards.
        m_pages.emplace_back();
        page().texts.reserve(texts);
        m_top = 0;
        left(2.1, 3.2, m_header.printDate, false, 72.0);
        left(2.1, 72.0, "Amortization Schedule", true, 165.7);
        // The page number is right-aligned in a 20 mm box that ends at 185.7 mm, and its fit width
        // equals that box.
        right(3.2, {185.7, 20.0, 20.0}, std::to_string(m_pages.size()), false);
        left(12.7, 3.2, m_header.amount, true, 51.9);
        left(12.7, 51.9, m_header.rate, true, 84.7);
        left(12.7, 84.7, m_header.term, true, 122.8);
        // The caption ends in "$", which runs into the amount after it.
        left(12.7, 122.8, std::string(kPaymentCaption), true, 159.8 + kTextGap);
        left(12.7, 159.8, payment, true, kBandWidth);
        // The applied line takes no height of its own; it sits inside the fixed page header.
        if (!m_header.applied.empty())
            left(kAppliedTop, 3.2, m_header.applied, false, kBandWidth);
        for (std::size_t i = 0; i < kScheduleCaptions.size(); ++i) {
            const double next = i + 1 < kCaptionLefts.size() ? kCaptionLefts[i + 1] : kBandWidth;
            left(21.2, kCaptionLefts[i], std::string(kScheduleCaptions[i]), true, next);
        }
        rule(26.5);
        // The header texts are placed from a top of 0, so the top moves past the header only after
        // they are all placed.
        m_top += kPageHeaderHeight;
    }

    // A row takes kDetailHeight. layoutReport checks beforehand that a year total would also fit
    // below it.
    void detail(const ScheduleRow &row)
    {
        right(kDetailTextTop, kNumberColumn, FloatToStr(row.number), false);
        right(kDetailTextTop, kDateColumn, DateToStr(row.dueDate), false);
        amounts(kDetailTextTop,
                {amountText(row.payment), amountText(row.interest), amountText(row.principal), amountText(row.balance)},
                false);
        m_top += kDetailHeight;
    }

    // A rule 1.3 mm below the top, then the bold label, the year, and that year's sums with its
    // closing balance in the amount columns.
    void yearTotal(const YearTotal &year)
    {
        rule(1.3);
        left(3.2, 3.2, "Year End Total:", true, 31.8);
        left(3.2, 31.8, year.year, true, kDateColumn.right);
        totals(3.2, year.sums, year.balance);
        m_top += kYearTotalHeight;
    }

    void grandTotal(const ScheduleTotals &all)
    {
        // A box drawn with twice the thin pen, starting 6.6 mm below the top and 8.5 mm high,
        // frames the grand total line.
        page().rects.push_back({1.1, m_top + 6.6, 186.5, 8.5, 2 * kThinPen});
        left(8.5, 3.2, "Grand Total:", true, kDateColumn.right);
        totals(8.5, all.all, all.balance);
        m_top += kGrandTotalHeight;
    }

    void savings(const ExtraComparison &comparison)
    {
        left(1.5, 3.2, savingsText(comparison), true, kBandWidth);
        m_top += kSavingsHeight;
    }

    // Moves the pages out, so this is called once, after the last band.
    std::vector<ReportPage> take() { return std::move(m_pages); }

private:
    // The page being built; valid only after the first startPage.
    ReportPage &page() { return m_pages.back(); }

    // A text from x that keeps its gap to the text at next.
    void left(double top, double x, std::string text, bool bold, double next)
    {
        page().texts.push_back(
            {x, m_top + top, kBandWidth - x, std::move(text), TextAlign::Left, bold, next - x - kTextGap});
    }

    void right(double top, Column column, std::string text, bool bold)
    {
        // The box ends at the column's right edge and is the column's width; the column's fit
        // width lets a long text spread left beyond that box.
        page().texts.push_back({column.right - column.width, m_top + top, column.width, std::move(text),
                                TextAlign::Right, bold, column.fitWidth});
    }

    void amounts(double top, const std::array<std::string, 4> &texts, bool bold)
    {
        for (std::size_t i = 0; i < texts.size(); ++i)
            right(top, kAmountColumns[i], texts[i], bold);
    }

    void totals(double top, const ScheduleSums &sums, Currency balance)
    {
        // Totals are formatted from their Currency values and printed bold, unlike the detail
        // amounts.
        amounts(top,
                {reportAmount(sums.payment), reportAmount(sums.interest), reportAmount(sums.principal),
                 reportAmount(balance)},
                true);
    }

    // Every rule starts at 3.2 mm and runs 184.4 mm to 187.6 mm, drawn with the thin pen.
    void rule(double top) { page().lines.push_back({kRuleX, m_top + top, kRuleLength, kThinPen}); }

    const ReportHeader &m_header;
    std::vector<ReportPage> m_pages;
    double m_top = 0;
};

}  // namespace

std::string loanAmountText(std::string_view typed)
{
    return "Loan Amount: $" + FormatCurrency(kAmountPattern, Currency::fromText(typed));
}

std::string rateText(std::string_view typed)
{
    return "Rate: " + FormatFloat("###0.000%", StrToFloat(typed));
}

std::string termText(std::string_view typed)
{
    return "Term: " + std::string(typed) + " months";
}

ReportedSchedule readReportedSchedule(ReportHeader header, const ScheduleTerms &terms, TTable &table)
{
    // A table that is already open is read as it stands, without reopening it.
    if (!table.active())
        table.open();
    // The print date is always set here, replacing whatever the header brought.
    header.printDate = DateToStr(Today());
    return reportedSchedule(std::move(header), readScheduleRows(table), terms);
}

ReportHeader loanHeader(std::string_view amount, std::string_view rate, std::string_view term)
{
    // The print date stays empty; readReportedSchedule fills it.
    return {{}, loanAmountText(amount), rateText(rate), termText(term)};
}

std::string paymentText(const ReportedSchedule &schedule)
{
    return std::string(kPaymentCaption) + pagePayment(schedule, 0);
}

std::string appliedText(const PaymentOptions &options)
{
    std::vector<std::string> parts;
    // Only amounts above zero are named; a zero extra leaves its part out.
    if (options.extraMonthly > Currency())
        parts.push_back("Extra: $" + reportAmount(options.extraMonthly) + " a month");
    if (options.extraOnce > Currency())
        parts.push_back("Extra once: $" + reportAmount(options.extraOnce) + " with payment "
                        + std::to_string(options.extraOnceAt));
    if (options.closesLoan())
        parts.push_back("Last payment adjusted");
    std::string text;
    for (const std::string &part : parts)
        text += (text.empty() ? "" : std::string(kApart)) + part;
    return text;
}

std::string savingsText(const ExtraComparison &comparison)
{
    const std::ptrdiff_t fewer = comparison.paymentsFewer;
    // The singular applies only to exactly one; zero takes the plural.
    return "Interest saved: $" + reportAmount(comparison.interestSaved) + std::string(kApart) + std::to_string(fewer)
           + (fewer == 1 ? " payment fewer" : " payments fewer");
}

ReportedSchedule reportedSchedule(ReportHeader header, std::vector<ScheduleRow> rows, const ScheduleTerms &terms)
{
    // The rows are moved into the schedule first, so the totals are taken from schedule.rows and
    // not from the moved-from argument.
    ReportedSchedule schedule{std::move(header), std::move(rows), {}, {}};
    schedule.totals = scheduleTotals(schedule.rows);
    const PaymentOptions &options = terms.options;
    // Closing the loan is the option every other one implies.
    if (options.closesLoan()) {
        schedule.header.applied = appliedText(options);
        schedule.header.payment = scheduledPayment(terms);
    }
    if (options.anyExtra()) {
        // The comparison reruns the schedule from the same terms with the extras removed and sets
        // it against the rows read.
        schedule.withoutExtra =
            compareWithoutExtra(schedule.rows, asScheduleRows(computeSchedule(withoutExtra(terms))));
    }
    return schedule;
}

std::string reportAmount(Currency value)
{
    return FormatCurrency(kAmountPattern, value);
}

std::vector<ReportPage> layoutReport(const ReportedSchedule &schedule)
{
    const std::vector<ScheduleRow> &rows = schedule.rows;
    PageBuilder builder(schedule.header);
    // The header shows the payment of the record current when it prints.
    builder.startPage(pagePayment(schedule, 0));
    // The year totals are walked in step with the rows; each one is placed right after the row
    // whose index equals its lastRow.
    auto year = schedule.totals.years.begin();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The check leaves room for a row plus a year total, so a year total never starts a page
        // alone. For example, at top 246.0 the sum 246.0 + 5.3 + 10.6 = 261.9 exceeds 254.0, so
        // the page breaks even when no year ends at this row.
        if (!builder.fits(kDetailHeight + kYearTotalHeight))
            builder.startPage(pagePayment(schedule, i));
        builder.detail(rows[i]);
        if (year != schedule.totals.years.end() && year->lastRow == i)
            builder.yearTotal(*year++);
    }
    // Without rows, no grand total is placed, and the result is the single header page.
    if (!rows.empty()) {
        const double closing = kGrandTotalHeight + (schedule.withoutExtra ? kSavingsHeight : 0.0);
        // The grand total and the savings are checked together so that they move to a new page as
        // one; that page's header shows the last row's payment.
        if (!builder.fits(closing))
            builder.startPage(pagePayment(schedule, rows.size() - 1));
        builder.grandTotal(schedule.totals);
        if (schedule.withoutExtra)
            builder.savings(*schedule.withoutExtra);
    }
    return builder.take();
}

std::vector<ReportPage> layoutReport(const ReportHeader &header, const std::vector<ScheduleRow> &rows)
{
    // Without terms, no comparison is made, so no savings line is printed.
    return layoutReport({header, rows, scheduleTotals(rows)});
}
