// The chart window, and the preview's Export and Chart tools that use the
// schedule the report shows.
#include "exportcheck.h"
#include "reporttest.h"
#include "scheduletable.h"

#include "amortization/amortbuiltin.h"
#include "amortization/amortchart.h"
#include "amortization/reportpreview.h"
#include "ui/sharedvalues.h"

#include "tests/support/filebytes.h"
#include "tests/support/filedialog.h"
#include "tests/support/modalwindow.h"

#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QLineEdit>
#include <QLineSeries>
#include <QPdfDocument>
#include <QPushButton>
#include <QStackedBarSeries>
#include <QToolTip>
#include <QValueAxis>
#include <QtTest>

#include <functional>

namespace {

// The two name filters the file dialog offers for export, in the order exportTypeFromNameAndChoice
// expects; answering the dialog with one of them picks the export type when the typed name does
// not.
const QString kXlsxFilter = QStringLiteral("Excel workbook (*.xlsx)");
const QString kCsvFilter = QStringLiteral("CSV file (*.csv)");

}  // namespace

class TestAmortChart : public ScheduleReportTest
{
    Q_OBJECT

private slots:
    void seriesHoldTheRowsAndYearSums_data();
    void seriesHoldTheRowsAndYearSums();
    void axesInMoneyAndYears();
    void emptyScheduleGivesAnEmptyChart();
    void tipShowsTheFiguresUnderThePointer();
    void savedAsImageOrDocument();
    void savingWhereNothingCanBeWritten();
    void closeAndEscapeClose();
    void previewOpensTheChart();
    void onlyASchedulePreviewOffersExportAndChart();
    void exportFromThePreviewOfTheDefaultSchedule();
    void exportTypeFromNameAndChoice_data();
    void exportTypeFromNameAndChoice();
    void failedExportSaysSo();
    void lastMonthOfTheCalendar();

private:
    // Generates the loan into m_table and stores the result in m_schedule, so the returned
    // reference is overwritten by the next call. The header lines are fixed whatever the loan, so
    // every chart title shows the default loan's figures.
    const ReportedSchedule &schedule(const Loan &loan);
    // Runs body inside the modal preview of the default schedule.
    void runPreview(const std::function<void(ReportPreview &)> &body);
    // Runs the schedule window with a first payment on 15 January 2024,
    // lets setup change its boxes, presses Preview and runs body inside the
    // preview, if one opens.
    void runScheduleWindow(const std::function<void(TfrmAmortBuiltIn &)> &setup,
                           const std::function<void(ReportPreview &)> &body);

    // Kept as a member so the reference schedule() returns, and the preview built on it, outlive
    // the call.
    ReportedSchedule m_schedule;
};

const ReportedSchedule &TestAmortChart::schedule(const Loan &loan)
{
    m_table->generate(loan);
    // The brace initialiser leaves totals empty; the next line fills them from the rows just
    // copied.
    m_schedule = {{"01/15/2024", "Loan Amount: $100,000.00", "Rate: 12.000%", "Term: 60 months"}, m_table->rows(), {}};
    m_schedule.totals = scheduleTotals(m_schedule.rows);
    return m_schedule;
}

void TestAmortChart::runPreview(const std::function<void(ReportPreview &)> &body)
{
    const std::vector<ReportPage> pages = layoutReport(schedule(Loan()));
    // Registered before exec() because exec() blocks until the preview closes; body runs inside
    // the modal loop.
    whenModal<ReportPreview>(body);
    ReportPreview(m_schedule, pages, m_messages).exec();
}

void TestAmortChart::runScheduleWindow(const std::function<void(TfrmAmortBuiltIn &)> &setup,
                                       const std::function<void(ReportPreview &)> &body)
{
    SharedLoanValues shared;
    withModalWindow<TfrmAmortBuiltIn>(
        [&](TfrmAmortBuiltIn &window) {
            // Set before setup so a test can still move the first payment, as
            // lastMonthOfTheCalendar does.
            window.edt1stPmt->setDate(QDate(2024, 1, 15));
            setup(window);
            // Registered before the click, which opens the preview modally. If no preview opens,
            // body never runs, which is why lastMonthOfTheCalendar records whether it was called.
            whenModal<ReportPreview>(body, std::chrono::milliseconds(200));
            window.BitBtnOK->click();
            QTest::qWait(100);
        },
        shared, m_messages, m_table->data);
}

void TestAmortChart::seriesHoldTheRowsAndYearSums_data()
{
    QTest::addColumn<int>("months");
    QTest::addColumn<int>("points");
    QTest::addColumn<QList<double>>("firstYear");
    QTest::addColumn<QList<double>>("lastYear");
    // The worked example's year totals: interest, then principal.
    QTest::newRow("default loan") << 60 << 60 << QList<double>{11164.32, 15528.96} << QList<double>{1657.09, 25036.19};
    // Row 61 of the worked example pays 0.00 interest and 2224.44 principal.
    QTest::newRow("one row beyond the term")
        << 360 << 61 << QList<double>{11164.32, 15528.96} << QList<double>{0.00, 2224.44};
}

void TestAmortChart::seriesHoldTheRowsAndYearSums()
{
    QFETCH(int, months);
    QFETCH(int, points);
    QFETCH(QList<double>, firstYear);
    QFETCH(QList<double>, lastYear);
    // Only months is set; every other field keeps the default loan's value.
    const ReportedSchedule &shown = schedule(Loan{.months = months});
    TfrmAmortChart chart(shown, m_messages);
    QCOMPARE(chart.windowTitle(), QStringLiteral("Amortization Chart"));
    // One balance point per schedule row.
    QCOMPARE(chart.serBalance->count(), points);
    for (int i = 0; i < points; ++i) {
        QCOMPARE(chart.serBalance->at(i).y(), shown.rows[i].balance);
        // Each payment within the band of its year, later ones further right.
        const double yearIndex = DecodeDate(shown.rows[i].dueDate).year - 2024;
        QVERIFY(std::abs(chart.serBalance->at(i).x() - yearIndex) < 0.5);
        // Strictly increasing, so two payments in the same year never share an x.
        if (i > 0)
            QVERIFY(chart.serBalance->at(i).x() > chart.serBalance->at(i - 1).x());
    }
    // One interest bar and one principal bar for each year total.
    const int bars = static_cast<int>(shown.totals.years.size());
    QCOMPARE(chart.setInterest->count(), bars);
    QCOMPARE(chart.setPrincipal->count(), bars);
    for (int i = 0; i < bars; ++i) {
        QCOMPARE(chart.setInterest->at(i), amountValue(shown.totals.years[i].sums.interest));
        QCOMPARE(chart.setPrincipal->at(i), amountValue(shown.totals.years[i].sums.principal));
    }
    // Each full year pays 12 x 2,224.44 = 26,693.28, split here as 11,164.32 + 15,528.96.
    QCOMPARE((QList<double>{chart.setInterest->at(0), chart.setPrincipal->at(0)}), firstYear);
    // For the 60-month loan the last bar is 2028, which again sums to 26,693.28. For the 360-month
    // term it is 2029, which holds only the single row 61.
    QCOMPARE((QList<double>{chart.setInterest->at(bars - 1), chart.setPrincipal->at(bars - 1)}), lastYear);
}

void TestAmortChart::axesInMoneyAndYears()
{
    TfrmAmortChart chart(schedule(Loan{.months = 360}), m_messages);
    // The 61 rows of a 360-month term reach 2029, hence six year categories.
    QCOMPARE(chart.axisYears->categoriesLabels(), (QStringList{"2024", "2025", "2026", "2027", "2028", "2029"}));
    QCOMPARE(chart.axisBalance->labelFormat(), QStringLiteral("$%.0f"));
    QCOMPARE(chart.axisPaid->labelFormat(), QStringLiteral("$%.0f"));
    // The balance runs from 98,775.56 down to -2,224.01; a year pays 26,693.28.
    QVERIFY(chart.axisBalance->min() <= -2224.01);
    QVERIFY(chart.axisBalance->max() >= 98775.56);
    QCOMPARE(chart.axisPaid->min(), 0.0);
    QVERIFY(chart.axisPaid->max() >= 26693.28);
    // Axis labels follow the locale's number formatting.
    QVERIFY(chart.chartView->chart()->localizeNumbers());
    // The title joins the header lines after the date with two spaces, a bar and two spaces; the
    // first-payment date is left out.
    QCOMPARE(chart.chartView->chart()->title(),
             QStringLiteral("Loan Amount: $100,000.00  |  Rate: 12.000%  |  Term: 60 months"));
}

void TestAmortChart::emptyScheduleGivesAnEmptyChart()
{
    // A loan of 0 schedules no payment.
    TfrmAmortChart chart(schedule(Loan{.amount = "0.00"}), m_messages);
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    QCOMPARE(chart.serBalance->count(), 0);
    QCOMPARE(chart.setInterest->count(), 0);
    // Even with no data the balance axis keeps a non-empty range.
    QVERIFY(chart.axisBalance->max() > chart.axisBalance->min());
    // With no series points there is nothing to describe, so the tip is empty.
    QCOMPARE(chart.tipAt(chart.chartView->viewport()->rect().center()), QString());
}

void TestAmortChart::tipShowsTheFiguresUnderThePointer()
{
    TfrmAmortChart chart(schedule(Loan()), m_messages);
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    QChart *plot = chart.chartView->chart();
    // Maps a value in a series' coordinates through the chart and the scene to viewport pixels,
    // the spot a pointer would rest on.
    const auto viewPoint = [&](QPointF value, QAbstractSeries *series) {
        return chart.chartView->mapFromScene(plot->mapToScene(plot->mapToPosition(value, series)));
    };
    // Row 12 ends 2024 at 84,471.04; with I = 0.01 x (86,695.48 - I) its
    // interest is 858.37 and its principal 2,224.44 - 858.37.
    const QString december = QStringLiteral(
        "Payment 12 due 12/15/2024\nMonthly Payment: 2,224.44\n"
        "To Interest: 858.37\nTo Principal: 1,366.07\nNew Balance: 84,471.04");
    // Index 11 is row 12, since the points are zero-based.
    const QPoint onTheLine = viewPoint(chart.serBalance->at(11), chart.serBalance);
    QCOMPARE(chart.tipAt(onTheLine), december);
    // Above the 2024 bar, which stands 26,693.28 high, the line's nearest payment.
    QCOMPARE(chart.tipAt(viewPoint(QPointF(0, 28000), chart.serYears)).section(QLatin1Char('\n'), 0, 0),
             QStringLiteral("Payment 7 due 07/15/2024"));
    const QString lastYear = QStringLiteral("2028\nTo Interest: 1,657.09\nTo Principal: 25,036.19");
    // x = 4 is 2028 and 20,000 lies inside its bar, so the tip is the year's totals with no
    // payment line.
    QCOMPARE(chart.tipAt(viewPoint(QPointF(4, 20000), chart.serYears)), lastYear);
    // A pixel near the corner lies outside the plot and gives no tip.
    QCOMPARE(chart.tipAt(QPoint(2, 2)), QString());

    const QPoint global = chart.chartView->viewport()->mapToGlobal(onTheLine);
    // Sends a real tooltip event to check that the viewport shows tipAt's text, not only that
    // tipAt computes it.
    QHelpEvent rest(QEvent::ToolTip, onTheLine, global);
    QApplication::sendEvent(chart.chartView->viewport(), &rest);
    // QTRY_COMPARE polls because the tooltip can appear after sendEvent returns.
    QTRY_COMPARE(QToolTip::text(), december);
    // Hidden so the tooltip cannot carry over into later tests.
    QToolTip::hideText();
}

void TestAmortChart::savedAsImageOrDocument()
{
    TfrmAmortChart chart(schedule(Loan()), m_messages);
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    const QString image = QDir::current().filePath(QStringLiteral("chart.png"));
    // The extension chooses the format: .png saves an image here, .pdf a document below.
    QVERIFY(chart.saveChart(image));
    const QImage saved(image);
    QVERIFY(!saved.isNull());
    // The image is the same size as a grab of the chart view as it stands on screen.
    QCOMPARE(saved.size(), chart.chartView->grab().size());

    const QString document = QDir::current().filePath(QStringLiteral("chart.pdf"));
    QVERIFY(chart.saveChart(document));
    QPdfDocument pdf;
    QCOMPARE(pdf.load(document), QPdfDocument::Error::None);
    QCOMPARE(pdf.pageCount(), 1);
    QCOMPARE(pdf.metaData(QPdfDocument::MetaDataField::Title).toString(), QStringLiteral("Amortization Chart"));
    // US Letter lying on its side, in points.
    QCOMPARE(pdf.pagePointSize(0).toSize(), QSize(792, 612));
    QVERIFY(pdf.getAllText(0).text().contains(QStringLiteral("Loan Amount: $100,000.00")));
    // A successful save reports nothing.
    QVERIFY(m_messages.all.isEmpty());
}

void TestAmortChart::savingWhereNothingCanBeWritten()
{
    // A plain file named folder makes folder/chart.png unwritable, because a path component is a
    // file, not a directory.
    QFile blocker(QStringLiteral("folder"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString path = QDir::current().filePath(QStringLiteral("folder/chart.png"));
    TfrmAmortChart chart(schedule(Loan()), m_messages);
    QVERIFY(!chart.saveChart(path));
    // Exactly one message, naming the full path.
    QCOMPARE(m_messages.messages, QStringList{QStringLiteral("Could not save the chart as %1.").arg(path)});
    QStringList files = QDir::current().entryList(QDir::Files);
    files.sort();
    // Only the blocker and TEMPAMORT.DBF exist afterwards, so the failed save leaves no partial
    // file behind.
    QCOMPARE(files, (QStringList{"TEMPAMORT.DBF", "folder"}));
}

void TestAmortChart::closeAndEscapeClose()
{
    const ReportedSchedule &shown = schedule(Loan());
    // Each closing route gets a fresh chart. Both must end the dialog as Rejected.
    for (const bool byKey : {true, false}) {
        TfrmAmortChart chart(shown, m_messages);
        whenModal<TfrmAmortChart>([byKey](TfrmAmortChart &window) {
            if (byKey)
                QTest::keyClick(&window, Qt::Key_Escape);
            else
                window.btnClose->click();
        });
        QCOMPARE(chart.exec(), int(QDialog::Rejected));
    }
}

void TestAmortChart::previewOpensTheChart()
{
    QString title;
    int points = -1;
    runPreview([&](ReportPreview &preview) {
        // The preview must be the active window for Ctrl+T to reach its shortcut.
        QApplication::setActiveWindow(&preview);
        QVERIFY(QTest::qWaitForWindowActive(&preview));
        // Registered before the key press, since the chart opens modally and blocks.
        whenModal<TfrmAmortChart>([&](TfrmAmortChart &chart) {
            title = chart.windowTitle();
            points = chart.serBalance->count();
        });
        QTest::keySequence(&preview, QKeySequence(Qt::CTRL | Qt::Key_T));
    });
    QCOMPARE(title, QStringLiteral("Amortization Chart"));
    // The default loan gives 60 rows.
    QCOMPARE(points, 60);
}

void TestAmortChart::onlyASchedulePreviewOffersExportAndChart()
{
    QStringList shortcuts;
    runPreview([&](ReportPreview &preview) {
        QVERIFY(preview.actExport->isEnabled());
        QVERIFY(preview.actChart->isEnabled());
        // Gathers every shortcut in the preview. The duplicate check below then fails if two
        // actions share one.
        for (QAction *action : preview.findChildren<QAction *>()) {
            if (!action->shortcut().isEmpty())
                shortcuts << action->shortcut().toString();
        }
    });
    QVERIFY(shortcuts.contains(QStringLiteral("Ctrl+E")));
    QVERIFY(shortcuts.contains(QStringLiteral("Ctrl+T")));
    const qsizetype count = shortcuts.size();
    shortcuts.removeDuplicates();
    QCOMPARE(shortcuts.size(), count);

    const std::vector<ReportPage> pages = layoutReport(schedule(Loan()));
    // Built from pages alone, the preview has no schedule to export or chart, so both actions stay
    // disabled.
    ReportPreview pagesOnly(pages, m_messages);
    QVERIFY(!pagesOnly.actExport->isEnabled());
    QVERIFY(!pagesOnly.actChart->isEnabled());
}

void TestAmortChart::exportFromThePreviewOfTheDefaultSchedule()
{
    // The setup does nothing, so the window's default loan is scheduled.
    runScheduleWindow([](TfrmAmortBuiltIn &) {},
                      [](ReportPreview &preview) {
                          // Each trigger opens its own file dialog, so an answer is queued before
                          // each one.
                          answerNextFileDialog(QStringLiteral("schedule.xlsx"), kXlsxFilter);
                          preview.actExport->trigger();
                          answerNextFileDialog(QStringLiteral("schedule.csv"), kCsvFilter);
                          preview.actExport->trigger();
                      });
    QVERIFY(m_messages.all.isEmpty());
    // The report of the table as the preview laid it out.
    ReportHeader header = loanHeader("100000.00", "12.000", "60");
    // The preview stamps today's date as the print date, so the expected layout must carry it too.
    header.printDate = DateToStr(Today());
    int status = -1;
    const std::string output =
        checkExport("TEMPAMORT.DBF", "schedule.xlsx", "schedule.csv", layoutReport(header, m_table->rows()), status);
    QCOMPARE(status, 0);
    QCOMPARE(QString::fromStdString(output), QStringLiteral("compared 60 rows and 5 year totals\n"));
}

void TestAmortChart::exportTypeFromNameAndChoice_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("start");
    // An .xlsx workbook is a zip archive, and zip files start with PK. A CSV starts with its
    // header row.
    const QByteArray zip("PK");
    const QByteArray csv("Payment #,Due Date,");
    // An .xlsx or .csv name wins over the chosen filter. A bare name takes the chosen filter's
    // extension. Any other extension is kept, and the filter decides the content.
    QTest::newRow("workbook named and chosen") << "loan.xlsx" << kXlsxFilter << "loan.xlsx" << zip;
    QTest::newRow("bare name takes the chosen csv") << "loan" << kCsvFilter << "loan.csv" << csv;
    QTest::newRow("bare name takes the chosen workbook") << "loan" << kXlsxFilter << "loan.xlsx" << zip;
    QTest::newRow("csv extension over the chosen workbook") << "loan.csv" << kXlsxFilter << "loan.csv" << csv;
    QTest::newRow("other extension takes the chosen csv") << "loan.txt" << kCsvFilter << "loan.txt" << csv;
}

void TestAmortChart::exportTypeFromNameAndChoice()
{
    QFETCH(QString, typed);
    QFETCH(QString, filter);
    QFETCH(QString, written);
    QFETCH(QByteArray, start);
    QStringList offered;
    runPreview([&](ReportPreview &preview) {
        whenModal<QFileDialog>([&](QFileDialog &dialog) {
            // Read before answering, while the dialog is still open.
            offered = dialog.nameFilters();
            answerFileDialog(dialog, typed, filter);
        });
        preview.actExport->trigger();
    });
    QCOMPARE(offered, (QStringList{kXlsxFilter, kCsvFilter}));
    QVERIFY(m_messages.all.isEmpty());
    // The leading bytes show which format was written under the expected name.
    QVERIFY(fileBytes(written).startsWith(start));
}

void TestAmortChart::failedExportSaysSo()
{
    QFile blocker(QStringLiteral("folder"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString path = QDir::current().filePath(QStringLiteral("folder/schedule.csv"));
    bool exported = true;
    // Calls exportTo directly with an explicit format, skipping the file dialog.
    runPreview([&](ReportPreview &preview) { exported = preview.exportTo(path, ExportFormat::Csv); });
    QVERIFY(!exported);
    // The message appends the system's reason after the path.
    QCOMPARE(m_messages.messages,
             QStringList{QStringLiteral("Could not export the schedule to %1: Not a directory.").arg(path)});
}

// A later month is refused before anything is written; the schedule
// window's tests show that.
void TestAmortChart::lastMonthOfTheCalendar()
{
    // Proves the preview opened, since body runs only then.
    bool shown = false;
    runScheduleWindow(
        [&](TfrmAmortBuiltIn &window) {
            // With edtMo2Prn at 1, the test expects a single row in the calendar's last month.
            window.edt1stPmt->setDate(QDate(9999, 12, 15));
            window.edtMo2Prn->setText(QStringLiteral("1"));
        },
        [&](ReportPreview &) { shown = true; });
    QVERIFY(shown);
    QVERIFY(m_messages.all.isEmpty());
    const std::vector<ScheduleRow> rows = m_table->rows();
    QCOMPARE(rows.size(), std::size_t(1));
    // That one row falls due on 12/15/9999.
    QCOMPARE(QString::fromStdString(DateToStr(rows.front().dueDate)), QStringLiteral("12/15/9999"));
}

QTEST_MAIN(TestAmortChart)
#include "amortchart_test.moc"
