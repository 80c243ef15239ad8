/*
 * Writes an amortization schedule as an XLSX workbook through libxlsxwriter. The Schedule sheet
 * holds the header texts, a caption row, one row per payment, yearly and grand totals and an
 * optional savings line; the Chart sheet holds the due dates and balances with a line chart beside
 * them. writeScheduleWorkbook switches the thread to the C locale, opens the workbook, creates the
 * shared formats, fills the Schedule sheet and then the Chart sheet, and closes the book
 * explicitly so that a failed write becomes an AppError. ColumnWidths tracks the widest text each
 * column receives and sets the widths once a sheet is filled.
 */
#include "scheduleworkbook.h"

#include "calcutils/errors.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <locale.h>
#include <utility>

namespace {

// Under the four header texts and a row for the payment options used.
constexpr lxw_row_t kCaptionRow = 5;
// One column per schedule caption. The Schedule sheet puts the payment number in column 0, the due
// date in column 1 and four amounts in columns 2 to 5, so ColumnWidths indexes up to column 5.
constexpr lxw_col_t kColumns = kScheduleCaptions.size();
// Ten characters, the width of a date shown as mm/dd/yyyy. Dates go into cells as numbers with a
// date format, so their text is never measured and this length stands in for it.
constexpr std::size_t kDateLength = std::string_view("MM/DD/YYYY").size();

// libxlsxwriter writes numbers with printf, which follows the numeric locale;
// the file needs a "." whatever region the program runs in.
class CLocale
{
public:
    // newlocale creates a separate C locale, and uselocale installs it for the calling thread only
    // and returns the locale that was in effect. m_c is declared before m_previous, and members
    // are initialised in declaration order, so m_c exists before uselocale is called with it.
    CLocale()
        : m_c(newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr)))
        , m_previous(uselocale(m_c))
    {
    }
    ~CLocale()
    {
        // The previous locale is put back before the C locale is freed, because a locale object
        // must not be freed while the thread still uses it.
        uselocale(m_previous);
        freelocale(m_c);
    }
    CLocale(const CLocale &) = delete;
    CLocale &operator=(const CLocale &) = delete;

private:
    locale_t m_c;
    locale_t m_previous;
};

// Closes the workbook on every way out; only close() reports a failure.
class Workbook
{
public:
    // workbook_new only builds the workbook in memory; libxlsxwriter writes the file when the
    // workbook is closed. A null book is reported with the library's memory-failure text.
    explicit Workbook(const std::string &path)
        : m_book(workbook_new(path.c_str()))
    {
        if (!m_book)
            throw AppError(lxw_strerror(LXW_ERROR_MEMORY_MALLOC_FAILED));
    }
    // When an exception leaves writeScheduleWorkbook before close(), the book is still closed here
    // so that the library frees it, and the result is ignored. After close() m_book is null, so
    // the book is never closed twice.
    ~Workbook()
    {
        if (m_book)
            workbook_close(m_book);
    }
    Workbook(const Workbook &) = delete;
    Workbook &operator=(const Workbook &) = delete;

    lxw_workbook *get() const { return m_book; }

    // Each call adds a new format, which the workbook owns and frees. A null numberFormat leaves
    // the library's default number format.
    lxw_format *format(bool bold, const char *numberFormat)
    {
        lxw_format *format = workbook_add_format(m_book);
        if (bold)
            format_set_bold(format);
        if (numberFormat)
            format_set_num_format(format, numberFormat);
        return format;
    }

    // A failed write leaves its reason in errno, which tells the user more
    // ("No space left on device") than the library's own text.
    void close()
    {
        // errno is cleared first, so a non-zero value afterwards can only come from the close.
        // std::exchange nulls m_book before the call, so the destructor does not close the book
        // again even when this throws.
        errno = 0;
        const lxw_error error = workbook_close(std::exchange(m_book, nullptr));
        if (error != LXW_NO_ERROR)
            throw AppError(errno != 0 ? std::strerror(errno) : lxw_strerror(error));
    }

private:
    lxw_workbook *m_book;
};

// The five cell formats shared by both sheets. writeScheduleWorkbook creates them all, in the
// order of these fields.
struct Formats
{
    lxw_format *bold;
    lxw_format *number;
    lxw_format *date;
    lxw_format *amount;
    lxw_format *boldAmount;
};

// Dates from 1900 on become date values shown through format. Earlier dates are written as the
// text from DateToStr, without a format.
void writeDate(lxw_worksheet *sheet, lxw_row_t row, lxw_col_t column, TDateTime date, lxw_format *format)
{
    const DateParts parts = DecodeDate(date);
    // Spreadsheets count days from 1900 and show no earlier date.
    if (parts.year < 1900) {
        worksheet_write_string(sheet, row, column, DateToStr(date).c_str(), nullptr);
        return;
    }
    // Only the date is kept; the time fields are zero, so the cell holds a whole day.
    lxw_datetime value{parts.year, parts.month, parts.day, 0, 0, 0};
    worksheet_write_datetime(sheet, row, column, &value, format);
}

// The widest text of each column of the schedule sheet, in characters.
class ColumnWidths
{
public:
    // Widths only grow, because each call keeps the larger of the stored width and the new one.
    // Example: a 14-character bold label raises a width of 12 to 15.4, and a later 13-character
    // plain text leaves it at 15.4.
    void text(lxw_col_t column, std::size_t length, bool bold)
    {
        // Bold digits and letters take about a tenth more room.
        m_widths[column] = std::max(m_widths[column], static_cast<double>(length) * (bold ? 1.1 : 1.0));
    }
    // An amount is measured by the length of the text reportAmount gives for it, not by the number
    // the cell holds.
    void amount(lxw_col_t column, Currency value, bool bold) { text(column, reportAmount(value).size(), bold); }

    // Two characters of padding are added to every column. A column that received no text still
    // gets width 2.
    void apply(lxw_worksheet *sheet) const
    {
        for (lxw_col_t column = 0; column < kColumns; ++column)
            worksheet_set_column(sheet, column, column, m_widths[column] + 2, nullptr);
    }

private:
    // Starts at zero for every column. The Chart sheet uses only columns 0 and 1.
    std::array<double, kColumns> m_widths{};
};

// Fills columns 2 to 5, to the right of the payment number and the due date.
void writeAmounts(lxw_worksheet *sheet, lxw_row_t row, const std::array<double, 4> &amounts, lxw_format *format)
{
    for (std::size_t i = 0; i < amounts.size(); ++i)
        worksheet_write_number(sheet, row, static_cast<lxw_col_t>(2 + i), amounts[i], format);
}

// Totals in bold with the label in the first column and an optional text in
// the second.
void writeTotal(lxw_worksheet *sheet, lxw_row_t row, const Formats &formats, ColumnWidths &widths, const char *label,
                const std::string &year, const ScheduleSums &sums, Currency balance)
{
    worksheet_write_string(sheet, row, 0, label, formats.bold);
    widths.text(0, std::string_view(label).size(), true);
    if (!year.empty()) {
        worksheet_write_string(sheet, row, 1, year.c_str(), formats.bold);
        widths.text(1, year.size(), true);
    }
    // The balance is passed in on its own because a total row shows the balance at that point, not
    // a sum of balances.
    const std::array<Currency, 4> values{sums.payment, sums.interest, sums.principal, balance};
    // The cells receive the numbers that amountValue gives, while the widths below are measured
    // from the Currency values themselves.
    writeAmounts(sheet, row,
                 {amountValue(values[0]), amountValue(values[1]), amountValue(values[2]), amountValue(values[3])},
                 formats.boldAmount);
    for (std::size_t i = 0; i < values.size(); ++i)
        widths.amount(static_cast<lxw_col_t>(2 + i), values[i], true);
}

void writeScheduleSheet(lxw_worksheet *sheet, const Formats &formats, const ReportedSchedule &schedule)
{
    const std::vector<ScheduleRow> &rows = schedule.rows;
    const ReportHeader &header = schedule.header;
    lxw_row_t at = 0;
    // The four header lines fill rows 0 to 3. The applied-options line, when there is one, takes
    // row 4, which leaves row 5 (kCaptionRow) for the captions.
    for (const std::string &text : {header.amount, header.rate, header.term, paymentText(schedule)})
        worksheet_write_string(sheet, at++, 0, text.c_str(), formats.bold);
    if (!header.applied.empty())
        worksheet_write_string(sheet, at, 0, header.applied.c_str(), nullptr);

    ColumnWidths widths;
    for (lxw_col_t column = 0; column < kColumns; ++column) {
        worksheet_write_string(sheet, kCaptionRow, column, std::string(kScheduleCaptions[column]).c_str(),
                               formats.bold);
        widths.text(column, kScheduleCaptions[column].size(), true);
    }
    // The date column must be wide enough for a date even when its caption is shorter.
    widths.text(1, kDateLength, false);

    // A column's widest amount is its largest or its most negative one.
    std::array<double, 4> lowest{};
    // Only the extremes of each column are tracked, and they are measured once after the loop
    // instead of formatting every amount's text for every row. Both arrays start at 0, so a column
    // with no negative amount measures 0 as its lowest.
    std::array<double, 4> highest{};
    at = kCaptionRow + 1;
    // year walks the yearly totals in step with the rows. Only the current total is compared, so
    // the totals must be ordered by lastRow; a total whose lastRow is passed is never written.
    // Example: a year whose lastRow is 11 gets its Year End Total row straight after the twelfth
    // payment.
    auto year = schedule.totals.years.begin();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ScheduleRow &row = rows[i];
        worksheet_write_number(sheet, at, 0, row.number, formats.number);
        widths.text(0, std::to_string(static_cast<long long>(row.number)).size(), false);
        writeDate(sheet, at, 1, row.dueDate, formats.date);
        const std::array<double, 4> amounts{row.payment, row.interest, row.principal, row.balance};
        // at is advanced past the payment row here, so a year total lands on the next row.
        writeAmounts(sheet, at++, amounts, formats.amount);
        for (std::size_t k = 0; k < amounts.size(); ++k) {
            lowest[k] = std::min(lowest[k], amounts[k]);
            highest[k] = std::max(highest[k], amounts[k]);
        }
        if (year != schedule.totals.years.end() && year->lastRow == i) {
            writeTotal(sheet, at++, formats, widths, "Year End Total:", year->year, year->sums, year->balance);
            ++year;
        }
    }
    // Without rows there is no grand total and no savings line, only the header and the captions.
    if (!rows.empty()) {
        writeTotal(sheet, at++, formats, widths, "Grand Total:", {}, schedule.totals.all, schedule.totals.balance);
        // The savings line goes in the row after the grand total, because at has already been
        // advanced past it.
        if (schedule.withoutExtra)
            worksheet_write_string(sheet, at, 0, savingsText(*schedule.withoutExtra).c_str(), formats.bold);
    }
    for (std::size_t k = 0; k < lowest.size(); ++k) {
        widths.amount(static_cast<lxw_col_t>(2 + k), Currency::fromReal(lowest[k]), false);
        widths.amount(static_cast<lxw_col_t>(2 + k), Currency::fromReal(highest[k]), false);
    }
    widths.apply(sheet);
    // Freezing below the caption row keeps the header and the captions in view while the payments
    // scroll.
    worksheet_freeze_panes(sheet, kCaptionRow + 1, 0);
}

// The due dates and balances, and a line chart of them beside.
void writeChartSheet(lxw_workbook *book, lxw_worksheet *sheet, const Formats &formats,
                     const std::vector<ScheduleRow> &rows)
{
    // The Chart sheet reuses caption 1 (the due date) and caption 5 (the balance) over its two
    // columns.
    worksheet_write_string(sheet, 0, 0, std::string(kScheduleCaptions[1]).c_str(), formats.bold);
    worksheet_write_string(sheet, 0, 1, std::string(kScheduleCaptions[5]).c_str(), formats.bold);
    ColumnWidths widths;
    widths.text(0, kDateLength, false);
    widths.text(1, kScheduleCaptions[5].size(), true);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The data starts under the captions, so the n payments fill spreadsheet rows 2 to n+1.
        const auto row = static_cast<lxw_row_t>(i + 1);
        writeDate(sheet, row, 0, rows[i].dueDate, formats.date);
        worksheet_write_number(sheet, row, 1, rows[i].balance, formats.amount);
        widths.amount(1, Currency::fromReal(rows[i].balance), false);
    }
    widths.apply(sheet);
    worksheet_freeze_panes(sheet, 1, 0);
    // An empty schedule gets no chart, because its ranges would hold no cells.
    if (rows.empty())
        return;

    lxw_chart *chart = workbook_add_chart(book, LXW_CHART_LINE);
    // The last data row in A1 numbering. With 60 payments the rows are 2 to 61, so the categories
    // are =Chart!$A$2:$A$61 and the values are =Chart!$B$2:$B$61. These references depend on the
    // sheet being named Chart in writeScheduleWorkbook.
    const std::string last = std::to_string(rows.size() + 1);
    lxw_chart_series *balance =
        chart_add_series(chart, ("=Chart!$A$2:$A$" + last).c_str(), ("=Chart!$B$2:$B$" + last).c_str());
    chart_series_set_name(balance, std::string(kScheduleCaptions[5]).c_str());
    chart_title_set_name(chart, "Balance");
    chart_legend_set_position(chart, LXW_CHART_LEGEND_NONE);
    // The x axis shows the due dates as years only. The y axis shows whole dollars with a
    // thousands separator.
    chart_axis_set_num_format(chart->x_axis, "yyyy");
    chart_axis_set_num_format(chart->y_axis, "$#,##0");
    lxw_chart_options placement{};
    placement.x_scale = 2.0;
    placement.y_scale = 1.8;
    // The chart is anchored at row 1, column 3 (cell D2), which leaves column C empty beside the
    // data. It is scaled to twice the default width and 1.8 times the default height.
    worksheet_insert_chart_opt(sheet, 1, 3, chart, &placement);
}

}  // namespace

void writeScheduleWorkbook(const ReportedSchedule &schedule, const std::string &path)
{
    // Declared before book so that it is destroyed after it. If an exception leaves early, the
    // book's destructor closes and writes the file while the C locale is still in force.
    CLocale numbersWithPoint;
    Workbook book(path);
    // The order of these arguments must match the fields of Formats: bold, number, date, amount,
    // boldAmount.
    const Formats formats{book.format(true, nullptr), book.format(false, "0"), book.format(false, "mm/dd/yyyy"),
                          book.format(false, "#,##0.00"), book.format(true, "#,##0.00")};
    writeScheduleSheet(workbook_add_worksheet(book.get(), "Schedule"), formats, schedule);
    // The Schedule sheet is added first, so it becomes the first sheet. This sheet must be named
    // Chart because the series ranges refer to it by that name.
    writeChartSheet(book.get(), workbook_add_worksheet(book.get(), "Chart"), formats, schedule.rows);
    book.close();
}
