/*
 * Drives ReportPreview on laid-out schedule pages and checks what it produces: saved PDFs against
 * golden pdftotext output, page range, copies and collation chosen in the print dialog and printed
 * to a PDF file, a job sent to the default print queue, a saved report loaded and printed again,
 * and wide header texts ending before their neighbours. Each test lays out pages from a fresh
 * ScheduleTable with layoutOf and runs the preview modally. whenModal handlers act on the preview
 * and on the dialogs it opens, and the pdftext helpers read the output back. Errors the preview
 * reports go to m_messages, which most tests expect to stay empty.
 */
#include "amortization/pageview.h"
#include "amortization/reportpainter.h"
#include "amortization/reportpreview.h"
#include "modalwait.h"
#include "pdftext.h"
#include "scheduletable.h"

#include "ui/messages.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QProcess>
#include <QSpinBox>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

namespace {

// 250,000.00 at 6.5 % over 480 months from 31 May 2024: 14 pages, and due
// dates that fall back to the 30th after June.
Loan fortyYears()
{
    Loan loan;
    loan.amount = "250000.00";
    loan.rate = "6.500";
    loan.term = 480;
    loan.months = 480;
    loan.month = 5;
    loan.day = 31;
    return loan;
}

std::vector<ReportPage> layoutOf(ScheduleTable &table, const Loan &loan)
{
    table.generate(loan);
    // The print date is fixed, so the output does not depend on the day the test runs and can
    // match the golden text.
    ReportHeader header = loanHeader(loan.amount, loan.rate, std::to_string(loan.term));
    header.printDate = "01/15/2024";
    return layoutReport(header, table.rows());
}

// The text pdftotext -layout read from the report as the program wrote it
// before its preview drew pages on demand, one form feed after each page.
QString goldenText(const QString &name)
{
    QFile file(QStringLiteral(GOLDEN_DIR "/report_%1.txt").arg(name));
    // A missing golden file gives an empty string. savedReportReadsAsBefore rejects that empty
    // string instead of comparing against it.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QStringList goldenPages(const QString &name)
{
    QStringList pages = goldenText(name).split(QLatin1Char('\f'));
    // Every page is followed by a form feed, so the split leaves one empty piece after the last
    // page, which is dropped here. For example, "a\fb\f" gives "a", "b".
    pages.removeLast();
    return pages;
}

QStringList layoutPages(const QString &path)
{
    // The same page split as goldenPages, applied to a file this test printed.
    QStringList pages = pdfLayoutText(path).split(QLatin1Char('\f'));
    pages.removeLast();
    return pages;
}

// Where a cups-pdf queue writes its files, when it has settings of its own.
QString cupsPdfOutput(const QString &queue)
{
    // Returns the rest of the first line that starts with "Out ", trimmed. It returns an empty
    // path when there is no settings file or no such line.
    QFile settings(QStringLiteral("/etc/cups/cups-pdf-%1.conf").arg(queue));
    if (!settings.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray &line : settings.readAll().split('\n')) {
        if (line.startsWith("Out "))
            return QString::fromLocal8Bit(line.mid(4).trimmed());
    }
    return {};
}

template<typename W>
W *child(QWidget *dialog, const char *name)
{
    // Finds the child by object name; the result is null when the dialog has no child of that name
    // and type.
    return dialog->findChild<W *>(QLatin1String(name));
}

// What the user chooses in the print dialog.
struct PrintChoice
{
    QString printer;  // a print queue, or empty to print to the file
    QString file;
    // Parsed in choosePrint: "from a to b" splits into four words, with the first page at index 1
    // and the last page at index 3.
    QString range;  // "all", "current" or "from 2 to 3"
    int copies = 1;
    bool collate = true;
};

// Makes the choice in the next print dialog and accepts it.
void choosePrint(const PrintChoice &choice)
{
    // The choice is captured by value because the handler runs later, once the next print dialog
    // goes modal, after choosePrint has returned.
    whenModal<QPrintDialog>([choice](QPrintDialog *dialog) {
        // The page-list option is checked only if the dialog has it, and then it must be hidden.
        if (auto *pageList = child<QWidget>(dialog, "pagesRadioButton"))
            QVERIFY2(pageList->isHidden(), "a list of pages the print server would pick again is not offered");
        auto *printers = child<QComboBox>(dialog, "printers");
        // The dialog always lists printing to a PDF file last.
        printers->setCurrentIndex(choice.printer.isEmpty() ? printers->count() - 1
                                                           : printers->findText(choice.printer));
        if (choice.printer.isEmpty())
            child<QLineEdit>(dialog, "filename")->setText(choice.file);
        const QStringList words = choice.range.split(QLatin1Char(' '));
        // "all" matches neither branch and keeps the dialog's default range.
        if (choice.range == QLatin1String("current")) {
            child<QAbstractButton>(dialog, "printCurrentPage")->click();
        } else if (words.first() == QLatin1String("from")) {
            child<QAbstractButton>(dialog, "printRange")->click();
            child<QSpinBox>(dialog, "to")->setValue(words.at(3).toInt());
            child<QSpinBox>(dialog, "from")->setValue(words.at(1).toInt());
        }
        child<QSpinBox>(dialog, "copies")->setValue(choice.copies);
        // A click toggles the box, so it is clicked only when its state differs from the wanted
        // one.
        if (auto *collate = child<QAbstractButton>(dialog, "collate"); collate->isChecked() != choice.collate)
            collate->click();
        dialog->accept();
    });
}

// The strip of a page image between two distances from the left edge of
// the paper, at one line's height below a distance from the top, all in
// millimetres: how many of its pixels are dark.
int darkPixels(const QImage &page, double left, double right, double top)
{
    // Dots per metre divided by 1000 gives dots per millimetre. At 200 dpi that is 7874 / 1000 =
    // 7.874.
    const double dotsPerMm = page.dotsPerMeterX() / 1000.0;
    int dark = 0;
    // The strip spans one text line's height, from top to top + kTextHeight, with millimetres
    // truncated to whole pixels.
    for (int y = int(top * dotsPerMm); y < int((top + ReportMetrics::kTextHeight) * dotsPerMm); ++y) {
        for (int x = int(left * dotsPerMm); x < int(right * dotsPerMm); ++x)
            dark += qGray(page.pixel(x, y)) < 160 ? 1 : 0;
    }
    return dark;
}

}  // namespace

class TestReportPrint : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void savedReportReadsAsBefore_data();
    void savedReportReadsAsBefore();
    void printsTheChosenPagesToAFile_data();
    void printsTheChosenPagesToAFile();
    void printsToTheQueue();
    void loadedReportPrints();
    void wideHeaderTextsFit_data();
    void wideHeaderTextsFit();

private:
    // Runs body inside the modal preview of the pages.
    void runPreview(const std::vector<ReportPage> &pages, const std::function<void(ReportPreview &)> &body);

    // Created fresh in init for each test and released in cleanup.
    std::unique_ptr<ScheduleTable> m_table;
    RecordedMessages m_messages;
};

void TestReportPrint::init()
{
    m_table = std::make_unique<ScheduleTable>();
    m_messages.clear();
}

void TestReportPrint::cleanup()
{
    // Waits until every top-level widget has closed, so a preview left open fails the test that
    // opened it.
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    m_table.reset();
}

void TestReportPrint::runPreview(const std::vector<ReportPage> &pages, const std::function<void(ReportPreview &)> &body)
{
    // The handler is registered before exec, so it runs once the preview is modal. Its reject ends
    // exec, and the preview is deleted afterwards.
    auto *preview = new ReportPreview(pages, m_messages);
    whenModal<ReportPreview>([&](ReportPreview *p) {
        body(*p);
        p->reject();
    });
    preview->exec();
    delete preview;
}

void TestReportPrint::savedReportReadsAsBefore_data()
{
    QTest::addColumn<Loan>("loan");
    QTest::addColumn<QString>("golden");
    // The second column names the golden file, report_<name>.txt.
    QTest::newRow("default schedule, 2 pages") << Loan() << "default";
    QTest::newRow("480 rows from May, 14 pages") << fortyYears() << "480rows";
}

void TestReportPrint::savedReportReadsAsBefore()
{
    QFETCH(Loan, loan);
    QFETCH(QString, golden);
    const std::vector<ReportPage> pages = layoutOf(*m_table, loan);
    const QString path = QDir::current().filePath(QStringLiteral("report.pdf"));
    ReportPreview preview(pages, m_messages);
    QVERIFY(preview.saveReport(path));
    const QString expected = goldenText(golden);
    QVERIFY(!expected.isEmpty());
    // The whole text is compared, so any change in wording, column position or page break fails
    // the test.
    QCOMPARE(pdfLayoutText(path), expected);
    QCOMPARE(pdfTitle(path), QStringLiteral("Amortization Schedule Report"));
}

void TestReportPrint::printsTheChosenPagesToAFile_data()
{
    QTest::addColumn<QString>("range");
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("collate");
    QTest::addColumn<QList<int>>("printed");
    // printed lists the golden pages expected in output order. Collated copies repeat the whole
    // set, and uncollated copies repeat each page. "current" prints page 2 because the test puts
    // that page in view.
    QTest::newRow("all pages") << "all" << 1 << true << QList<int>{1, 2};
    QTest::newRow("from 2 to 2") << "from 2 to 2" << 1 << true << QList<int>{2};
    QTest::newRow("from 1 to 2") << "from 1 to 2" << 1 << true << QList<int>{1, 2};
    QTest::newRow("the page in view, the second") << "current" << 1 << true << QList<int>{2};
    QTest::newRow("page 1 twice") << "from 1 to 1" << 2 << true << QList<int>{1, 1};
    QTest::newRow("two copies collated") << "all" << 2 << true << QList<int>{1, 2, 1, 2};
    QTest::newRow("two copies, each page twice") << "all" << 2 << false << QList<int>{1, 1, 2, 2};
}

void TestReportPrint::printsTheChosenPagesToAFile()
{
    QFETCH(QString, range);
    QFETCH(int, copies);
    QFETCH(bool, collate);
    QFETCH(QList<int>, printed);
    const std::vector<ReportPage> pages = layoutOf(*m_table, Loan());
    const QString path = QDir::current().filePath(QStringLiteral("printed.pdf"));
    runPreview(pages, [&](ReportPreview &preview) {
        // Makes the second page the one in view, for the "current" row.
        preview.pageView()->setCurrentPage(2);
        // The empty printer selects printing to the file at path.
        choosePrint({{}, path, range, copies, collate});
        preview.actPrint->trigger();
    });
    QVERIFY(m_messages.all.isEmpty());
    const QStringList golden = goldenPages(QStringLiteral("default"));
    QStringList expected;
    for (int page : printed)
        expected << golden.at(page - 1);
    QCOMPARE(layoutPages(path), expected);
}

void TestReportPrint::printsToTheQueue()
{
    // The test uses the default queue and is skipped when there is none.
    const QString queue = QPrinterInfo::defaultPrinterName();
    if (queue.isEmpty())
        QSKIP("no print queue here; scripts/test runs this with a PDF queue of its own");
    // Counts the completed jobs on the queue as the lines lpstat lists, waiting up to 20 seconds
    // for lpstat to finish.
    const auto jobs = [&queue] {
        QProcess lpstat;
        lpstat.start(QStringLiteral("lpstat"),
                     {QStringLiteral("-W"), QStringLiteral("completed"), QStringLiteral("-o"), queue});
        lpstat.waitForFinished(20000);
        return QString::fromUtf8(lpstat.readAllStandardOutput()).count(QLatin1Char('\n'));
    };
    const QDir output(cupsPdfOutput(queue));
    const QStringList before = output.entryList({QStringLiteral("*.pdf")});
    // Counted before printing, so only the job this test sends is expected to be added.
    const int done = jobs();
    runPreview(layoutOf(*m_table, Loan()), [&](ReportPreview &preview) {
        // Prints only page 2, with the default of one collated copy.
        choosePrint({queue, {}, QStringLiteral("from 2 to 2")});
        preview.actPrint->trigger();
    });
    QVERIFY(m_messages.all.isEmpty());
    // Retries for up to 20 seconds until the completed count has grown by exactly one.
    QTRY_COMPARE_WITH_TIMEOUT(jobs(), done + 1, 20000);
    // Without an Out setting the QDir path reads ".", so only the job count is checked.
    if (output.path().isEmpty() || output.path() == QLatin1String("."))
        return;
    QStringList made = output.entryList({QStringLiteral("*.pdf")});
    // Files that were there before printing are removed from the list, leaving only the new file.
    for (const QString &old : before)
        made.removeAll(old);
    QCOMPARE(made.size(), 1);
    // The queue names its file after the job, which is the report's title.
    QVERIFY2(made.first().startsWith(QLatin1String("Amortization_Schedule_Report")), qPrintable(made.first()));
    // Its way through PostScript loses what the text was, so the pages are
    // counted, not read.
    const QString info = pdfInfo(output.filePath(made.first()));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
    QVERIFY2(info.contains(QStringLiteral("612 x 792 pts (letter)")), qPrintable(info));
}

void TestReportPrint::loadedReportPrints()
{
    const std::vector<ReportPage> pages = layoutOf(*m_table, Loan());
    const QString saved = QDir::current().filePath(QStringLiteral("saved.pdf"));
    const QString printed = QDir::current().filePath(QStringLiteral("printed.pdf"));
    runPreview(pages, [&](ReportPreview &preview) {
        QVERIFY(preview.saveReport(saved));
        whenModal<ReportPreview>([&](ReportPreview *loaded) {
            // The first preview is still modal, so the handler ignores it and acts only on the
            // preview that loadReport opens for the saved file.
            if (loaded == &preview)
                return;
            choosePrint({{}, printed, QStringLiteral("from 2 to 2")});
            loaded->actPrint->trigger();
            loaded->reject();
        });
        preview.loadReport(saved);
    });
    QVERIFY(m_messages.all.isEmpty());
    // The loaded pages print as pictures: one page, as large as the paper.
    const QString info = pdfInfo(printed);
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
    QVERIFY2(info.contains(QStringLiteral("612 x 792 pts (letter)")), qPrintable(info));
}

void TestReportPrint::wideHeaderTextsFit_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("term");
    QTest::addColumn<QString>("wide");
    QTest::addColumn<QString>("next");
    // nextLeft is where the next text begins, in millimetres from the margin.
    QTest::addColumn<double>("nextLeft");
    // "Loan Amount: $999,999,999.99" in bold Arial 10 is about 51 mm wide;
    // the rate begins 48.7 mm after it.
    QTest::newRow("amount of 999,999,999.99") << "999999999.99"
                                              << "60"
                                              << "$999,999,999.99"
                                              << "Rate:" << 51.9;
    QTest::newRow("amount of 10,000,000.00") << "10000000.00"
                                             << "60"
                                             << "$10,000,000.00"
                                             << "Rate:" << 51.9;
    // The term as typed, with its zeros: about 47 mm against 38.1.
    QTest::newRow("term typed with twelve zeros") << "100000.00"
                                                  << "00000000000060"
                                                  << "00000000000060"
                                                  << "Amortized" << 122.8;
}

void TestReportPrint::wideHeaderTextsFit()
{
    QFETCH(QString, amount);
    QFETCH(QString, term);
    QFETCH(QString, wide);
    QFETCH(QString, next);
    QFETCH(double, nextLeft);
    // The term is passed as typed text, so its leading zeros reach the header.
    ReportHeader header = loanHeader(amount.toStdString(), "12.000", term.toStdString());
    header.printDate = "01/15/2024";
    // Every data row uses the default loan's rows; only the header differs between rows.
    m_table->generate(Loan());
    const std::vector<ReportPage> pages = layoutReport(header, m_table->rows());
    const double margin = ReportMetrics::kMargin;

    // On paper: the wide text's last word ends before the next text begins.
    const QString path = QDir::current().filePath(QStringLiteral("wide.pdf"));
    ReportPreview preview(pages, m_messages);
    QVERIFY(preview.saveReport(path));
    QRectF wideBox;
    QRectF nextBox;
    for (const PdfWord &word : pdfWords(path, 1)) {
        if (word.text == wide)
            wideBox = word.box;
        // "Rate:" and "Amortized" can appear elsewhere on the page, so only the word within 2 mm
        // of the header line at margin + 12.7 is taken.
        if (word.text == next && qAbs(word.box.top() - (margin + 12.7)) < 2)
            nextBox = word.box;
    }
    QVERIFY2(!wideBox.isNull() && !nextBox.isNull(), "both words read back apart");
    // The wide text must end at least 0.5 mm before the next text begins.
    QVERIFY2(wideBox.right() <= nextBox.left() - 0.5, qPrintable(QStringLiteral("%1 ends at %2 mm, %3 begins at %4 mm")
                                                                     .arg(wide)
                                                                     .arg(wideBox.right())
                                                                     .arg(next)
                                                                     .arg(nextBox.left())));
    // The next text stays at its fixed place, within 0.01 mm.
    QVERIFY(qAbs(nextBox.left() - (margin + nextLeft)) < 0.01);

    // On the screen: a page drawn at 200 dots per inch leaves the last
    // millimetre before the next text blank, and has the wide text's ink up
    // to the two millimetres before that.
    const ReportPages source(pages);
    // A letter page of 8.5 x 11 inches at 200 dpi is 1700 x 2200 pixels.
    QImage page(qRound(8.5 * 200), 11 * 200, QImage::Format_RGB32);
    page.setDotsPerMeterX(qRound(200 / 0.0254));
    page.setDotsPerMeterY(qRound(200 / 0.0254));
    page.fill(Qt::white);
    QPainter painter(&page);
    // Moves the origin by the margin in pixels: margin millimetres x 200 / 25.4.
    painter.translate(margin * 200 / 25.4, margin * 200 / 25.4);
    source.paint(0, painter);
    painter.end();
    // The last kTextGap millimetres before the next text must hold no ink. The 2 mm before that
    // gap must hold some ink from the wide text.
    const double gapLeft = margin + nextLeft - ReportMetrics::kTextGap;
    QCOMPARE(darkPixels(page, gapLeft, gapLeft + ReportMetrics::kTextGap, margin + 12.7), 0);
    QVERIFY(darkPixels(page, gapLeft - 2, gapLeft, margin + 12.7) > 0);
}

QTEST_MAIN(TestReportPrint)
#include "tst_reportprint.moc"
