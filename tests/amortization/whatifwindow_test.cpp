// The schedule window's extra payment boxes and closing check box, the
// report, table and chart they give, and the report painter keeping a long
// text within its room.
#include "reporttest.h"
#include "scheduletable.h"

#include "amortization/amortbuiltin.h"
#include "amortization/amortchart.h"
#include "amortization/reportpainter.h"
#include "amortization/reportpreview.h"
#include "tests/support/accessiblenames.h"
#include "tests/support/filebytes.h"
#include "tests/support/modalwindow.h"
#include "tests/support/region.h"

#include "ui/sharedvalues.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QLineSeries>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include <functional>

namespace {

// The same middle dot that separates the options in the chart title and the PDF lines.
const QString kDot = QString(QChar(0x00b7));

// The words of a PDF file's first page with their right edges in points,
// as poppler's pdftotext finds them.
QList<QPair<QString, double>> wordsWithRightEdges(const QString &path)
{
    // Runs poppler's pdftotext with -bbox on the first page only and waits up to 20 seconds. A
    // failure or timeout returns an empty list, which the caller's size check turns into a test
    // failure.
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-bbox"), QStringLiteral("-l"), QStringLiteral("1"), path, QStringLiteral("-")});
    if (!process.waitForFinished(20000) || process.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    QList<QPair<QString, double>> words;
    // Captures xMax and the word's text; the x and y minimums are matched but not kept, and the
    // text is taken as pdftotext writes it.
    const QRegularExpression word(
        QStringLiteral("<word xMin=\"[^\"]*\" yMin=\"[^\"]*\" xMax=\"([^\"]*)\"[^>]*>([^<]*)</word>"));
    for (const QRegularExpressionMatch &match : word.globalMatch(html))
        words.append({match.captured(2), match.captured(1).toDouble()});
    return words;
}

// The text of a PDF file, each line with its runs of blanks collapsed.
QStringList pdfLines(const QString &path)
{
    QProcess process;
    // -layout keeps each row of the report on one line; the lines are then simplified and blank
    // ones dropped, so the comparisons ignore spacing between columns.
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!process.waitForFinished(20000) || process.exitCode() != 0)
        return {};
    QStringList lines;
    for (const QString &line : QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (!line.simplified().isEmpty())
            lines << line.simplified();
    }
    return lines;
}

}  // namespace

// Each slot drives the real schedule window modally and then inspects m_messages and m_table,
// which come from ScheduleReportTest. QtTest runs refusedEntries once per row that
// refusedEntries_data adds.
class TestWhatIf : public ScheduleReportTest
{
    Q_OBJECT

private slots:
    void opensWithEveryOptionOff();
    void defaultExtraInTheCommaRegion();
    void optionControlsSpeakTheirLabels();
    void refusedEntries_data();
    void refusedEntries();
    void optionsOffWriteTheTableOfBefore();
    void closingPaymentStoredInTheTable();
    void extraInTheTableTheReportAndTheChart();
    void overlongTextDrawnWithinItsRoom();

private:
    // Runs body in the schedule window, whose first payment is due on
    // 15 January 2024.
    void runScheduleWindow(const std::function<void(TfrmAmortBuiltIn &)> &body);
    // Presses Preview and runs inPreview in the preview if one opens, then
    // closes it; false when none opened.
    bool pressPreview(TfrmAmortBuiltIn &window, const std::function<void(ReportPreview &)> &inPreview = {});
};

void TestWhatIf::runScheduleWindow(const std::function<void(TfrmAmortBuiltIn &)> &body)
{
    // A fresh SharedLoanValues for each run makes the window open with the shared defaults,
    // whatever an earlier slot typed.
    SharedLoanValues shared;
    withModalWindow<TfrmAmortBuiltIn>(
        [&](TfrmAmortBuiltIn &window) {
            // The first payment date is fixed before body runs, so the due dates, the row counts
            // and the 9999 limit in the tests do not depend on today's date.
            window.edt1stPmt->setDate(QDate(2024, 1, 15));
            body(window);
        },
        shared, m_messages, m_table->data);
}

bool TestWhatIf::pressPreview(TfrmAmortBuiltIn &window, const std::function<void(ReportPreview &)> &inPreview)
{
    bool opened = false;
    // The handler is armed before the click because the preview may open during it; 200 ms is the
    // time whenModal is given to see it appear, and qWait(250) lets pending events finish before
    // opened is read.
    whenModal<ReportPreview>(
        [&](ReportPreview &preview) {
            opened = true;
            if (inPreview)
                inPreview(preview);
        },
        std::chrono::milliseconds(200));
    window.BitBtnOK->click();
    QTest::qWait(250);
    return opened;
}

void TestWhatIf::opensWithEveryOptionOff()
{
    // Besides the defaults of each box, the unchanged window must preview without any message and
    // write all 60 rows of the term.
    runScheduleWindow([this](TfrmAmortBuiltIn &w) {
        QCOMPARE(w.edtExtraPmt->text(), QStringLiteral("0.00"));
        QCOMPARE(w.edtExtraOnce->text(), QString());
        QCOMPARE(w.edtExtraOnceNo->text(), QString());
        QCOMPARE(w.chkCloseLoan->text(), QStringLiteral("Close the loan with the last payment"));
        QVERIFY(!w.chkCloseLoan->isChecked());
        QVERIFY(!w.chkCloseLoan->toolTip().isEmpty());
        QVERIFY(w.chkCloseLoan->isVisible());
        QVERIFY(pressPreview(w));
    });
    QVERIFY(m_messages.all.isEmpty());
    QCOMPARE(m_table->rows().size(), std::size_t(60));
}

void TestWhatIf::defaultExtraInTheCommaRegion()
{
    // Switches the decimal separator to a comma for this slot's scope; the default extra then
    // shows as 0,00 and must still be accepted.
    const RegionSeparators region(',');
    QString extra;
    bool previewed = false;
    runScheduleWindow([&](TfrmAmortBuiltIn &w) {
        extra = w.edtExtraPmt->text();
        previewed = pressPreview(w);
    });
    QCOMPARE(extra, QStringLiteral("0,00"));
    QVERIFY(previewed);
    QVERIFY(m_messages.all.isEmpty());
    QCOMPARE(m_table->rows().size(), std::size_t(60));
}

void TestWhatIf::optionControlsSpeakTheirLabels()
{
    // unnamedControls lists every control without an accessible name, so the empty list checks the
    // whole window and not only the option boxes.
    QStringList unnamed;
    QHash<QString, QString> names;
    runScheduleWindow([&](TfrmAmortBuiltIn &w) {
        unnamed = unnamedControls(&w);
        for (const AccessibleControl &control : accessibleControls(&w))
            names.insert(control.objectName, control.name);
    });
    QCOMPARE(unnamed, QStringList());
    QCOMPARE(names.value(QStringLiteral("edtExtraPmt")), QStringLiteral("Extra principal a month"));
    QCOMPARE(names.value(QStringLiteral("edtExtraOnce")), QStringLiteral("Extra once"));
    QCOMPARE(names.value(QStringLiteral("edtExtraOnceNo")), QStringLiteral("at payment number"));
    QCOMPARE(names.value(QStringLiteral("chkCloseLoan")), QStringLiteral("Close the loan with the last payment"));
}

void TestWhatIf::refusedEntries_data()
{
    // The boxes to type into, each followed by its text.
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // The same messages as in the entries tests, reaching the user through the window.
    const QString monthly = QStringLiteral("Enter the extra principal a month as an amount of 0 or more.");
    const QString once = QStringLiteral("Enter the extra once as an amount of 0 or more, or clear both of its boxes.");
    const QString at = QStringLiteral("Enter the number of the payment that takes the extra once, from 1 to 60.");
    QTest::newRow("negative extra a month") << QStringList{"edtExtraPmt", "-100"} << monthly << "edtExtraPmt";
    // A dollar sign is refused in the extra box, although a payment number written as $C is read
    // as hexadecimal by checkScheduleEntries.
    QTest::newRow("extra a month with a dollar sign") << QStringList{"edtExtraPmt", "$100"} << monthly << "edtExtraPmt";
    QTest::newRow("negative extra once") << QStringList{"edtExtraOnce", "-1", "edtExtraOnceNo", "12"} << once
                                         << "edtExtraOnce";
    QTest::newRow("payment number without an amount") << QStringList{"edtExtraOnceNo", "12"} << once << "edtExtraOnce";
    QTest::newRow("extra once without a payment number")
        << QStringList{"edtExtraOnce", "500"} << at << "edtExtraOnceNo";
    QTest::newRow("extra once after the months printed")
        << QStringList{"edtExtraOnce", "500", "edtExtraOnceNo", "61"} << at << "edtExtraOnceNo";
    QTest::newRow("extra once at payment 0")
        << QStringList{"edtExtraOnce", "500", "edtExtraOnceNo", "0"} << at << "edtExtraOnceNo";
    // 95712 months from January 2024 reach December 9999; a payment that is
    // all interest never repays the loan.
    QTest::newRow("due dates past 9999")
        << QStringList{"edtTerm", "100000", "edtMo2Prn", "100000"}
        << "The due dates would pass 12/31/9999. Print at most 95712 months from this first payment date."
        << "edtMo2Prn";
}

void TestWhatIf::refusedEntries()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    bool previewed = true;
    QString focused;
    runScheduleWindow([&](TfrmAmortBuiltIn &w) {
        // typed alternates object name and text; i + 1 < size stops before a name left without a
        // text.
        for (qsizetype i = 0; i + 1 < typed.size(); i += 2) {
            auto *box = w.findChild<QLineEdit *>(typed[i]);
            QVERIFY(box);
            box->setText(typed[i + 1]);
        }
        // The focus starts on the rate box, so the comparison below proves that the refusal moved
        // it to the named box.
        w.edtRate->setFocus();
        previewed = pressPreview(w);
        // Read inside body, while the window is still open.
        focused = w.focusWidget()->objectName();
    });
    QVERIFY(!previewed);
    QCOMPARE(focused, focus);
    // Exactly one message and no errors: a refusal is shown as a message and not as an error.
    QCOMPARE(m_messages.messages, QStringList{message});
    QVERIFY(m_messages.errors.isEmpty());
    // Refused before anything was written.
    QVERIFY(!QFile::exists(QStringLiteral("TEMPAMORT.DBF")));
}

void TestWhatIf::optionsOffWriteTheTableOfBefore()
{
    bool previewed = false;
    // Every option off and Preview pressed, with the window's own defaults for every box.
    runScheduleWindow([&](TfrmAmortBuiltIn &w) { previewed = pressPreview(w); });
    QVERIFY(previewed);
    QVERIFY(m_messages.all.isEmpty());
    QByteArray written = fileBytes(QStringLiteral("TEMPAMORT.DBF"));
    // Written by the build before the options came, from these boxes.
    QByteArray golden = fileBytes(QStringLiteral(GOLDEN_DIR "/defaults.DBF"));
    // Makes sure the golden file exists and reaches bytes 1 to 3 before they are replaced.
    QVERIFY(golden.size() > 4);
    // Bytes 1 to 3 hold the day the file was last written.
    written.replace(1, 3, "---");
    golden.replace(1, 3, "---");
    QCOMPARE(written, golden);
}

void TestWhatIf::closingPaymentStoredInTheTable()
{
    runScheduleWindow([this](TfrmAmortBuiltIn &w) {
        w.chkCloseLoan->setChecked(true);
        // 360 months are asked for, but the table stops at 60 because the loan ends with the
        // closing payment.
        w.edtMo2Prn->setText(QStringLiteral("360"));
        QVERIFY(pressPreview(w));
    });
    QVERIFY(m_messages.all.isEmpty());
    const std::vector<ScheduleRow> rows = m_table->rows();
    QCOMPARE(rows.size(), std::size_t(60));
    // 2224.44 and the worked example's leftover 0.43.
    QCOMPARE(rows.back().payment, 2224.87);
    // The balance before the last payment is 2,202.84, and 1% interest on it is 22.03; 2,202.84 +
    // 22.03 = 2,224.87.
    QCOMPARE(rows.back().principal, 2202.84);
    QCOMPARE(rows.back().balance, 0.0);
}

void TestWhatIf::extraInTheTableTheReportAndTheChart()
{
    const QString path = QDir::current().filePath(QStringLiteral("whatif.pdf"));
    // Start values that cannot pass, so a chart that never opens fails the comparisons below.
    int points = -1;
    int pointsWithoutExtra = -1;
    Qt::PenStyle style = Qt::NoPen;
    QString title;
    runScheduleWindow([&](TfrmAmortBuiltIn &w) {
        w.edtExtraPmt->setText(QStringLiteral("100"));
        pressPreview(w, [&](ReportPreview &preview) {
            QVERIFY(preview.saveReport(path));
            // Armed before actChart is triggered, since the chart opens modally from the preview.
            whenModal<TfrmAmortChart>([&](TfrmAmortChart &chart) {
                points = chart.serBalance->count();
                QVERIFY(chart.serWithoutExtra);
                pointsWithoutExtra = chart.serWithoutExtra->count();
                style = chart.serWithoutExtra->pen().style();
                title = chart.chartView->chart()->title();
            });
            preview.actChart->trigger();
        });
    });
    QVERIFY(m_messages.all.isEmpty());
    // The table, the balance series and the savings line all agree on 57 payments; the dashed
    // comparison series keeps the plain loan's 60.
    QCOMPARE(m_table->rows().size(), std::size_t(57));
    QCOMPARE(points, 57);
    QCOMPARE(pointsWithoutExtra, 60);
    QCOMPARE(style, Qt::DashLine);
    QCOMPARE(title, QStringLiteral("Loan Amount: $100,000.00  |  Rate: 12.000%  |  Term: 60 months  |  "
                                   "Extra: $100.00 a month %1 Last payment adjusted")
                        .arg(kDot));
    // In the PDF the applied line follows the title, the loan line ends with the amortized
    // payment, and the grand total and the savings are the last two lines.
    const QStringList lines = pdfLines(path);
    QVERIFY(lines.size() > 3);
    QCOMPARE(lines[1], QStringLiteral("Extra: $100.00 a month %1 Last payment adjusted").arg(kDot));
    QVERIFY(lines[2].startsWith(QStringLiteral("Loan Amount: $100,000.00")));
    QVERIFY(lines[2].endsWith(QStringLiteral("Amortized Payment: $2,224.44")));
    // 56 x 2,324.44 + 1,234.12 paid; interest computed by hand beside the rows.
    QCOMPARE(lines[lines.size() - 2], QStringLiteral("Grand Total: 131,402.76 31,402.76 100,000.00 0.00"));
    QCOMPARE(lines.constLast(), QStringLiteral("Interest saved: $2,064.07 %1 3 payments fewer").arg(kDot));
}

void TestWhatIf::overlongTextDrawnWithinItsRoom()
{
    using namespace ReportMetrics;
    // 150 capital W letters, far wider than the band, so the painter must fit the text into its
    // room.
    const std::string text(150, 'W');
    ReportPage page;
    // The item starts at 3.2 and is 190.5 − 3.2 wide, so its room ends at 190.5 from the margin.
    page.texts.push_back({3.2, 7.4, 190.5 - 3.2, text, TextAlign::Left, false});
    const QString path = QDir::current().filePath(QStringLiteral("long.pdf"));
    {
        // The block ends the writer's life before pdftotext reads the file.
        QPdfWriter pdf(path);
        const std::vector<ReportPage> pages{page};
        QVERIFY(paintPages(ReportPages(pages), pdf, {0}));
    }
    const QList<QPair<QString, double>> words = wordsWithRightEdges(path);
    // A single word with the full text shows the painter neither split nor cut the text.
    QCOMPARE(words.size(), 1);
    QCOMPARE(words[0].first, QString::fromStdString(text));
    // The band ends at 12.7 + 190.5 mm from the paper's left edge: 576 points.
    QVERIFY2(words[0].second <= 576.5, qPrintable(QString::number(words[0].second)));
    // The right edge must also reach at least 560 points, so the text fills nearly the whole band
    // rather than being squeezed far inside it.
    QVERIFY(words[0].second >= 560.0);
}

// QTEST_MAIN creates the application object the widgets need and runs the slots; the .moc include
// is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestWhatIf)
#include "whatifwindow_test.moc"
