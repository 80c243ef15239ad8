// The scoring and schedule windows under faults: a damaged preference file,
// a read-only working directory, a second running copy holding the tables or
// changing the preferences while this copy scores.
#include "faultsupport.h"

#include "amortization/amortbuiltin.h"
#include "datastore/data.h"
#include "scoring/pref.h"
#include "scoring/should_i.h"
#include "ui/modal.h"
#include "ui/sharedvalues.h"

#include "tests/support/modalwindow.h"
#include "tests/support/toolwindowtest.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <cstdio>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace {

const QString kCannotCreate =
    QStringLiteral("Unable to create ZIVORODI.DBF. Make sure program is in a writable directory.");
const QString kCannotOpen = QStringLiteral("Cannot Open ZIVORODI.DBF. Make sure no one else us using the program.");
const QString kCannotCreateTemp =
    QStringLiteral("Could not create temp table. Make sure no one else is running this tool now.");
const QString kCannotPostDefaults = QStringLiteral("Could not post defaults");

QPushButton *button(QWidget *window, const char *name)
{
    return window->findChild<QPushButton *>(QString::fromLatin1(name));
}

// Presses Calculate, then Preferences, and leaves the preference window
// with its Continue button: every use of the table the scoring window has.
void useEveryButton(TfrmShould_I &window)
{
    button(&window, "CalcBtn")->click();
    whenModal<TfrmPref>([](TfrmPref &prefs) { button(&prefs, "Button1")->click(); });
    button(&window, "BitBtnPrefs")->click();
}

void writeFile(const std::string &name, const std::string &bytes)
{
    std::ofstream(name, std::ios::binary | std::ios::trunc) << bytes;
}

// A sound preference file of one record, as the layer writes it.
std::string soundPrefFile()
{
    TData data;
    seedPrefTable(data);
    const std::string bytes = fileBytes("ZIVORODI.DBF");
    QFile::remove(QStringLiteral("ZIVORODI.DBF"));
    return bytes;
}

std::string withByte(std::string bytes, std::size_t offset, char value)
{
    bytes[offset] = value;
    return bytes;
}

// Another running copy of the program, in a child process of the test: its
// own application, data module, shared values and recorder.
struct OtherCopy
{
    TData data;
    SharedLoanValues shared;
    RecordedMessages messages;
};

// Runs body as another copy in the working directory given; 4 when it
// cannot go there. No test runs in that process, so nothing there may
// verify: it opens its windows with whenModal and openModal.
int runAsOtherCopy(int argc, char **argv, const std::function<void(OtherCopy &)> &body)
{
    if (chdir(argv[2]) != 0)
        return 4;
    QApplication app(argc, argv);
    OtherCopy copy;
    body(copy);
    std::fflush(stdout);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}

// Runs in a child process of the test: the scoring window, then the
// schedule window's Preview, in the working directory given, without the
// right to write there. Prints what the user was shown, one line each.
int readOnlyRun(int argc, char **argv)
{
    // Root may write anywhere: become nobody first.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
        return 3;
    return runAsOtherCopy(argc, argv, [](OtherCopy &copy) {
        const auto print = [&copy](const char *step) {
            for (const QString &text : copy.messages.messages)
                std::printf("%s message: %s\n", step, qPrintable(text));
            for (const QString &text : copy.messages.errors)
                std::printf("%s error: %s\n", step, qPrintable(text));
            copy.messages.clear();
        };

        whenModal<TfrmShould_I>([&](TfrmShould_I &window) {
            print("opened");
            button(&window, "CalcBtn")->click();
            print("calculated");
            std::printf("scoring window %s\n", window.isVisible() ? "open" : "closed");
        });
        openModal<TfrmShould_I>(nullptr, copy.shared, copy.messages, copy.data);
        print("closed");

        whenModal<TfrmAmortBuiltIn>([&](TfrmAmortBuiltIn &window) {
            window.BitBtnOK->click();
            print("previewed");
            std::printf("schedule window %s\n", window.isVisible() ? "open" : "closed");
        });
        openModal<TfrmAmortBuiltIn>(nullptr, copy.shared, copy.messages, copy.data);
        print("closed");
    });
}

// The one record after the header of 641: the flag at 0, AVG_RATE (7, 3
// decimals) at 36, the ten weights at 49 with WGT_RATE at 56, RESULT (4, 1
// decimal) at 59.
QString recordPart(int offset, int length)
{
    return QString::fromStdString(fileBytes("ZIVORODI.DBF").substr(641 + offset, length));
}

QString shownScore(QWidget *window)
{
    return window->findChild<QLabel *>(QStringLiteral("fcLabelScore"))->text();
}

QSlider *rateWeight(QWidget *prefs)
{
    return prefs->findChild<QSlider *>(QStringLiteral("tbRate"));
}

QLineEdit *box(QWidget *window, const char *name)
{
    return window->findChild<QLineEdit *>(QString::fromLatin1(name));
}

// Typing into an average box, as the user does: the record goes into edit
// state and the text into the field when the window saves.
void typeAverage(QWidget *prefs, const char *name, const QString &text)
{
    QLineEdit *average = box(prefs, name);
    average->setFocus();
    average->selectAll();
    QTest::keyClicks(average, text);
}

// Runs in a child process of the test, the other running copy: opens the
// scoring window in the working directory given, and in its preferences
// types a rate average of 13 and sets the rate weight to 4. Prints what the
// user was shown, one line each.
int changePreferencesRun(int argc, char **argv)
{
    return runAsOtherCopy(argc, argv, [](OtherCopy &copy) {
        whenModal<TfrmShould_I>([](TfrmShould_I &window) {
            whenModal<TfrmPref>([](TfrmPref &prefs) {
                typeAverage(&prefs, "DBEditRATE", QStringLiteral("13"));
                rateWeight(&prefs)->setValue(4);
                button(&prefs, "Button1")->click();
            });
            button(&window, "BitBtnPrefs")->click();
        });
        openModal<TfrmShould_I>(nullptr, copy.shared, copy.messages, copy.data);
        for (const QString &text : copy.messages.all)
            std::printf("shown: %s\n", qPrintable(text));
    });
}

}  // namespace

class TestFaultWindows : public ToolWindowTest
{
    Q_OBJECT

private slots:
    void damagedPrefFile_data();
    void damagedPrefFile();
    void readOnlyDirectory();
    void scoreWhileAnotherCopyEditsPreferences();
    void previewWhileAnotherCopyShowsTheSchedule();
    void anotherCopysPreferencesCountAtTheNextScore();
    void preferencesOpenOnAnotherCopysValues();
    void unpostedWeightsSurviveARefusedScore();

private:
    // Runs this test program as another copy of the program with the option
    // and the working directory, and gives what it printed.
    void runOtherCopy(const char *option, QString &output);
    // The other copy's change, made while this copy's scoring window is open.
    void changePreferencesInAnotherCopy();
};

void TestFaultWindows::damagedPrefFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    const TemporaryWorkDir scratch;
    const std::string sound = soundPrefFile();
    const auto row = [](const char *name, const std::string &bytes, const char *reason) {
        QTest::newRow(name) << QByteArray::fromStdString(bytes) << QString::fromLatin1(reason);
    };
    // 32 header bytes, 19 descriptors of 32 and the terminator make 641; the
    // record of 63 and the end mark follow.
    QCOMPARE(sound.size(), std::size_t(641 + 63 + 1));
    row("empty file", "", "file too short for a table header");
    row("cut inside the header", sound.substr(0, 40), "header longer than the file");
    row("cut inside the descriptors", sound.substr(0, 300), "header longer than the file");
    row("cut inside the record", sound.substr(0, 641 + 30), "file shorter than its record count says");
    // The header length reads 0xA5A5 and 0x7878.
    row("garbage header", std::string(32, '\xA5') + sound.substr(32), "header longer than the file");
    row("text instead of a table", std::string(705, 'x'), "header longer than the file");
    row("record length 64 for fields of 63", withByte(sound, 10, 64), "record length disagrees with its fields");
    row("record length 62 for fields of 63", withByte(sound, 10, 62), "record length disagrees with its fields");
    row("record count 4294967295",
        withByte(withByte(withByte(withByte(sound, 4, '\xFF'), 5, '\xFF'), 6, '\xFF'), 7, '\xFF'),
        "file shorter than its record count says");
    row("record count 1000", withByte(withByte(sound, 4, '\xE8'), 5, '\x03'),
        "file shorter than its record count says");
    row("header length beyond the file", withByte(withByte(sound, 8, '\xFF'), 9, '\x7F'),
        "header longer than the file");
}

void TestFaultWindows::damagedPrefFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    writeFile("ZIVORODI.DBF", bytes.toStdString());

    QStringList shownAtOpening;
    withModalWindow<TfrmShould_I>(
        [&](TfrmShould_I &window) {
            shownAtOpening = m_messages.all;
            useEveryButton(window);
        },
        m_shared, m_messages, *m_data);

    // The open message, then what is wrong with the file and how to start again.
    const QString cannotOpenDamaged = kCannotOpen + "\n\nZIVORODI.DBF: not a valid table (" + reason
                                      + ")\n\nRename or remove ZIVORODI.DBF to start again with new preferences.";
    QCOMPARE(shownAtOpening, QStringList{cannotOpenDamaged});
    QCOMPARE(m_messages.messages, (QStringList{cannotOpenDamaged, kCannotPostDefaults}));
    QCOMPARE(m_messages.errors, QStringList{"Field 'AVG_AMT' not found."});
    // The lender may want the damaged file recovered: it is left as it was.
    QCOMPARE(QByteArray::fromStdString(fileBytes("ZIVORODI.DBF")), bytes);
    QCOMPARE(QDir().entryList(QDir::Files), QStringList{"ZIVORODI.DBF"});
}

void TestFaultWindows::readOnlyDirectory()
{
    QVERIFY(QFile::setPermissions(QString::fromStdString(m_dir->path().string()),
                                  QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                      | QFile::ReadOther | QFile::ExeOther));
    QString output;
    runOtherCopy("--read-only-run", output);
    const QStringList lines = output.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines, (QStringList{
                        "opened message: " + kCannotCreate,
                        "opened message: " + kCannotOpen,
                        // The window goes on: Calculate reaches the missing table.
                        "calculated error: Field 'AVG_AMT' not found.",
                        "scoring window open",
                        "previewed message: " + kCannotCreateTemp,
                        "schedule window open",
                    }));
    QCOMPARE(QDir(QString::fromStdString(m_dir->path().string())).entryList(QDir::Files), QStringList());
}

void TestFaultWindows::scoreWhileAnotherCopyEditsPreferences()
{
    // The first opening creates and seeds the file.
    withModalWindow<TfrmShould_I>([](TfrmShould_I &) {}, m_shared, m_messages, *m_data);
    QCOMPARE(m_messages.all, QStringList());
    const std::string header = fileBytes("ZIVORODI.DBF").substr(0, 641);

    Helper other("hold-pref", m_dir->path().string());
    QCOMPARE(QString::fromStdString(other.readLine()), QStringLiteral("editing"));
    const std::string held = fileBytes("ZIVORODI.DBF");

    QStringList shownAtOpening;
    QStringList errorsWhileHeld;
    std::string afterRefusedScore;
    QString shownScore;
    withModalWindow<TfrmShould_I>(
        [&](TfrmShould_I &window) {
            shownAtOpening = m_messages.all;
            button(&window, "CalcBtn")->click();
            errorsWhileHeld = m_messages.errors;
            afterRefusedScore = fileBytes("ZIVORODI.DBF");

            other.send("post 4");
            QCOMPARE(QString::fromStdString(other.readLine()), QStringLiteral("posted"));
            QCOMPARE(other.wait(), 0);
            button(&window, "CalcBtn")->click();
            shownScore = window.findChild<QLabel *>(QStringLiteral("fcLabelScore"))->text();
        },
        m_shared, m_messages, *m_data);

    // Opening could not reset the score under the other copy's lock.
    QCOMPARE(shownAtOpening, QStringList{kCannotOpen});
    QCOMPARE(errorsWhileHeld, QStringList{"Record locked by another user."});
    QCOMPARE(QByteArray::fromStdString(afterRefusedScore), QByteArray::fromStdString(held));
    // Inputs equal to the averages score 5 whatever the weights.
    QCOMPARE(shownScore, QStringLiteral("50"));
    QCOMPARE(m_messages.errors, QStringList{"Record locked by another user."});
    const std::string after = fileBytes("ZIVORODI.DBF");
    QCOMPARE(QByteArray::fromStdString(after.substr(0, 641)), QByteArray::fromStdString(header));
    // The other copy's weights and this copy's score, in one whole record.
    // Flag at 0, the ten weights at 49, the score at 59.
    const QString record = QString::fromStdString(after.substr(641, 63));
    QCOMPARE(record.left(1), QStringLiteral(" "));
    QCOMPARE(record.mid(49, 10), QStringLiteral("4444444444"));
    QCOMPARE(record.mid(59, 4), QStringLiteral(" 5.0"));
    QCOMPARE(QString::fromStdString(after.substr(641 + 63)), QStringLiteral("\x1a"));
}

void TestFaultWindows::previewWhileAnotherCopyShowsTheSchedule()
{
    m_data->tblAmort.createTable(kAmortFieldDefinitions);
    m_data->tblAmort.open();
    for (int n = 1; n <= 360; ++n)
        writeAmortRow(m_data->tblAmort, n);
    m_data->tblAmort.close();
    const std::string before = fileBytes("TEMPAMORT.DBF");

    Helper preview("hold-amort", m_dir->path().string());
    QCOMPARE(QString::fromStdString(preview.readLine()), QStringLiteral("open 360"));

    bool stillOpen = false;
    withModalWindow<TfrmAmortBuiltIn>(
        [&](TfrmAmortBuiltIn &window) {
            window.BitBtnOK->click();
            stillOpen = window.isVisible();
        },
        m_shared, m_messages, *m_data);

    QCOMPARE(m_messages.messages, QStringList{kCannotCreateTemp});
    QCOMPARE(m_messages.errors, QStringList());
    QVERIFY(stillOpen);
    QCOMPARE(QByteArray::fromStdString(fileBytes("TEMPAMORT.DBF")), QByteArray::fromStdString(before));

    // The other copy's preview still reads its whole schedule.
    preview.send("read");
    int rows = 0;
    std::string last;
    for (std::string line = preview.readLine(); !line.empty() && line != "end"; line = preview.readLine()) {
        ++rows;
        last = line;
    }
    QCOMPARE(rows, 360);
    // Row 360: December 2053, 360 * 0.25 = 90, -360 * 1.5 = -540.
    QCOMPARE(QString::fromStdString(last), QStringLiteral("2053 12/15/2053 360 1234.56 90 -540 999999639.99 "));
    QCOMPARE(preview.wait(), 0);
}

void TestFaultWindows::runOtherCopy(const char *option, QString &output)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(option), QString::fromStdString(m_dir->path().string())});
    QVERIFY(child.waitForFinished(20000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    output = QString::fromUtf8(child.readAllStandardOutput());
}

void TestFaultWindows::changePreferencesInAnotherCopy()
{
    QString output;
    runOtherCopy("--change-preferences", output);
    QCOMPARE(output, QString());
    // The other copy's save is on disk.
    QCOMPARE(recordPart(36, 7), QStringLiteral(" 13.000"));
    QCOMPARE(recordPart(56, 1), QStringLiteral("4"));
}

void TestFaultWindows::anotherCopysPreferencesCountAtTheNextScore()
{
    QString before;
    QString after;
    withModalWindow<TfrmShould_I>(
        [&](TfrmShould_I &window) {
            button(&window, "CalcBtn")->click();
            before = shownScore(&window);
            changePreferencesInAnotherCopy();
            button(&window, "CalcBtn")->click();
            after = shownScore(&window);
        },
        m_shared, m_messages, *m_data);
    QCOMPARE(m_messages.all, QStringList());
    // The new file's averages: rate 12 against 12 scores 5, shown 50.
    QCOMPARE(before, QStringLiteral("50"));
    // Rate 12 against the other copy's 13 at its weight 4:
    // 4 * ((12 - 13) * 0.5) * 0.5 = -1, so 4.0, shown 40. The old record
    // would give 50, the new average alone 45, the new weight alone 50.
    QCOMPARE(after, QStringLiteral("40"));
    QCOMPARE(recordPart(59, 4), QStringLiteral(" 4.0"));
    QCOMPARE(recordPart(36, 7), QStringLiteral(" 13.000"));
    QCOMPARE(recordPart(56, 1), QStringLiteral("4"));
}

void TestFaultWindows::preferencesOpenOnAnotherCopysValues()
{
    QString shownAverage;
    int shownWeight = -1;
    withModalWindow<TfrmShould_I>(
        [&](TfrmShould_I &window) {
            changePreferencesInAnotherCopy();
            whenModal<TfrmPref>([&](TfrmPref &prefs) {
                shownAverage = box(&prefs, "DBEditRATE")->text();
                shownWeight = rateWeight(&prefs)->value();
                button(&prefs, "Button1")->click();
            });
            button(&window, "BitBtnPrefs")->click();
        },
        m_shared, m_messages, *m_data);
    QCOMPARE(m_messages.all, QStringList());
    QCOMPARE(shownAverage, QStringLiteral("13.000"));
    QCOMPARE(shownWeight, 4);
    // Saving on closing keeps the other copy's values instead of writing the
    // old ones back over them.
    QCOMPARE(recordPart(36, 7), QStringLiteral(" 13.000"));
    QCOMPARE(recordPart(56, 1), QStringLiteral("4"));
}

void TestFaultWindows::unpostedWeightsSurviveARefusedScore()
{
    QStringList shown;
    QString scoreAfterwards;
    int weightShownAfterwards = -1;
    withModalWindow<TfrmShould_I>(
        [&](TfrmShould_I &window) {
            // Text that is no number, left in the focused box, makes the save
            // fail: the record stays in edit state with the rate weight at 4.
            whenModal<TfrmPref>([](TfrmPref &prefs) {
                rateWeight(&prefs)->setValue(4);
                typeAverage(&prefs, "DBEditRATE", QStringLiteral("1e"));
                prefs.reject();
            });
            button(&window, "BitBtnPrefs")->click();
            // The user's next click comes after the closed window is gone.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // 20000000 against 100000 at weight 2 adds 199: held at 100, which
            // RESULT cannot take. The record stays in edit state.
            box(&window, "edtLoanAmt")->setText(QStringLiteral("20000000"));
            button(&window, "CalcBtn")->click();
            shown = m_messages.all;

            // Rate 14 against 12 at the unposted weight 4: 4 * (2 * 0.5) * 0.5
            // = 2, so 7.0, shown 70 (the posted weight 2 would give 60).
            box(&window, "edtLoanAmt")->setText(QStringLiteral("100000"));
            box(&window, "edtRate")->setText(QStringLiteral("14"));
            button(&window, "CalcBtn")->click();
            scoreAfterwards = shownScore(&window);

            whenModal<TfrmPref>([&](TfrmPref &prefs) {
                weightShownAfterwards = rateWeight(&prefs)->value();
                button(&prefs, "Button1")->click();
            });
            button(&window, "BitBtnPrefs")->click();
        },
        m_shared, m_messages, *m_data);
    QCOMPARE(shown, (QStringList{kCannotPostDefaults, "Numeric out of range."}));
    QCOMPARE(scoreAfterwards, QStringLiteral("70"));
    QCOMPARE(weightShownAfterwards, 4);
    // The weight went to the file with the score; the average kept its 12.
    QCOMPARE(recordPart(56, 1), QStringLiteral("4"));
    QCOMPARE(recordPart(59, 4), QStringLiteral(" 7.0"));
    QCOMPARE(recordPart(36, 7), QStringLiteral(" 12.000"));
}

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--read-only-run") == 0)
        return readOnlyRun(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--change-preferences") == 0)
        return changePreferencesRun(argc, argv);
    QApplication app(argc, argv);
    TestFaultWindows test;
    return QTest::qExec(&test, argc, argv);
}

#include "faultwindows_test.moc"
