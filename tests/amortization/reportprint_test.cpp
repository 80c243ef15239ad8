// Printing the schedule through a real print queue. scripts/test starts a
// CUPS server of its own with a PDF printer as the default queue and names
// the folder the printer writes to in QUILLMONT_PRINT_OUTPUT.
#include "amortization/amortbuiltin.h"
#include "amortization/reportpreview.h"

#include "tests/support/modalwindow.h"
#include "tests/support/pdftools.h"
#include "tests/support/printdialog.h"
#include "tests/support/toolwindowtest.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

QString printedFolder()
{
    return qEnvironmentVariable("QUILLMONT_PRINT_OUTPUT");
}

// Prints the preview's report the way the user does: Print, then the pages
// chosen in the print dialog on the default queue.
std::function<void(ReportPreview &)> printReport(const QString &range)
{
    return [range](ReportPreview &preview) {
        answerNextPrintDialog({QPrinterInfo::defaultPrinterName(), {}, range});
        preview.actPrint->trigger();
    };
}

// True once the print server holds no job that has not finished.
bool queueIsEmpty()
{
    QProcess lpstat;
    lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-o")});
    return lpstat.waitForFinished(20000) && lpstat.exitCode() == 0
           && lpstat.readAllStandardOutput().trimmed().isEmpty();
}

// The PDF file the printer wrote last, if it wrote it at or after since.
QString printedSince(const QDateTime &since)
{
    const QFileInfoList files = QDir(printedFolder()).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
    if (files.isEmpty() || files.constFirst().lastModified() < since)
        return {};
    return files.constFirst().filePath();
}

// The share of dark pixels on each page of a PDF file rendered in grey.
QList<double> darkShares(const QString &path)
{
    QTemporaryDir images;
    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-q"), QStringLiteral("-r"), QStringLiteral("36"),
                                                QStringLiteral("-gray"), path, images.filePath("page")});
    if (!pdftoppm.waitForFinished(20000) || pdftoppm.exitCode() != 0)
        return {};
    QList<double> shares;
    for (const QFileInfo &file : QDir(images.path()).entryInfoList(QDir::Files, QDir::Name)) {
        const QImage page(file.filePath());
        qint64 dark = 0;
        for (int y = 0; y < page.height(); ++y) {
            for (int x = 0; x < page.width(); ++x)
                dark += qGray(page.pixel(x, y)) < 128;
        }
        shares << double(dark) / (qint64(page.width()) * page.height());
    }
    return shares;
}

}  // namespace

class TestReportPrint : public ToolWindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();

    void defaultScheduleOnLetterPages_data();
    void defaultScheduleOnLetterPages();
    void printerSetupListsTheQueue();

private:
    // Opens the schedule window with its defaults and a first payment on
    // 15 January 2024, presses Preview and runs body in the preview.
    void withDefaultPreview(const std::function<void(ReportPreview &)> &body);
};

void TestReportPrint::initTestCase()
{
    if (printedFolder().isEmpty())
        QSKIP(
            "No test print queue. scripts/test starts CUPS with a PDF printer as the default queue and names "
            "its output folder in QUILLMONT_PRINT_OUTPUT.");
    QVERIFY2(!QPrinterInfo::defaultPrinterName().isEmpty(), "the test print queue is not the default printer");
}

void TestReportPrint::withDefaultPreview(const std::function<void(ReportPreview &)> &body)
{
    withModalWindow<TfrmAmortBuiltIn>(
        [&](TfrmAmortBuiltIn &window) {
            window.edt1stPmt->setDate(QDate(2024, 1, 15));
            whenModal<ReportPreview>(body);
            window.BitBtnOK->click();
        },
        m_shared, m_messages, *m_data);
}

void TestReportPrint::defaultScheduleOnLetterPages_data()
{
    QTest::addColumn<QString>("range");
    QTest::addColumn<int>("pages");
    QTest::newRow("all pages") << "all" << 2;
    QTest::newRow("the second page alone") << "from 2 to 2" << 1;
}

void TestReportPrint::defaultScheduleOnLetterPages()
{
    QFETCH(QString, range);
    QFETCH(int, pages);
    const QDateTime started = QDateTime::currentDateTime();
    withDefaultPreview(printReport(range));
    QCOMPARE(m_messages.all, QStringList());

    // The printer converts and writes the job after the program handed it over.
    QString printed;
    const auto finished = [&] {
        printed = printedSince(started);
        return !printed.isEmpty() && queueIsEmpty();
    };
    QTRY_VERIFY_WITH_TIMEOUT(finished(), 60000);
    QCOMPARE(pdfInfo(printed, QStringLiteral("Pages")), QString::number(pages));
    // US Letter, 8.5 by 11 inches.
    QCOMPARE(pdfInfo(printed, QStringLiteral("Page size")), QStringLiteral("612 x 792 pts (letter)"));
    // The printer's fonts keep no text to extract; the saved report's text
    // is checked in reportoutput_test. Rendered, every page shows print: at
    // least one pixel in a hundred is dark.
    const QList<double> shares = darkShares(printed);
    QCOMPARE(shares.size(), pages);
    for (double share : shares)
        QVERIFY2(share >= 0.01, qPrintable(QStringLiteral("a page is nearly blank: %1 dark").arg(share)));
}

void TestReportPrint::printerSetupListsTheQueue()
{
    const QString queue = QPrinterInfo::defaultPrinterName();
    QVERIFY(QPrinterInfo::availablePrinterNames().contains(queue));
    QStringList listed;
    withDefaultPreview([&](ReportPreview &preview) {
        whenModal<QPrintDialog>([&](QPrintDialog &dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Printer Setup"));
            const auto *printers = dialog.findChild<QComboBox *>(QStringLiteral("printers"));
            QVERIFY(printers);
            for (int i = 0; i < printers->count(); ++i)
                listed << printers->itemText(i);
        });
        preview.actPrinterSetup->trigger();
    });
    QVERIFY2(listed.contains(queue), qPrintable(listed.join(QStringLiteral(", "))));
    QCOMPARE(m_messages.all, QStringList());
}

QTEST_MAIN(TestReportPrint)
#include "reportprint_test.moc"
