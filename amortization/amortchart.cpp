/*
 * Draws a ReportedSchedule as a chart: each row's balance as a line placed by due date on a year
 * axis, each calendar year's interest and principal as stacked bars on a right-hand axis and, when
 * there is a schedule without extra, its balance as a dashed second line. The constructor builds
 * every series and axis from the schedule, which it keeps by reference, so the schedule must
 * outlive the dialog. An event filter on the chart view's viewport turns tooltip events into
 * tipAt, which tries the bars first and then the nearest payment. Saving writes the view as a PDF
 * page or a PNG image through QSaveFile.
 */
#include "amortchart.h"

#include "savedialog.h"

#include "calcutils/dates.h"
#include "ui/messages.h"

#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLineSeries>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QPushButton>
#include <QSaveFile>
#include <QStackedBarSeries>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

// Paired with default suffixes for askFileToWrite; saveChart picks the format from the path's
// ending.
const QString kPngFilter = QStringLiteral("PNG image (*.png)");
const QString kPdfFilter = QStringLiteral("PDF document (*.pdf)");
// Year labels beyond about this many would run into each other.
constexpr int kMostYearLabels = 15;
const QColor kInterestColor(0xe0, 0x8a, 0x3c);
const QColor kPrincipalColor(0x4a, 0x7a, 0xb5);
const QColor kBalanceColor(0x26, 0x26, 0x26);
const QColor kWithoutExtraColor(0x8c, 0x8c, 0x8c);

// Where a due date lies on the year axis, whose whole numbers are the middles
// of the years counted from the first one.
double yearPosition(TDateTime due, int firstYear)
{
    const int year = DecodeDate(due).year;
    const double startOfYear = EncodeDate(year, 1, 1);
    const double daysInYear = IsLeapYear(year) ? 366 : 365;
    // Bars sit at whole numbers, each spanning ±0.5, so a date lands at its year's offset minus
    // 0.5 plus the share of the year passed, measured to the middle of its day (floor drops the
    // time). A due date on the first day of a 365-day year one year after the first: 1 - 0.5 + (0
    // + 0.5) / 365 ≈ 0.5014, just past the boundary between bars 0 and 1.
    return year - firstYear - 0.5 + (std::floor(due) - startOfYear + 0.5) / daysInYear;
}

// The years of the rows, each once, in order.
QStringList yearsOf(const std::vector<ScheduleRow> &rows)
{
    QStringList years;
    for (const ScheduleRow &row : rows) {
        const QString year = QString::fromStdString(row.year);
        // Each year is compared only with the last one listed, so rows must come in date order for
        // a year to appear once.
        if (years.isEmpty() || years.constLast() != year)
            years << year;
    }
    return years;
}

QString amountText(double value)
{
    // Goes back through Currency so tooltips use the same reportAmount text as the report.
    return QString::fromStdString(reportAmount(Currency::fromReal(value)));
}

QString captionLine(std::size_t column, double value)
{
    // The caption is copied by its stored size rather than read up to a terminator.
    return QStringLiteral("%1: %2").arg(
        QString::fromUtf8(kScheduleCaptions[column].data(), static_cast<qsizetype>(kScheduleCaptions[column].size())),
        amountText(value));
}

// A money axis from its lowest to its highest value, zero always included,
// in about five steps of 1, 2, 2.5 or 5 times a power of ten.
void setMoneyRange(QValueAxis *axis, double lowest, double highest)
{
    lowest = std::min(lowest, 0.0);
    highest = std::max(highest, 0.0);
    // The floor of 1 keeps log10 away from zero when every value is zero. Example: highest 187,000
    // gives rough 37,400 and magnitude 10,000.
    const double rough = std::max(highest - lowest, 1.0) / 5;
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    double step = 10 * magnitude;
    // Factors are tried from large to small, so the smallest one still covering rough wins: for
    // 37,400 only 5 does, giving step 50,000; when rough is above 5 × magnitude none does and 10 ×
    // magnitude stays.
    for (const double factor : {5.0, 2.5, 2.0, 1.0}) {
        if (factor * magnitude >= rough)
            step = factor * magnitude;
    }
    const double low = std::floor(lowest / step) * step;
    // Continuing the example: low 0, high ceil(3.74) × 50,000 = 200,000, and ticks 4 + 1 = 5. High
    // is at least one step above low, so the axis never collapses.
    const double high = std::max(std::ceil(highest / step) * step, low + step);
    axis->setRange(low, high);
    axis->setTickCount(static_cast<int>(std::lround((high - low) / step)) + 1);
    // Labels are whole dollars.
    axis->setLabelFormat(QStringLiteral("$%.0f"));
}

// The grouping separator in the labels even where the locale leaves it out.
QLocale groupingLocale()
{
    QLocale locale = QLocale::system();
    // Clears only OmitGroupSeparator, keeping the system locale's other options.
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale;
}

}  // namespace

TfrmAmortChart::TfrmAmortChart(const ReportedSchedule &schedule, Messages &messages, QWidget *parent)
    : QDialog(parent)
    , m_schedule(schedule)
    , m_messages(messages)
{
    setWindowTitle(tr("Amortization Chart"));
    const std::vector<ScheduleRow> &rows = schedule.rows;
    const std::vector<YearTotal> &years = schedule.totals.years;
    // Year of the first due date; with no rows it is 0 and no point uses it.
    const int firstYear = rows.empty() ? 0 : DecodeDate(rows.front().dueDate).year;

    // Both extremes start at 0, so the balance axis always includes zero; the lambda widens them
    // over every line it builds, including the line without extra.
    double lowestBalance = 0;
    double highestBalance = 0;
    const auto balanceLine = [&](const QString &name, const std::vector<ScheduleRow> &points, const QPen &pen) {
        auto *line = new QLineSeries(this);
        line->setName(name);
        line->setPen(pen);
        for (const ScheduleRow &row : points) {
            line->append(yearPosition(row.dueDate, firstYear), row.balance);
            lowestBalance = std::min(lowestBalance, row.balance);
            highestBalance = std::max(highestBalance, row.balance);
        }
        return line;
    };
    serBalance = balanceLine(tr("Balance"), rows, QPen(kBalanceColor, 2.5));
    serWithoutExtra = schedule.withoutExtra ? balanceLine(tr("Balance without extra"), schedule.withoutExtra->rows,
                                                          QPen(kWithoutExtraColor, 2.5, Qt::DashLine))
                                            : nullptr;

    setInterest = new QBarSet(tr("Interest per year"), this);
    setPrincipal = new QBarSet(tr("Principal per year"), this);
    setInterest->setColor(kInterestColor);
    setPrincipal->setColor(kPrincipalColor);
    double lowestPaid = 0;
    double highestPaid = 0;
    for (const YearTotal &year : years) {
        const double interest = amountValue(year.sums.interest);
        const double principal = amountValue(year.sums.principal);
        setInterest->append(interest);
        setPrincipal->append(principal);
        // Stacked bars pile positive values up from zero and negative down.
        lowestPaid = std::min(lowestPaid, std::min(interest, 0.0) + std::min(principal, 0.0));
        highestPaid = std::max(highestPaid, std::max(interest, 0.0) + std::max(principal, 0.0));
    }
    serYears = new QStackedBarSeries(this);
    serYears->append(setInterest);
    serYears->append(setPrincipal);

    axisYears = new QCategoryAxis(this);
    axisYears->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axisYears->setGridLineVisible(false);
    // The schedule without extra starts with the same payment and never ends sooner.
    const QStringList yearLabels = yearsOf(schedule.withoutExtra ? schedule.withoutExtra->rows : rows);
    // At least one year, so the range and the label step stay positive for an empty schedule.
    const int yearCount = std::max<int>(1, static_cast<int>(yearLabels.size()));
    // From -0.5, so category 0 lies under the middle of the first bar, matching yearPosition.
    axisYears->setStartValue(-0.5);
    axisYears->setRange(-0.5, yearCount - 0.5);
    // Ceiling division keeps the labels to at most kMostYearLabels: 32 years give step (32 + 14) /
    // 15 = 3, labelling 0, 3, …, 30, which is 11 labels.
    const int step = (yearCount + kMostYearLabels - 1) / kMostYearLabels;
    for (int i = 0; i < static_cast<int>(yearLabels.size()); i += step)
        axisYears->append(yearLabels[i], i);
    axisBalance = new QValueAxis(this);
    axisBalance->setTitleText(tr("Balance"));
    setMoneyRange(axisBalance, lowestBalance, highestBalance);
    axisPaid = new QValueAxis(this);
    axisPaid->setTitleText(tr("Paid per year"));
    setMoneyRange(axisPaid, lowestPaid, highestPaid);

    auto *chart = new QChart;
    std::string title = schedule.header.amount + "  |  " + schedule.header.rate + "  |  " + schedule.header.term;
    if (!schedule.header.applied.empty())
        title += "  |  " + schedule.header.applied;
    chart->setTitle(QString::fromStdString(title));
    // With the grouping locale, axis numbers get thousands separators.
    chart->setLocalizeNumbers(true);
    chart->setLocale(groupingLocale());
    chart->addSeries(serYears);
    chart->addSeries(serBalance);
    chart->addAxis(axisYears, Qt::AlignBottom);
    chart->addAxis(axisBalance, Qt::AlignLeft);
    chart->addAxis(axisPaid, Qt::AlignRight);
    // Bars and lines share the year axis but have their own money axes, so large balances do not
    // flatten the yearly bars.
    serYears->attachAxis(axisYears);
    serYears->attachAxis(axisPaid);
    serBalance->attachAxis(axisYears);
    serBalance->attachAxis(axisBalance);
    if (serWithoutExtra) {
        chart->addSeries(serWithoutExtra);
        serWithoutExtra->attachAxis(axisYears);
        serWithoutExtra->attachAxis(axisBalance);
    }
    chart->legend()->setAlignment(Qt::AlignBottom);

    chartView = new QChartView(chart, this);
    chartView->setRenderHint(QPainter::Antialiasing);
    chartView->setAccessibleName(tr("Balance and amounts paid per year"));
    // The viewport, not the view, receives the tooltip events over the plot.
    chartView->viewport()->installEventFilter(this);

    btnSave = new QPushButton(tr("&Save..."), this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    connect(btnSave, &QPushButton::clicked, this, &TfrmAmortChart::btnSaveClick);
    btnClose = new QPushButton(tr("&Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

    auto *strip = new QHBoxLayout;
    strip->addStretch();
    strip->addWidget(btnSave);
    strip->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(chartView, 1);
    layout->addLayout(strip);
    resize(900, 600);
}

bool TfrmAmortChart::eventFilter(QObject *watched, QEvent *event)
{
    // Anything but a tooltip event on the viewport goes to the base filter.
    if (watched != chartView->viewport() || event->type() != QEvent::ToolTip)
        return QDialog::eventFilter(watched, event);
    auto *help = static_cast<QHelpEvent *>(event);
    const QString tip = tipAt(help->pos());
    // An empty tip hides any tip already shown, so moving off the plot clears it.
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), tip, chartView->viewport());
    // The tooltip event is consumed whether or not a tip was shown.
    return true;
}

QString TfrmAmortChart::tipAt(QPoint viewPosition)
{
    const std::vector<ScheduleRow> &rows = m_schedule.rows;
    QChart *chart = chartView->chart();
    // The view position passes through scene coordinates into chart coordinates before plotArea
    // and mapToValue can use it.
    const QPointF position = chart->mapFromScene(chartView->mapToScene(viewPosition));
    if (rows.empty() || !chart->plotArea().contains(position))
        return {};

    // Mapped through serYears, y is in the paid axis's units and can be compared with the bar's
    // stacked bottom and top.
    const QPointF paid = chart->mapToValue(position, serYears);
    const long bar = std::lround(paid.x());
    // The rounded bar counts only when x lies within half a bar width of its centre: x 2.3 with
    // width 0.5 rounds to bar 2, but 0.3 > 0.25 misses it.
    if (bar >= 0 && bar < setInterest->count() && std::fabs(paid.x() - bar) <= serYears->barWidth() / 2) {
        const double interest = setInterest->at(bar);
        const double principal = setPrincipal->at(bar);
        const double bottom = std::min(interest, 0.0) + std::min(principal, 0.0);
        const double top = std::max(interest, 0.0) + std::max(principal, 0.0);
        if (paid.y() >= bottom && paid.y() <= top)
            return yearTip(static_cast<std::size_t>(bar));
    }

    // Otherwise y is ignored: any point in the plot gives the payment closest in x, found by
    // scanning every point.
    const double x = chart->mapToValue(position, serBalance).x();
    const QList<QPointF> points = serBalance->points();
    const auto nearest = std::min_element(points.begin(), points.end(), [x](const QPointF &a, const QPointF &b) {
        return std::fabs(a.x() - x) < std::fabs(b.x() - x);
    });
    // The point's index is the row's index, because the line got one point per row, in order.
    return paymentTip(static_cast<std::size_t>(nearest - points.begin()));
}

QString TfrmAmortChart::paymentTip(std::size_t row) const
{
    const ScheduleRow &payment = m_schedule.rows[row];
    return QStringLiteral("Payment %1 due %2\n%3\n%4\n%5\n%6")
        .arg(std::llround(payment.number))
        .arg(QString::fromStdString(DateToStr(payment.dueDate)), captionLine(2, payment.payment),
             captionLine(3, payment.interest), captionLine(4, payment.principal), captionLine(5, payment.balance));
}

QString TfrmAmortChart::yearTip(std::size_t year) const
{
    // A bar's index is the year's index, because setInterest got one value per YearTotal, in
    // order.
    const YearTotal &total = m_schedule.totals.years[year];
    return QStringLiteral("%1\n%2\n%3")
        .arg(QString::fromStdString(total.year), captionLine(3, amountValue(total.sums.interest)),
             captionLine(4, amountValue(total.sums.principal)));
}

void TfrmAmortChart::btnSaveClick()
{
    int chosen = 0;
    const QString path = askFileToWrite(
        this, tr("Save Chart"), {{kPngFilter, QStringLiteral("png")}, {kPdfFilter, QStringLiteral("pdf")}}, chosen);
    // Nothing is saved when askFileToWrite returns an empty path.
    if (!path.isEmpty())
        saveChart(path);
}

bool TfrmAmortChart::saveChart(const QString &path)
{
    // Written under another name first, so a failed save leaves no half file.
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly);
    // Only a name ending in .pdf, in any letter case, gives a PDF; every other name is written as
    // PNG.
    if (written && path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
        QPdfWriter pdf(&file);
        pdf.setTitle(windowTitle());
        pdf.setCreator(QStringLiteral("Quillmont Calculator"));
        pdf.setPageSize(QPageSize(QPageSize::Letter));
        pdf.setPageOrientation(QPageLayout::Landscape);
        QPainter painter;
        written = painter.begin(&pdf);
        if (written) {
            // Without a target rectangle the view is scaled into the whole letter-size landscape
            // page.
            chartView->render(&painter);
            written = painter.end();
        }
    } else if (written) {
        // The image has the view's on-screen size.
        written = chartView->grab().save(&file, "PNG");
    }
    // A failed step skips commit, so the file already at the path is left as it was.
    if (written && file.commit())
        return true;
    // One message covers every failure: open, paint, image write or commit.
    m_messages.showMessage(tr("Could not save the chart as %1.").arg(QDir::toNativeSeparators(path)));
    return false;
}
