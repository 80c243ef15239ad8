/*
 * Tests the schedule command against the schedule window. For each loan it fills the window's
 * boxes, saves the preview's report, CSV and workbook, then runs the command with the same values
 * and compares the outputs. Tables and CSVs are compared by bytes, workbooks by hashes of their
 * parts, and reports by the text of each page. Other tests run the program with no display, check
 * the messages for malformed requests, and check batch runs from a CSV file. In a batch, each good
 * line must give the same file as the command run for that loan alone.
 */
#include "commandlinetest.h"
#include "commandrun.h"

#include "amortization/amortbuiltin.h"
#include "amortization/reportpreview.h"
#include "amortization/schedulerows.h"
#include "app/commandline.h"
#include "datastore/data.h"
#include "ui/sharedvalues.h"

#include "tests/support/filebytes.h"
#include "tests/support/modalwindow.h"
#include "tests/support/pdftools.h"
#include "tests/support/recordedmessages.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <array>

// Loan amount, rate, term, payment and months to print, as typed.
using Boxes = std::array<QString, 5>;
// Registering the array lets QTest carry it in a data column.
Q_DECLARE_METATYPE(Boxes)

namespace {

// The window's boxes start with these values: the display-less test leaves them untouched and
// expects the same report as a command given these.
const Boxes kDefaults = {"100000.00", "12.000", "60", "0.00", "60"};
// Kept in the same order as the boxes, so optionWords pairs each option with its box by index.
const QStringList kBoxOptions{"--amount", "--rate", "--term", "--payment", "--months"};

QString outputOf(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A timeout or a non-zero exit returns a failure text naming the program and its error output,
    // in place of its standard output.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("%1 failed: %2").arg(program, QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// What a workbook holds, read by the system Python: every part but the
// document properties, whose creation time differs from one writing to the
// next.
QString workbookParts(const QString &path)
{
    // Sorting the names makes the listing independent of the order in which the parts were stored
    // in the archive.
    const QString script = QStringLiteral(
        "import hashlib, sys, zipfile\n"
        "with zipfile.ZipFile(sys.argv[1]) as book:\n"
        "    for name in sorted(book.namelist()):\n"
        "        if name != 'docProps/core.xml':\n"
        "            print(name, hashlib.sha256(book.read(name)).hexdigest())\n");
    return outputOf(QStringLiteral("/usr/bin/python3"), {"-c", script, path});
}

QStringList optionWords(const Boxes &boxes, const QDate &first)
{
    QStringList words;
    // For kDefaults and 15 January 2024 this gives --amount 100000.00 --rate 12.000 --term 60
    // --payment 0.00 --months 60 --first 01/15/2024.
    for (int at = 0; at < kBoxOptions.size(); ++at)
        words << kBoxOptions[at] << boxes[at];
    // The date is written month first; day first is refused, as the badRequests row with
    // 15/01/2024 shows.
    return words << "--first" << first.toString(QStringLiteral("MM/dd/yyyy"));
}

// A batch file with these lines in the folder.
QString writeBatch(const QDir &folder, const QByteArray &lines)
{
    const QString batch = folder.filePath(QStringLiteral("loans.csv"));
    QFile file(batch);
    // A short write counts as a failure, just like a failed open, and qFatal stops the test run,
    // since nothing can be checked without the batch.
    if (!file.open(QIODevice::WriteOnly) || file.write(lines) != lines.size())
        qFatal("cannot write %s", qPrintable(batch));
    return batch;
}

// The rows of a schedule table.
std::vector<ScheduleRow> rowsOf(const QString &folder)
{
    // encodeName turns the folder path into the 8-bit file-system form that TData takes as a
    // std::string.
    TData data(QFile::encodeName(folder).toStdString());
    // The table is opened only for the read and closed again before the rows are returned.
    data.tblAmort.open();
    std::vector<ScheduleRow> rows = readScheduleRows(data.tblAmort);
    data.tblAmort.close();
    return rows;
}

}  // namespace

// Each slot that has a _data twin runs once for each row of that twin.
class TestScheduleCommand : public CommandLineTest
{
    Q_OBJECT
private slots:
    void scheduleAsTheWindowWritesIt_data();
    void scheduleAsTheWindowWritesIt();
    void reportWithoutADisplayAsThePreviewSavesIt();
    void badRequests_data();
    void badRequests();
    void batchWritesEveryGoodLoan();
    void batchWritesWhatOneScheduleWrites_data();
    void batchWritesWhatOneScheduleWrites();
    void batchOfAFileThatIsNoBatch_data();
    void batchOfAFileThatIsNoBatch();
};

// One table for the schedule window's Preview and the schedule command:
// the table, the report, the CSV and the workbook each come out the same.
void TestScheduleCommand::scheduleAsTheWindowWritesIt_data()
{
    // status and err must be the same for the window and for the command. rows, lastDue and
    // lastBalance describe the written table's last row and are ignored for refused rows.
    QTest::addColumn<Boxes>("boxes");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("err");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QDate>("lastDue");
    QTest::addColumn<double>("lastBalance");
    QTest::addColumn<QStringList>("whatIf");  // the options, as the command takes them

    // 100,000.00 at 12 % a year (1 % a month) over 60 months gives a payment of 2224.44; after 60
    // payments, rounding leaves 0.43 owing.
    QTest::newRow("the defaults: 60 rows down to 0.43")
        << kDefaults << QDate(2024, 1, 15) << int(ExitResult) << QString() << 60 << QDate(2028, 12, 15) << 0.43
        << QStringList{};
    // Printing 360 months of a 60-month loan adds one more payment of 2224.44 after the 0.43. That
    // leaves 0.43 − 2224.44 = −2224.01, and the table stops there.
    QTest::newRow("360 months: a 61st row of a full payment")
        << Boxes{"100000.00", "12.000", "60", "0.00", "360"} << QDate(2024, 1, 15) << int(ExitResult) << QString() << 61
        << QDate(2029, 1, 15) << -2224.01 << QStringList{};
    // 2500.00 a month pays the loan off early. The 52nd row falls 51 months after January 2024, in
    // April 2028, and overshoots to −1653.35.
    QTest::newRow("fixed payment of 2500.00: 52 rows")
        << Boxes{"100000.00", "12.000", "60", "2500.00", "60"} << QDate(2024, 1, 15) << int(ExitResult) << QString()
        << 52 << QDate(2028, 4, 15) << -1653.35 << QStringList{};
    // 31 January, 29 February 2024, the 29th to January 2025, then 28
    // February 2025 and the 28th ever after.
    QTest::newRow("first payment at a month's end drifts")
        << kDefaults << QDate(2024, 1, 31) << int(ExitResult) << QString() << 60 << QDate(2028, 12, 28) << 0.43
        << QStringList{};
    // A refused box gives its own message followed by the general one; the window shows both, and
    // the command writes both to standard error.
    QTest::newRow("rate 0 refused") << Boxes{"100000.00", "0", "60", "0.00", "60"} << QDate(2024, 1, 15)
                                    << int(ExitBadInput)
                                    << "Interest cannot be minus. Try again.\nEnter a valid entries!\n"
                                    << 0 << QDate() << 0.0 << QStringList{};
    QTest::newRow("no month to print refused")
        << Boxes{"100000.00", "12.000", "60", "0.00", "0"} << QDate(2024, 1, 15) << int(ExitBadInput)
        << "Number of months cannot be less than 1. Try again.\nEnter a valid entries!\n"
        << 0 << QDate() << 0.0 << QStringList{};
    // A term written with a decimal point is refused with the general message alone.
    QTest::newRow("term written 60.0 refused") << Boxes{"100000.00", "12.000", "60.0", "0.00", "60"}
                                               << QDate(2024, 1, 15) << int(ExitBadInput) << "Enter a valid entries!\n"
                                               << 0 << QDate() << 0.0 << QStringList{};
    // Term 0 passes the checks, reaches a division and ends as a fault rather than as bad input.
    QTest::newRow("term 0 divides by zero") << Boxes{"100000.00", "12.000", "0", "0.00", "60"} << QDate(2024, 1, 15)
                                            << int(ExitFault) << "Floating point division by zero.\n"
                                            << 0 << QDate() << 0.0 << QStringList{};

    // What the borrower pays beyond the schedule.
    // 2324.44 a month repays 100,000.00 at 1 % in 56 full payments and a
    // 57th of 1221.90 + 12.22, closing the loan.
    QTest::newRow("extra 100.00 a month: 57 rows, the last closing the loan")
        << kDefaults << QDate(2024, 1, 15) << int(ExitResult) << QString() << 57 << QDate(2028, 9, 15) << 0.0
        << QStringList{"--extra", "100.00"};
    // 28 x 2224.44 + 50,000.00 + 2051.24 paid in 29 payments.
    QTest::newRow("extra once of 50,000.00 with payment 12: 29 rows")
        << kDefaults << QDate(2024, 1, 15) << int(ExitResult) << QString() << 29 << QDate(2026, 5, 15) << 0.0
        << QStringList{"--extra-once", "12:50000.00"};
    // 59 x 2224.44 + 2224.87: the last payment takes the 0.43 too.
    QTest::newRow("last payment closing the loan") << kDefaults << QDate(2024, 1, 15) << int(ExitResult) << QString()
                                                   << 60 << QDate(2028, 12, 15) << 0.0 << QStringList{"--close-last"};
    // The options after the five boxes are put into the window's extra boxes by the test below, so
    // their refusals must read the same from both.
    QTest::newRow("negative extra refused") << kDefaults << QDate(2024, 1, 15) << int(ExitBadInput)
                                            << "Enter the extra principal a month as an amount of 0 or more.\n"
                                            << 0 << QDate() << 0.0 << QStringList{"--extra", "-100"};
    // The payment that takes the extra once must lie within the months printed; 61 is past 60.
    QTest::newRow("extra once after the months printed refused")
        << kDefaults << QDate(2024, 1, 15) << int(ExitBadInput)
        << "Enter the number of the payment that takes the extra once, from 1 to 60.\n"
        << 0 << QDate() << 0.0 << QStringList{"--extra-once", "61:100.00"};
}

void TestScheduleCommand::scheduleAsTheWindowWritesIt()
{
    QFETCH(Boxes, boxes);
    QFETCH(QDate, first);
    QFETCH(int, status);
    QFETCH(QString, err);
    QFETCH(int, rows);
    QFETCH(QDate, lastDue);
    QFETCH(double, lastBalance);
    QFETCH(QStringList, whatIf);

    // Separate folders keep the window's tables apart from the command's, so each can be compared
    // with the other.
    QTemporaryDir windowFolder;
    QTemporaryDir commandFolder;
    QVERIFY(windowFolder.isValid() && commandFolder.isValid());
    const QDir byWindow(windowFolder.path());
    const QDir byCommand(commandFolder.path());

    SharedLoanValues shared;
    RecordedMessages messages;
    {
        // The data module for the window's folder lives in this block, so it outlives the window,
        // which the wait at the block's end makes sure of.
        TData data(QFile::encodeName(windowFolder.path()).toStdString());
        withModalWindow<TfrmAmortBuiltIn>(
            [&](TfrmAmortBuiltIn &schedule) {
                const std::array<QLineEdit *, 5> edits = {schedule.edtLoanAmt, schedule.edtRate, schedule.edtTerm,
                                                          schedule.edtPmt, schedule.edtMo2Prn};
                // The boxes get the text exactly as typed, so the window parses the same strings
                // the command receives.
                for (std::size_t at = 0; at < edits.size(); ++at)
                    edits[at]->setText(boxes[at]);
                schedule.edt1stPmt->setDate(first);
                // whatIf is read as the command reads it: --extra and --extra-once take the next
                // word; any other word is taken as --close-last and ticks the box.
                for (int at = 0; at < whatIf.size(); ++at) {
                    if (whatIf[at] == "--extra") {
                        schedule.edtExtraPmt->setText(whatIf[++at]);
                    } else if (whatIf[at] == "--extra-once") {
                        const QString once = whatIf[++at];
                        // For 12:50000.00, the payment number box gets 12 and the amount box gets
                        // 50000.00.
                        schedule.edtExtraOnceNo->setText(once.section(':', 0, 0));
                        schedule.edtExtraOnce->setText(once.section(':', 1));
                    } else {
                        schedule.chkCloseLoan->setChecked(true);
                    }
                }
                // Only a schedule that is written comes to a preview.
                if (status == int(ExitResult))
                    whenModal<ReportPreview>([&](ReportPreview &preview) {
                        // All three outputs are saved from the same preview into the window's
                        // folder, under the names the command's runs use.
                        QVERIFY(preview.saveReport(byWindow.filePath("report.pdf")));
                        QVERIFY(preview.exportTo(byWindow.filePath("schedule.csv"), ExportFormat::Csv));
                        QVERIFY(preview.exportTo(byWindow.filePath("schedule.xlsx"), ExportFormat::Xlsx));
                    });
                // OK builds the schedule; on refused or failing input no preview opens, which is
                // why the handler above is registered only for ExitResult.
                schedule.BitBtnOK->click();
            },
            shared, messages, data);
        // The window is released once its showing has returned, and uses the
        // data module until then.
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }
    // Errors take precedence over plain messages. They are joined one per line, with a final
    // newline, as the command writes them; for rate 0 that is the two lines above.
    const QStringList shown = messages.errors.isEmpty() ? messages.messages : messages.errors;
    QCOMPARE(shown.isEmpty() ? QString() : shown.join('\n') + '\n', err);

    // One run per output file, all into the command's folder; the extension of --out picks the
    // format, and .dbf gives a copy of the table.
    for (const QString file : {"report.pdf", "schedule.csv", "schedule.xlsx", "schedule.dbf"}) {
        const Outcome command =
            run(QStringList{"schedule", "--data-dir", commandFolder.path(), "--out", byCommand.filePath(file)}
                + optionWords(boxes, first) + whatIf);
        // The command must refuse or accept as the window did, with the same standard error text,
        // nothing on standard output, and a file only when it wrote a schedule.
        QCOMPARE(command.status, status);
        QCOMPARE(command.err, err);
        QCOMPARE(command.out, QString());
        QCOMPARE(byCommand.exists(file), status == int(ExitResult));
    }
    if (status != int(ExitResult))
        return;

    // The command's working table must match the window's byte for byte, and its .dbf output must
    // match that same table.
    QCOMPARE(fileBytes(byCommand.filePath("TEMPAMORT.DBF")), fileBytes(byWindow.filePath("TEMPAMORT.DBF")));
    QCOMPARE(fileBytes(byCommand.filePath("schedule.dbf")), fileBytes(byWindow.filePath("TEMPAMORT.DBF")));
    QCOMPARE(fileBytes(byCommand.filePath("schedule.csv")), fileBytes(byWindow.filePath("schedule.csv")));
    QCOMPARE(workbookParts(byCommand.filePath("schedule.xlsx")), workbookParts(byWindow.filePath("schedule.xlsx")));
    QCOMPARE(pdfPages(byCommand.filePath("report.pdf")), pdfPages(byWindow.filePath("report.pdf")));

    // Rows are read from the command's table, which the checks above found identical to the
    // window's.
    const std::vector<ScheduleRow> written = rowsOf(commandFolder.path());
    QCOMPARE(int(written.size()), rows);
    // Due dates are stored as days counted from 30 December 1899; 15 December 2028 is day 47102.
    QCOMPARE(written.back().dueDate, double(QDate(1899, 12, 30).daysTo(lastDue)));
    QCOMPARE(written.back().balance, lastBalance);
}

void TestScheduleCommand::reportWithoutADisplayAsThePreviewSavesIt()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QDir dir(folder.path());
    const QDate first(2024, 1, 15);
    // The program runs as its own process with no display, so the report has to be written without
    // one.
    const Outcome command =
        runProgram(QStringList{"schedule", "--data-dir", folder.path(), "--out", dir.filePath("command.pdf")}
                   + optionWords(kDefaults, first));
    QCOMPARE(command.status, int(ExitResult));
    QCOMPARE(command.err, QString());

    SharedLoanValues shared;
    RecordedMessages messages;
    {
        TData data(QFile::encodeName(folder.path()).toStdString());
        withModalWindow<TfrmAmortBuiltIn>(
            [&](TfrmAmortBuiltIn &schedule) {
                // Only the first date is set; the window's other boxes keep their starting values,
                // which the comparison below requires to be kDefaults.
                schedule.edt1stPmt->setDate(first);
                whenModal<ReportPreview>(
                    [&](ReportPreview &preview) { QVERIFY(preview.saveReport(dir.filePath("preview.pdf"))); });
                schedule.BitBtnOK->click();
            },
            shared, messages, data);
        // The window is released once its showing has returned, and uses the
        // data module until then.
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }
    QCOMPARE(messages.all, QStringList());

    // Reports are compared by the text of each page.
    const QList<QStringList> pages = pdfPages(dir.filePath("command.pdf"));
    QCOMPARE(pages, pdfPages(dir.filePath("preview.pdf")));
    // The worked example's report on two pages: its loan line on each, its
    // last year and its grand total on the second.
    QCOMPARE(pages.size(), 2);
    for (const QStringList &page : pages)
        QVERIFY(page.contains("Loan Amount: $100,000.00 Rate: 12.000% Term: 60 months Amortized Payment: $2,224.44"));
    // The last year holds 12 payments of 2224.44, totalling 26,693.28, split as 1,657.09 and
    // 25,036.19, with 0.43 left.
    QVERIFY(pages[1].contains("Year End Total: 2028 26,693.28 1,657.09 25,036.19 0.43"));
    // 60 × 2224.44 = 133,466.40; repaying 99,999.57 of the 100,000.00 leaves the 0.43.
    QVERIFY(pages[1].contains("Grand Total: 133,466.40 33,466.83 99,999.57 0.43"));
}

void TestScheduleCommand::badRequests_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("err");

    QTest::newRow("no file to write") << QStringList{"schedule"}
                                      << "schedule needs --out FILE, or --batch LOANS.csv and --out-dir DIR\n";
    // The format for --out comes only from its extension.
    QTest::newRow("a file of no known kind")
        << QStringList{"schedule", "--out", "loan.txt"}
        << "'loan.txt' names no file to write: give it the extension .pdf, .csv, .xlsx or .dbf\n";
    QTest::newRow("a folder for one schedule") << QStringList{"schedule", "--out", "loan.pdf", "--out-dir", "loans"}
                                               << "--out-dir is for --batch; give one schedule its file with --out\n";
    // --first reads month first, so 15/01/2024 would need a month 15.
    QTest::newRow("first date written the other way round")
        << QStringList{"schedule", "--out", "loan.pdf", "--first", "15/01/2024"}
        << "'15/01/2024' is not a valid date\n";
    QTest::newRow("a batch without its folder")
        << QStringList{"schedule", "--batch", "loans.csv"} << "--batch needs --out-dir DIR\n";
    QTest::newRow("extra once without its payment number")
        << QStringList{"schedule", "--out", "loan.pdf", "--extra-once", "50000.00"}
        << "--extra-once takes N:A, the payment number and the amount, not '50000.00'\n";
    // Batch lines carry their own loans, so the options for one loan and its extras are refused
    // with --batch.
    QTest::newRow("a batch with an extra")
        << QStringList{"schedule", "--batch", "loans.csv", "--out-dir", "loans", "--close-last"}
        << "--batch takes the loans from its file: --close-last is not for it\n";
    QTest::newRow("a batch with a loan of its own")
        << QStringList{"schedule", "--batch", "loans.csv", "--out-dir", "loans", "--amount", "5000"}
        << "--batch takes the loans from its file: --amount is not for it\n";
    QTest::newRow("a batch in an unknown format")
        << QStringList{"schedule", "--batch", "loans.csv", "--out-dir", "loans", "--format", "html"}
        << "Unknown format 'html': give pdf, csv, xlsx or dbf\n";
}

void TestScheduleCommand::badRequests()
{
    QFETCH(QStringList, words);
    QFETCH(QString, err);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // --data-dir is appended to every row, so each request runs against a fresh, empty folder.
    const Outcome outcome = run(words << "--data-dir" << folder.path());
    QCOMPARE(outcome.status, int(ExitBadInput));
    QCOMPARE(outcome.err, err);
    // A refused request leaves no table behind in the data folder.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList());
}

void TestScheduleCommand::batchWritesEveryGoodLoan()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QDir dir(folder.path());
    const QString batch = writeBatch(dir,
                                     "name,amount,rate,term,payment,months,first\r\n"
                                     "defaults,100000.00,12.000,60,,60,01/15/2024\r\n"
                                     ",100000.00,0,60,,60,01/15/2024\r\n"
                                     "\r\n"
                                     "\"fixed, 2500\",100000.00,12.000,60,2500.00,60,01/15/2024\r\n"
                                     ",100000.00,12.000,60,,360,01/15/2024\r\n"
                                     "../outside,1000,5,12,,12,01/01/2024\r\n"
                                     "defaults,1000,5,12,,12,01/01/2024\r\n"
                                     "1000,5,12\r\n");

    const QString out = dir.filePath("schedules");
    const Outcome outcome =
        run({"schedule", "--batch", batch, "--out-dir", out, "--format", "csv", "--data-dir", folder.path()});
    // The bad lines make the batch end as a fault, yet the good lines are still written.
    QCOMPARE(outcome.status, int(ExitFault));
    QCOMPARE(outcome.out, QString());
    QCOMPARE(outcome.err, batch + ":3: Interest cannot be minus. Try again.\n" + batch + ":3: Enter a valid entries!\n"
                              + batch + ":7: The name '../outside' cannot name a file\n" + batch
                              + ":8: The name 'defaults' is taken by line 2\n" + batch
                              + ":9: 3 cells where the header names 7 columns\n");
    // Named by the name column, or by the line without a name.
    QCOMPARE(QDir(out).entryList(QDir::Files, QDir::Name), (QStringList{"6.csv", "defaults.csv", "fixed, 2500.csv"}));

    // Each good line is paired with the options for that loan alone, which must give the same CSV
    // bytes.
    const QStringList rows = {"defaults.csv", "fixed, 2500.csv", "6.csv"};
    const QList<QStringList> loans = {{"--payment", "0.00", "--months", "60"},
                                      {"--payment", "2500.00", "--months", "60"},
                                      {"--payment", "0.00", "--months", "360"}};
    for (int at = 0; at < rows.size(); ++at) {
        // single.csv is overwritten by each run, so each comparison sees only that loan's output.
        const QString single = dir.filePath("single.csv");
        const Outcome alone = run(QStringList{"schedule", "--amount", "100000.00", "--rate", "12.000", "--term", "60",
                                              "--first", "01/15/2024", "--out", single, "--data-dir", folder.path()}
                                  + loans[at]);
        QCOMPARE(alone.status, int(ExitResult));
        QCOMPARE(fileBytes(QDir(out).filePath(rows[at])), fileBytes(single));
    }
}

void TestScheduleCommand::batchWritesWhatOneScheduleWrites_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("report") << "pdf";
    QTest::newRow("workbook") << "xlsx";
    QTest::newRow("copy of the table") << "dbf";
}

// A batch generates each loan while it writes the one before; each file is
// the one the schedule command writes for the loan alone.
void TestScheduleCommand::batchWritesWhatOneScheduleWrites()
{
    QFETCH(QString, format);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QDir dir(folder.path());
    const QString batch = writeBatch(dir,
                                     "amount,rate,term,payment,months,first\n"
                                     "100000.00,12.000,60,,60,01/15/2024\n"
                                     "100000.00,0,60,,60,01/15/2024\n"
                                     "25000.00,7.5,36,,36,05/31/2024\n"
                                     "100000.00,12.000,60,2500.00,60,01/15/2024\n");
    const QString out = dir.filePath("out");
    const Outcome outcome =
        run({"schedule", "--batch", batch, "--out-dir", out, "--format", format, "--data-dir", folder.path()});
    // The one refused line makes the whole batch end as a fault.
    QCOMPARE(outcome.status, int(ExitFault));
    QCOMPARE(outcome.err,
             batch + ":3: Interest cannot be minus. Try again.\n" + batch + ":3: Enter a valid entries!\n");

    const QList<QStringList> alone = {
        {"--amount", "100000.00", "--rate", "12.000", "--term", "60", "--months", "60", "--first", "01/15/2024"},
        {"--amount", "25000.00", "--rate", "7.5", "--term", "36", "--months", "36", "--first", "05/31/2024"},
        {"--amount", "100000.00", "--rate", "12.000", "--term", "60", "--payment", "2500.00", "--months", "60",
         "--first", "01/15/2024"}};
    const QStringList lines{"2", "4", "5"};
    for (int at = 0; at < alone.size(); ++at) {
        // Each single run reuses the batch's data folder and overwrites the previous single file.
        const QString single = dir.filePath("single." + format);
        QCOMPARE(run(QStringList{"schedule", "--out", single, "--data-dir", folder.path()} + alone[at]).status,
                 int(ExitResult));
        const QString written = QDir(out).filePath(lines[at] + '.' + format);
        // Reports are compared by page text, workbooks by part hashes, and table copies byte for
        // byte.
        if (format == "pdf")
            QCOMPARE(pdfPages(written), pdfPages(single));
        else if (format == "xlsx")
            QCOMPARE(workbookParts(written), workbookParts(single));
        else
            QCOMPARE(fileBytes(written), fileBytes(single));
    }
}

void TestScheduleCommand::batchOfAFileThatIsNoBatch_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("err");

    // Header problems refuse the whole file as bad input before any loan is read.
    QTest::newRow("an unknown column") << QByteArray("amount,rate,balloon\n100000,12,0\n") << int(ExitBadInput)
                                       << "%1: unknown column 'balloon'; the columns are amount, rate, term, payment, "
                                          "months, first and name\n";
    QTest::newRow("a column named twice") << QByteArray("amount,rate,amount\n100000,12,5\n") << int(ExitBadInput)
                                          << "%1: the column 'amount' is named twice\n";
    // Empty content means no file at all: the path is given but never written, and failing to read
    // it is a fault rather than bad input.
    QTest::newRow("no file at all") << QByteArray() << int(ExitFault)
                                    << "Could not read '%1': No such file or directory.\n";
}

void TestScheduleCommand::batchOfAFileThatIsNoBatch()
{
    QFETCH(QByteArray, content);
    QFETCH(int, status);
    QFETCH(QString, err);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString batch =
        content.isEmpty() ? QDir(folder.path()).filePath("loans.csv") : writeBatch(QDir(folder.path()), content);
    const Outcome outcome = run(
        {"schedule", "--batch", batch, "--out-dir", QDir(folder.path()).filePath("out"), "--data-dir", folder.path()});
    QCOMPARE(outcome.status, status);
    // %1 in each expected message stands for the batch path.
    QCOMPARE(outcome.err, err.arg(batch));
    // Neither a refused batch nor an unreadable one creates the output folder.
    QVERIFY(!QDir(folder.path()).exists("out"));
}

QTEST_MAIN(TestScheduleCommand)
#include "schedulecommand_test.moc"
