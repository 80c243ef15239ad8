/*
 * Checks the command line apart from the loan calculators. It covers the days command against the
 * days-between-dates window, the refusal of bad words and dates, help and version, and the parse
 * that starts the windows when no command is given. It also covers runs of the program without a
 * display, including creation of the user data folder. Most tests call run and read its status,
 * standard output and standard error. runProgram is used where a run needs its own environment, as
 * with XDG_DATA_HOME for the user data folder.
 */
#include "app/commandline.h"
#include "commandlinetest.h"
#include "commandrun.h"

#include "calculators/dbd.h"

#include "tests/support/modalwindow.h"
#include "tests/support/recordedmessages.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

namespace {

// Writes a date in the form the days command takes, e.g. 1 March 2023 becomes 03/01/2023.
QString dateWords(QDate date)
{
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

// Follows the usage refusals for an unknown command or option and for the data folder options. The
// date refusals and the missing folder have no such line.
const QString kTryHelp = QStringLiteral("Try 'quillmont --help' for the commands and options.\n");

}  // namespace

class TestCommandLine : public CommandLineTest
{
    Q_OBJECT
private slots:
    void daysAsTheWindowShowsThem_data();
    void daysAsTheWindowShowsThem();
    void badInput_data();
    void badInput();
    void helpNamesEveryCommandWithAnExample();
    void helpExampleOfDaysRuns();
    void helpWinsOverACommand();
    void versionNamesTheRelease();
    void withoutACommandTheWindowsStart_data();
    void withoutACommandTheWindowsStart();
    void runsWithoutADisplay_data();
    void runsWithoutADisplay();
    void userDataFolderIsCreatedOnFirstUse();
    void userDataFolderThatCannotBeCreatedIsAFault();
};

// One table for the days-between-dates window and the days command.
void TestCommandLine::daysAsTheWindowShowsThem_data()
{
    // days365 and days360 are the texts the two count labels show. message is the window's one
    // refusal, empty for a valid pair.
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QString>("days365");
    QTest::addColumn<QString>("days360");
    QTest::addColumn<QString>("message");

    // The same day counts 0 on both calendars.
    QTest::newRow("same day") << QDate(2023, 6, 30) << QDate(2023, 6, 30) << "0 days"
                              << "0 days" << QString();
    // 28 days to the end of February, one more to 1 March; 30 * 2 + (1 - 31)
    QTest::newRow("31 January to 1 March 2023") << QDate(2023, 1, 31) << QDate(2023, 3, 1) << "29 days"
                                                << "30 days" << QString();
    // 30 * 1 + (1 - 28)
    QTest::newRow("28 February to 1 March 2023") << QDate(2023, 2, 28) << QDate(2023, 3, 1) << "1 days"
                                                 << "3 days" << QString();
    // 366 days in 2024, less one; 30 * 11 + (31 - 1)
    QTest::newRow("1 January to 31 December 2024") << QDate(2024, 1, 1) << QDate(2024, 12, 31) << "365 days"
                                                   << "360 days" << QString();
    QTest::newRow("1 January to 31 December 2023") << QDate(2023, 1, 1) << QDate(2023, 12, 31) << "364 days"
                                                   << "360 days" << QString();
    // The first and the last day the date pickers take.
    QTest::newRow("1 to 2 January 0100") << QDate(100, 1, 1) << QDate(100, 1, 2) << "1 days"
                                         << "1 days" << QString();
    QTest::newRow("30 to 31 December 9999") << QDate(9999, 12, 30) << QDate(9999, 12, 31) << "1 days"
                                            << "1 days" << QString();
    // An end before the start gives no counts, leaving both labels empty, and gives the refusal
    // instead.
    QTest::newRow("end a day before the start") << QDate(2023, 3, 2) << QDate(2023, 3, 1) << QString() << QString()
                                                << "ERROR - Start Date is greater than End Date - Please fix";
}

void TestCommandLine::daysAsTheWindowShowsThem()
{
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QString, days365);
    QFETCH(QString, days360);
    QFETCH(QString, message);

    RecordedMessages messages;
    QString windowAnswer;
    withModalWindow<TfrmDBD>(
        [&](TfrmDBD &window) {
            window.dStart->setDate(start);
            window.dEnd->setDate(end);
            QTest::mouseClick(window.CalcBtn, Qt::LeftButton);
            // A QCOMPARE inside the lambda returns only from the lambda. A mismatch here fails the
            // test but leaves windowAnswer empty for the checks below.
            QCOMPARE(window.lbl365->text(), days365);
            QCOMPARE(window.lbl360->text(), days360);
            // Each calendar's caption and count make one line, the form the command prints.
            windowAnswer = window.Label4->text() + ' ' + window.lbl365->text() + '\n' + window.Label3->text() + ' '
                           + window.lbl360->text() + '\n';
        },
        messages);

    // The same dates in the command's MM/DD/YYYY form.
    const Outcome command = run({QStringLiteral("days"), dateWords(start), dateWords(end)});
    if (message.isEmpty()) {
        // A valid pair raises no message in the window, and the command prints the window's two
        // lines.
        QCOMPARE(messages.all, QStringList());
        QCOMPARE(command.status, int(ExitResult));
        QCOMPARE(command.out, windowAnswer);
        QCOMPARE(command.err, QString());
    } else {
        // The window's refusal is its only message, and the command prints it with a newline on
        // standard error.
        QCOMPARE(messages.all, QStringList{message});
        QCOMPARE(command.status, int(ExitBadInput));
        QCOMPARE(command.out, QString());
        QCOMPARE(command.err, message + '\n');
    }
}

void TestCommandLine::badInput_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("err");

    // Unknown commands and options, and the data folder refusals, end with the line pointing to
    // help.
    QTest::newRow("unknown command") << QStringList{"frobnicate"} << "Unknown command 'frobnicate'.\n" + kTryHelp;
    // The option is named in the message without its dashes.
    QTest::newRow("option that days does not take")
        << QStringList{"days", "01/31/2023", "03/01/2023", "--amount", "5"} << "Unknown option 'amount'.\n" + kTryHelp;
    QTest::newRow("data folder without its value")
        << QStringList{"--data-dir"} << "Missing value after '--data-dir'.\n" + kTryHelp;
    QTest::newRow("both data folder options") << QStringList{"--user-data", "--data-dir", "."}
                                              << "Give either --data-dir or --user-data, not both.\n" + kTryHelp;
    QTest::newRow("data folder that does not exist")
        << QStringList{"days", "01/31/2023", "03/01/2023", "--data-dir", "/nonexistent/quillmont"}
        << "There is no folder '/nonexistent/quillmont'.\n";
    // days needs exactly two dates; one or three give the same usage line.
    QTest::newRow("one date") << QStringList{"days", "01/31/2023"}
                              << "days needs a start and an end date: quillmont days START END\n";
    QTest::newRow("three dates") << QStringList{"days", "01/31/2023", "03/01/2023", "03/02/2023"}
                                 << "days needs a start and an end date: quillmont days START END\n";
    // Form and validity are separate checks. A two-digit year fails the MM/DD/YYYY form, while
    // 31/01/2024 and 29 February 2023 have the form but name no real date.
    QTest::newRow("two-digit year") << QStringList{"days", "01/31/23", "03/01/2023"}
                                    << "'01/31/23' is not a date of the form MM/DD/YYYY\n";
    QTest::newRow("day and month swapped")
        << QStringList{"days", "01/31/2023", "31/01/2024"} << "'31/01/2024' is not a valid date\n";
    // Dates outside 01/01/0100 to 12/31/9999 are refused with that range, including schedule's
    // first due date.
    QTest::newRow("year before 0100") << QStringList{"days", "12/31/0099", "03/01/2023"}
                                      << "Enter a date from 01/01/0100 to 12/31/9999.\n";
    QTest::newRow("first due date in the year 1")
        << QStringList{"schedule", "--first", "01/01/0001", "--out", "schedule.csv"}
        << "Enter a date from 01/01/0100 to 12/31/9999.\n";
    QTest::newRow("29 February of a common year")
        << QStringList{"days", "02/29/2023", "03/01/2023"} << "'02/29/2023' is not a valid date\n";
}

void TestCommandLine::badInput()
{
    QFETCH(QStringList, words);
    QFETCH(QString, err);
    const Outcome outcome = run(words);
    // Every refusal has the bad input status and prints nothing on standard output.
    QCOMPARE(outcome.status, int(ExitBadInput));
    QCOMPARE(outcome.err, err);
    QCOMPARE(outcome.out, QString());
}

void TestCommandLine::helpNamesEveryCommandWithAnExample()
{
    const Outcome outcome = run({QStringLiteral("--help")});
    QCOMPARE(outcome.status, int(ExitResult));
    QCOMPARE(outcome.err, QString());
    // Every listed option must appear. A command counts only as an example line: a newline, two
    // spaces, the program name, then the command and a space.
    QVERIFY(outcome.out.startsWith(QStringLiteral("Usage: quillmont ")));
    for (const QString &option : QStringList{"--data-dir DIR", "--user-data", "--help", "--version"})
        QVERIFY2(outcome.out.contains(option), qPrintable(option));
    for (const QString &command : QStringList{"payment", "interest-only", "term", "rate", "amount", "apr", "days",
                                              "score", "schedule", "schedule --batch"}) {
        const QString example = QStringLiteral("\n  quillmont %1 ").arg(command);
        QVERIFY2(outcome.out.contains(example), qPrintable(command));
    }
}

void TestCommandLine::helpExampleOfDaysRuns()
{
    const QString help = run({QStringLiteral("--help")}).out;
    // Captures the rest of the help's days example line. The example must therefore be plain words
    // separated by single spaces, with no quoting.
    const QRegularExpressionMatch example =
        QRegularExpression(QStringLiteral("\n  quillmont (days [^\n]*)\n")).match(help);
    QVERIFY(example.hasMatch());
    const Outcome outcome = run(example.captured(1).split(' '));
    QCOMPARE(outcome.status, int(ExitResult));
    // Checks only that the output ends like a day count, whatever dates the example uses.
    QVERIFY(outcome.out.endsWith(QStringLiteral(" days\n")));
}

void TestCommandLine::helpWinsOverACommand()
{
    const Outcome outcome = run({QStringLiteral("days"), QStringLiteral("--help")});
    QCOMPARE(outcome.status, int(ExitResult));
    // --help after a command gives the same text as -h alone.
    QCOMPARE(outcome.out, run({QStringLiteral("-h")}).out);
    QVERIFY(outcome.out.startsWith(QStringLiteral("Usage: quillmont ")));
}

void TestCommandLine::versionNamesTheRelease()
{
    const Outcome outcome = run({QStringLiteral("--version")});
    QCOMPARE(outcome.status, int(ExitResult));
    // The release the information window names.
    QCOMPARE(outcome.out, QString("quillmont (Quillmont Calculator) 2.3\n"));
}

void TestCommandLine::withoutACommandTheWindowsStart_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<int>("folder");
    QTest::addColumn<QString>("dataDir");

    // parseCommandLine takes the program name first, as in argv. With no command it asks for the
    // windows and records which data folder to use.
    QTest::newRow("no arguments") << QStringList{} << int(CommandLine::Folder::WorkingDirectory) << QString();
    QTest::newRow("data folder") << QStringList{"--data-dir", "/srv/loans"} << int(CommandLine::Folder::Given)
                                 << "/srv/loans";
    // --data-dir=DIR is read the same as --data-dir DIR.
    QTest::newRow("data folder joined by =")
        << QStringList{"--data-dir=/srv/loans"} << int(CommandLine::Folder::Given) << "/srv/loans";
    QTest::newRow("user's data folder") << QStringList{"--user-data"} << int(CommandLine::Folder::User) << QString();
}

void TestCommandLine::withoutACommandTheWindowsStart()
{
    QFETCH(QStringList, words);
    QFETCH(int, folder);
    QFETCH(QString, dataDir);
    const CommandLine line = parseCommandLine(QStringList{QStringLiteral("quillmont")} + words);
    QCOMPARE(int(line.request), int(CommandLine::Request::Windows));
    QCOMPARE(int(line.folder), folder);
    QCOMPARE(line.dataDir, dataDir);
}

void TestCommandLine::runsWithoutADisplay_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("outStart");
    QTest::addColumn<QString>("err");

    QTest::newRow("days") << QStringList{"days", "01/31/2023", "03/01/2023"} << int(ExitResult)
                          << "365 Day Calendar: 29 days\n360 Day Calendar: 30 days\n"
                          << QString();
    QTest::newRow("version") << QStringList{"--version"} << int(ExitResult) << "quillmont (Quillmont Calculator) "
                             << QString();
    QTest::newRow("help") << QStringList{"--help"} << int(ExitResult) << "Usage: quillmont " << QString();
    QTest::newRow("bad input") << QStringList{"days", "03/02/2023", "03/01/2023"} << int(ExitBadInput) << QString()
                               << "ERROR - Start Date is greater than End Date - Please fix\n";
}

void TestCommandLine::runsWithoutADisplay()
{
    QFETCH(QStringList, words);
    QFETCH(int, status);
    QFETCH(QString, outStart);
    QFETCH(QString, err);
    const Outcome outcome = runProgram(words);
    QCOMPARE(outcome.status, status);
    // The whole output is shown if it does not start as expected.
    QVERIFY2(outcome.out.startsWith(outStart), qPrintable(outcome.out));
    // An empty outStart means no output at all, so the two must be empty together.
    QCOMPARE(outcome.out.isEmpty(), outStart.isEmpty());
    QCOMPARE(outcome.err, err);
}

void TestCommandLine::userDataFolderIsCreatedOnFirstUse()
{
    // A fresh temporary home, removed when the test ends.
    QTemporaryDir home;
    QVERIFY(home.isValid());
    // XDG_DATA_HOME then points the user data folder into the temporary home.
    QProcessEnvironment environment = withoutDisplay();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("share")));
    const QStringList words{"days", "01/31/2023", "03/01/2023", "--user-data"};

    const Outcome first = runProgram(words, environment);
    QCOMPARE(first.status, int(ExitResult));
    // The first run creates the folder under the data home.
    QVERIFY(QFileInfo(home.filePath(QStringLiteral("share/quillmont"))).isDir());
    // A second run finds the folder already there and gives the same answer.
    const Outcome again = runProgram(words, environment);
    QCOMPARE(again.status, int(ExitResult));
    QCOMPARE(again.out, first.out);
}

void TestCommandLine::userDataFolderThatCannotBeCreatedIsAFault()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    // A plain file where the data home should be, so no folder can be made beneath it.
    const QString notAFolder = home.filePath(QStringLiteral("share"));
    QFile file(notAFolder);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QProcessEnvironment environment = withoutDisplay();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), notAFolder);

    const Outcome outcome = runProgram({"days", "01/31/2023", "03/01/2023", "--user-data"}, environment);
    QCOMPARE(outcome.status, int(ExitFault));
    QCOMPARE(outcome.out, QString());
    // The fault names the folder it tried to make under that path.
    QCOMPARE(outcome.err, QStringLiteral("Cannot create the data folder '%1/quillmont'\n").arg(notAFolder));
}

QTEST_MAIN(TestCommandLine)
#include "commandline_test.moc"
