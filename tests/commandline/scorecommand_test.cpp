/*
 * Checks that the score command gives the same answer as the scoring window for the same inputs.
 * Each data row is typed into the window's controls in one new temporary folder, Calculate is
 * clicked, and what the window shows is rendered as text. The same options then go to the command
 * in a second new folder, whose exit status, output and error streams are compared with that text.
 * The preference file ZIVORODI.DBF left in the two folders must match byte for byte. Two further
 * tests show that the command uses weights stored in the preference file, and that it refuses a
 * bad choice before creating any file.
 */
#include "commandlinetest.h"
#include "commandrun.h"

#include "app/commandline.h"
#include "datastore/data.h"
#include "scoring/scoreexplanation.h"
#include "scoring/should_i.h"
#include "ui/sharedvalues.h"

#include "tests/support/filebytes.h"
#include "tests/support/modalwindow.h"
#include "tests/support/recordedmessages.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Each option of the score command and the control of the scoring window
// it stands for.
const QMap<QString, QString> kControls{
    {"amount", "edtLoanAmt"},           {"rate", "edtRate"},  {"term", "edtTerm"}, {"quality", "cbxQuality"},
    {"credit-score", "edtCreditScore"}, {"ltv", "edtLTV"},    {"dti", "edtDTI"},   {"fees", "edtFees"},
    {"feeling", "cbxFeeling"},          {"need", "cbxHowbad"}};

// What the scoring window showed after Calculate, written as the command
// prints it: the score line, then the explanation's factors, its clamp note
// and its baseline; or the messages it showed.
QString windowAnswer(QWidget &window, const RecordedMessages &messages)
{
    // Messages win: if the window showed any, they alone are the answer, one per line with a final
    // newline, which is what the command writes to standard error.
    if (!messages.all.isEmpty())
        return messages.all.join('\n') + '\n';
    const auto *caption = window.findChild<QLabel *>(QStringLiteral("fcLabelLS"));
    const auto *score = window.findChild<QLabel *>(QStringLiteral("fcLabelScore"));
    // A hidden caption or score label means Calculate produced no score, so no factor lines are
    // built.
    if (!caption->isVisible() || !score->isVisible())
        return QStringLiteral("no score shown\n");
    QString text = caption->text() + score->text() + '\n';
    const auto *panel = window.findChild<ScoreExplanation *>(QStringLiteral("pnlWhy"));
    // An empty average text drops the "average ..." part, so such a line reads "name: value
    // (weight w): effect".
    for (int line = 0; line < scoreFactorCount; ++line) {
        const QStringList parts = panel->lineTexts(line);  // name, value, average, weight, effect
        text += QStringLiteral("  %1: %2 (").arg(parts[0], parts[1]);
        if (!parts[2].isEmpty())
            text += QStringLiteral("average %1, ").arg(parts[2]);
        text += QStringLiteral("weight %1): %2\n").arg(parts[3], parts[4]);
    }
    // The clamp text is non-empty only when the score was clamped; it then gets its own line
    // before the baseline sentence.
    if (!panel->clampText().isEmpty())
        text += panel->clampText() + '\n';
    return text + QStringLiteral("Effects add to 50, the score of an average loan.\n");
}

}  // namespace

class TestScoreCommand : public CommandLineTest
{
    Q_OBJECT
private slots:
    void scoreAsTheWindowShowsIt_data();
    void scoreAsTheWindowShowsIt();
    void preferencesOfTheFileCount();
    void badChoice();
};

// One table for the scoring window and the score command, each on a new
// preference file: the same answer, and the same file afterwards.
void TestScoreCommand::scoreAsTheWindowShowsIt_data()
{
    // Each option is "name=value", with the name a key of kControls; status is an exit code stored
    // as int so QFETCH can compare it.
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("first");  // the score line, or the whole of standard error

    // All weights 2 and the averages of a new file: amount 100000, rate 12,
    // term 60, DTI 30, LTV 70, credit score 600, fees 1.
    QTest::newRow("untouched boxes show 50") << QStringList{} << int(ExitResult) << "Loan score = 50\n";
    // +1 +1 0 +1 0 0 +0.5 0 +1 0 = 4.5
    QTest::newRow("good loan shows 95") << QStringList{"amount=200000", "rate=14", "quality=1", "credit-score=650",
                                                       "feeling=1"}
                                        << int(ExitResult) << "Loan score = 95\n";
    // 2 * (12 * 0.0833) * 0.5 = 0.9996 less: 4.0004, stored 4.0.
    QTest::newRow("term 72 shows 40") << QStringList{"term=72"} << int(ExitResult) << "Loan score = 40\n";
    // 2 * (0.5 * 0.5) * 0.5 = 0.25 more: 5.25, stored 5.3.
    QTest::newRow("rate 12.5 shows 53") << QStringList{"rate=12.5"} << int(ExitResult) << "Loan score = 53\n";
    // 2 * (939 * 0.0833) * 0.5 = 78.2187 less: below 0, shown 0.
    QTest::newRow("term 999 scores below 0 and shows 0")
        << QStringList{"term=999"} << int(ExitResult) << "Loan score = 0\n";
    // Combo box values are entered as an index one below the option value, so "=3" picks index 2.
    QTest::newRow("last items lower the score")
        << QStringList{"feeling=3", "need=3"} << int(ExitResult) << "Loan score = 30\n";
    // The empty fees box is read as 0.00, below the new file's average fee of 1, which takes the
    // score from 50 to 40.
    QTest::newRow("empty fees count as 0.00") << QStringList{"fees="} << int(ExitResult) << "Loan score = 40\n";

    // Both refusals are reported in order, so the checks do not stop at the first bad box.
    QTest::newRow("amount 0 and term -1 give two messages")
        << QStringList{"amount=0", "term=-1"} << int(ExitBadInput) << "Incorrect Amount\nIncorrect term\n";
    QTest::newRow("rate 99.01 refused") << QStringList{"rate=99.01"} << int(ExitBadInput)
                                        << "Interest rate cannot be equal or less than 0\n";
    QTest::newRow("credit score 1000 refused")
        << QStringList{"credit-score=1000"} << int(ExitBadInput) << "Incorrect Credit Score\n";
    // Unlike fees, an empty DTI box is not read as 0 but fails conversion.
    QTest::newRow("empty DTI stops with the conversion error")
        << QStringList{"dti="} << int(ExitBadInput) << "'' is not a valid floating point value.\n";
    // After a refusal the conversion error is still reported, and it is the last message.
    QTest::newRow("refusal, then a credit score that is no number")
        << QStringList{"amount=0", "credit-score=abc"} << int(ExitBadInput)
        << "Incorrect Amount\n'abc' is not a valid floating point value.\n";
    // 2 * (999999899999 * 0.00001) * 0.5 = 9999998.99999 over: clamped to
    // 100, too wide for RESULT.
    QTest::newRow("clamped 100 does not fit the record")
        << QStringList{"amount=999999999999"} << int(ExitFault) << "Numeric out of range.\n";
}

void TestScoreCommand::scoreAsTheWindowShowsIt()
{
    QFETCH(QStringList, options);
    QFETCH(int, status);
    QFETCH(QString, first);

    // Separate folders, so the window and the command each create their own preference file and
    // the two can be compared.
    QTemporaryDir windowFolder;
    QTemporaryDir commandFolder;
    QVERIFY(windowFolder.isValid() && commandFolder.isValid());

    SharedLoanValues shared;
    RecordedMessages messages;
    QString window;
    {
        // The data module opens its tables in the window's folder; encodeName gives the path in
        // the local 8-bit encoding.
        TData data(QFile::encodeName(windowFolder.path()).toStdString());
        withModalWindow<TfrmShould_I>(
            [&](TfrmShould_I &scoring) {
                for (const QString &option : options) {
                    // section('=', 1) keeps everything after the first '=', so "fees=" yields an
                    // empty text rather than no option.
                    const QString name = kControls.value(option.section('=', 0, 0));
                    const QString text = option.section('=', 1);
                    // Combo boxes get the value minus one as index. Every other value is typed
                    // unchanged, so invalid text reaches the window's own checks.
                    if (auto *choice = scoring.findChild<QComboBox *>(name))
                        choice->setCurrentIndex(text.toInt() - 1);
                    else
                        scoring.findChild<QLineEdit *>(name)->setText(text);
                }
                scoring.findChild<QPushButton *>(QStringLiteral("CalcBtn"))->click();
                // Read inside the callback while the window still exists.
                window = windowAnswer(scoring, messages);
            },
            shared, messages, data);
        // The window is released once its showing has returned, and uses the
        // data module until then.
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    // Each option becomes "--name" and its value as two words, so an empty value is passed as an
    // empty argument.
    QStringList words{"score", "--data-dir", commandFolder.path()};
    for (const QString &option : options)
        words << "--" + option.section('=', 0, 0) << option.section('=', 1);
    const Outcome command = run(words);
    QCOMPARE(command.status, status);
    // On success, standard output must equal the window's text exactly and start with the expected
    // score line. On failure, the expected text is the whole of standard error and must also equal
    // the window's messages.
    if (status == int(ExitResult)) {
        QCOMPARE(command.out, window);
        QVERIFY2(command.out.startsWith(first), qPrintable(command.out));
        QCOMPARE(command.err, QString());
    } else {
        QCOMPARE(command.err, first);
        QCOMPARE(window, first);
        QCOMPARE(command.out, QString());
    }
    // Created, seeded, reset and scored alike.
    const QString file = QStringLiteral("ZIVORODI.DBF");
    // The preference file must be created, seeded and updated the same way by both paths.
    QCOMPARE(fileBytes(QDir(commandFolder.path()).filePath(file)), fileBytes(QDir(windowFolder.path()).filePath(file)));
}

void TestScoreCommand::preferencesOfTheFileCount()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The first run creates and seeds the preference file in the empty folder.
    QCOMPARE(run({"score", "--data-dir", folder.path()}).status, int(ExitResult));
    {
        // Opens the table directly to set the amount's weight to 0. The scope closes the data
        // module before the next run opens the file.
        TData data(QFile::encodeName(folder.path()).toStdString());
        data.tblPref.open();
        data.tblPref.edit();
        data.tblPref.fieldByName("WGT_AMT").setAsFloat(0);
        data.tblPref.post();
        data.tblPref.close();
    }
    // An amount of 200000 is above the average of 100000; in the good-loan row this counted +1.
    const Outcome outcome = run({"score", "--amount", "200000", "--data-dir", folder.path()});
    QCOMPARE(outcome.status, int(ExitResult));
    // The amount's weight of 0 removes its factor.
    QVERIFY2(outcome.out.startsWith("Loan score = 50\n"), qPrintable(outcome.out));
    QVERIFY2(outcome.out.contains("\n  Loan Amount: 200000 (average 100000, weight 0): not counted\n"),
             qPrintable(outcome.out));
}

void TestScoreCommand::badChoice()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // 0 is outside the allowed 1 to 3.
    const Outcome outcome = run({"score", "--quality", "0", "--data-dir", folder.path()});
    QCOMPARE(outcome.status, int(ExitBadInput));
    QCOMPARE(outcome.err, QString("--quality takes 1, 2 or 3, not '0'\n"));
    // Refused before the preference file is touched.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList());
}

QTEST_MAIN(TestScoreCommand)
#include "scorecommand_test.moc"
