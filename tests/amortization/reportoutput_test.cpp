// The report on paper: the saved PDF read as the program wrote it before
// its preview drew pages on demand, printing the pages chosen in the print
// dialog to a file, a loaded report printed, and header texts that fit.
#include "amortization/pageview.h"
#include "amortization/reportpainter.h"
#include "amortization/reportpreview.h"
#include "reporttest.h"
#include "scheduletable.h"

#include "tests/support/modalwindow.h"
#include "tests/support/pdftools.h"
#include "tests/support/printdialog.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include <functional>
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
    ReportHeader header = loanHeader(loan.amount, loan.rate, std::to_string(loan.term));
    header.printDate = "01/15/2024";
    return layoutReport(header, table.rows());
}

// The text pdftotext -layout read from the report as the program wrote it
// before its preview drew pages on demand, one form feed after each page.
QString goldenText(const QString &name)
{
    QFile file(QStringLiteral(GOLDEN_DIR "/report_%1.txt").arg(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QStringList goldenPages(const QString &name)
{
    QStringList pages = goldenText(name).split(QLatin1Char('\f'));
    pages.removeLast();
    return pages;
}

QStringList layoutPages(const QString &path)
{
    QStringList pages = pdfLayoutText(path).split(QLatin1Char('\f'));
    pages.removeLast();
    return pages;
}

// The strip of a page image between two distances from the left edge of
// the paper, at one line's height below a distance from the top, all in
// millimetres: how many of its pixels are dark.
int darkPixels(const QImage &page, double left, double right, double top)
{
    const double dotsPerMm = page.dotsPerMeterX() / 1000.0;
    int dark = 0;
    for (int y = int(top * dotsPerMm); y < int((top + ReportMetrics::kTextHeight) * dotsPerMm); ++y) {
        for (int x = int(left * dotsPerMm); x < int(right * dotsPerMm); ++x)
            dark += qGray(page.pixel(x, y)) < 160 ? 1 : 0;
    }
    return dark;
}

}  // namespace

class TestReportOutput : public ScheduleReportTest
{
    Q_OBJECT

private slots:
    void savedReportReadsAsBefore_data();
    void savedReportReadsAsBefore();
    void printsTheChosenPagesToAFile_data();
    void printsTheChosenPagesToAFile();
    void loadedReportPrints();
    void wideHeaderTextsFit_data();
    void wideHeaderTextsFit();

private:
    // Runs body inside the modal preview of the pages.
    void runPreview(const std::vector<ReportPage> &pages, const std::function<void(ReportPreview &)> &body);
};

void TestReportOutput::runPreview(const std::vector<ReportPage> &pages,
                                  const std::function<void(ReportPreview &)> &body)
{
    whenModal<ReportPreview>(body);
    ReportPreview(pages, m_messages).exec();
}

void TestReportOutput::savedReportReadsAsBefore_data()
{
    QTest::addColumn<Loan>("loan");
    QTest::addColumn<QString>("golden");
    QTest::newRow("default schedule, 2 pages") << Loan() << "default";
    QTest::newRow("480 rows from May, 14 pages") << fortyYears() << "480rows";
}

void TestReportOutput::savedReportReadsAsBefore()
{
    QFETCH(Loan, loan);
    QFETCH(QString, golden);
    const std::vector<ReportPage> pages = layoutOf(*m_table, loan);
    const QString path = QDir::current().filePath(QStringLiteral("report.pdf"));
    ReportPreview preview(pages, m_messages);
    QVERIFY(preview.saveReport(path));
    const QString expected = goldenText(golden);
    QVERIFY(!expected.isEmpty());
    QCOMPARE(pdfLayoutText(path), expected);
    QCOMPARE(pdfInfo(path, QStringLiteral("Title")), QStringLiteral("Amortization Schedule Report"));
}

void TestReportOutput::printsTheChosenPagesToAFile_data()
{
    QTest::addColumn<QString>("range");
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("collate");
    QTest::addColumn<QList<int>>("printed");
    QTest::newRow("all pages") << "all" << 1 << true << QList<int>{1, 2};
    QTest::newRow("from 2 to 2") << "from 2 to 2" << 1 << true << QList<int>{2};
    QTest::newRow("from 1 to 2") << "from 1 to 2" << 1 << true << QList<int>{1, 2};
    QTest::newRow("the page in view, the second") << "current" << 1 << true << QList<int>{2};
    QTest::newRow("page 1 twice") << "from 1 to 1" << 2 << true << QList<int>{1, 1};
    QTest::newRow("two copies collated") << "all" << 2 << true << QList<int>{1, 2, 1, 2};
    QTest::newRow("two copies, each page twice") << "all" << 2 << false << QList<int>{1, 1, 2, 2};
}

void TestReportOutput::printsTheChosenPagesToAFile()
{
    QFETCH(QString, range);
    QFETCH(int, copies);
    QFETCH(bool, collate);
    QFETCH(QList<int>, printed);
    const std::vector<ReportPage> pages = layoutOf(*m_table, Loan());
    const QString path = QDir::current().filePath(QStringLiteral("printed.pdf"));
    runPreview(pages, [&](ReportPreview &preview) {
        preview.pageView()->setCurrentPage(2);
        answerNextPrintDialog({{}, path, range, copies, collate});
        preview.actPrint->trigger();
    });
    QVERIFY(m_messages.all.isEmpty());
    const QStringList golden = goldenPages(QStringLiteral("default"));
    QStringList expected;
    for (int page : printed)
        expected << golden.at(page - 1);
    QCOMPARE(layoutPages(path), expected);
}

void TestReportOutput::loadedReportPrints()
{
    const std::vector<ReportPage> pages = layoutOf(*m_table, Loan());
    const QString saved = QDir::current().filePath(QStringLiteral("saved.pdf"));
    const QString printed = QDir::current().filePath(QStringLiteral("printed.pdf"));
    runPreview(pages, [&](ReportPreview &preview) {
        QVERIFY(preview.saveReport(saved));
        whenModal([&](QWidget &window) { return qobject_cast<ReportPreview *>(&window) && &window != &preview; },
                  [&](QWidget &loaded) {
                      answerNextPrintDialog({{}, printed, QStringLiteral("from 2 to 2")});
                      static_cast<ReportPreview &>(loaded).actPrint->trigger();
                  });
        preview.loadReport(saved);
    });
    QVERIFY(m_messages.all.isEmpty());
    // The loaded pages print as pictures: one page, as large as the paper.
    QCOMPARE(pdfInfo(printed, QStringLiteral("Pages")), QStringLiteral("1"));
    QCOMPARE(pdfInfo(printed, QStringLiteral("Page size")), QStringLiteral("612 x 792 pts (letter)"));
}

void TestReportOutput::wideHeaderTextsFit_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("term");
    QTest::addColumn<QString>("wide");
    QTest::addColumn<QString>("next");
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

void TestReportOutput::wideHeaderTextsFit()
{
    QFETCH(QString, amount);
    QFETCH(QString, term);
    QFETCH(QString, wide);
    QFETCH(QString, next);
    QFETCH(double, nextLeft);
    ReportHeader header = loanHeader(amount.toStdString(), "12.000", term.toStdString());
    header.printDate = "01/15/2024";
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
        if (word.text == next && qAbs(word.box.top() - (margin + 12.7)) < 2)
            nextBox = word.box;
    }
    QVERIFY2(!wideBox.isNull() && !nextBox.isNull(), "both words read back apart");
    QVERIFY2(wideBox.right() <= nextBox.left() - 0.5, qPrintable(QStringLiteral("%1 ends at %2 mm, %3 begins at %4 mm")
                                                                     .arg(wide)
                                                                     .arg(wideBox.right())
                                                                     .arg(next)
                                                                     .arg(nextBox.left())));
    QVERIFY(qAbs(nextBox.left() - (margin + nextLeft)) < 0.01);

    // On the screen: a page drawn at 200 dots per inch leaves the last
    // millimetre before the next text blank, and has the wide text's ink up
    // to the two millimetres before that.
    const ReportPages source(pages);
    QImage page(qRound(8.5 * 200), 11 * 200, QImage::Format_RGB32);
    page.setDotsPerMeterX(qRound(200 / 0.0254));
    page.setDotsPerMeterY(qRound(200 / 0.0254));
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.translate(margin * 200 / 25.4, margin * 200 / 25.4);
    source.paint(0, painter);
    painter.end();
    const double gapLeft = margin + nextLeft - ReportMetrics::kTextGap;
    QCOMPARE(darkPixels(page, gapLeft, gapLeft + ReportMetrics::kTextGap, margin + 12.7), 0);
    QVERIFY(darkPixels(page, gapLeft - 2, gapLeft, margin + 12.7) > 0);
}

QTEST_MAIN(TestReportOutput)
#include "reportoutput_test.moc"
