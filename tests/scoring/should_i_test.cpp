/*
 * Drives the scoring window as a user would: calculate types into its boxes and picks combo items,
 * presses Calculate, and records the shown score, the result bar and the focus. Data-driven rows
 * cover the input checks, which report into the fixture's messages, and the conversion and range
 * failures, which report into its errors. They also cover the refilling of emptied boxes and the
 * ten-times display of the one-decimal RESULT. Other tests cover seeding the preference file from
 * the shared values, failures to create or open it, and the explanation panel's lines, order,
 * clamp text and bars. Each test sets m_shared or the file before withWindow opens the window, and
 * reads the file afterwards with the record reader.
 */
#include "datastore/data.h"
#include "scoring/scoreexplanation.h"
#include "scoring/should_i.h"
#include "ui/dbcontrols.h"
#include "ui/sharedvalues.h"

#include "tests/support/dbfreadrecords.h"
#include "tests/support/modalwindow.h"
#include "tests/support/region.h"
#include "tests/support/toolwindowtest.h"
#include "tests/support/typing.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Shown when the preference file cannot be created, and when it cannot be opened.
// unwritableDirectory expects both, in that order, while fileThatCannotBeOpened expects
// kCannotOpen followed by the reason.
const QString kCannotCreate =
    QStringLiteral("Unable to create ZIVORODI.DBF. Make sure program is in a writable directory.");
const QString kCannotOpen = QStringLiteral("Cannot Open ZIVORODI.DBF. Make sure no one else us using the program.");

// What one press of Calculate left on the window.
struct Outcome
{
    QString score;  // the shown score, empty while the labels are hidden
    int bar = -1;
    // objectName of the focused widget, empty when nothing has focus.
    QString focus;
};

}  // namespace

class TestShouldI : public ToolWindowTest
{
    Q_OBJECT

private slots:
    void calculation_data();
    void calculation();
    void refills_data();
    void refills();
    void untouchedDefaultsScoreInTheRegion_data();
    void untouchedDefaultsScoreInTheRegion();
    void scoreOutOfRangeKeepsEditState();
    void labelsKeepTheLastScore();

    void seedsOnFirstUse();
    void seedsFromTheSharedValues();
    void failedSeedingPostsNothing_data();
    void failedSeedingPostsNothing();
    void existingFileWithNoRecordScores50();
    void resultResetOnEveryOpening();
    void fileThatCannotBeOpened();
    void unwritableDirectory();
    void closeDropsPendingEdit();

    void explanation_data();
    void explanation();
    void explanationOfAWeightOf0();
    void barsShareOneScale();
    void explanationAsksForCalculate();

private:
    // Opens the scoring window the way the main window does and runs body on it.
    void withWindow(const std::function<void(QWidget *)> &body);
    Outcome calculate(QWidget *window, const QString &inputs);
};

void TestShouldI::withWindow(const std::function<void(QWidget *)> &body)
{
    withModalWindow<TfrmShould_I>([&](TfrmShould_I &window) { body(&window); }, m_shared, m_messages, *m_data);
}

// inputs: "name=text|..." typed into the boxes; "cbxName=#i" picks item i
// with the arrow keys.
Outcome TestShouldI::calculate(QWidget *window, const QString &inputs)
{
    // SkipEmptyParts makes an empty inputs string change nothing, so calculate(window, QString())
    // just presses Calculate with the boxes as opened.
    for (const QString &input : inputs.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const QString name = input.section(QLatin1Char('='), 0, 0);
        // section from 1 onward keeps everything after the first '=', so an empty text empties the
        // box, which rows such as edtFees= rely on.
        const QString text = input.section(QLatin1Char('='), 1);
        // Combos are tried first. A name matching neither a combo nor a box stops the whole run
        // through qFatal.
        if (auto *combo = window->findChild<QComboBox *>(name)) {
            combo->setFocus();
            if (text.startsWith(QLatin1Char('#'))) {
                // steps is the signed distance from the current item, so a target of 2 from item 0
                // gives two Down presses and a target below the current item gives Up presses.
                const int steps = text.mid(1).toInt() - combo->currentIndex();
                for (int i = 0; i < qAbs(steps); ++i)
                    QTest::keyClick(combo, steps < 0 ? Qt::Key_Up : Qt::Key_Down);
            } else {
                // Free text goes into the combo's line edit, and the index becomes whatever the
                // window makes of the typed text (see the typed-over rows).
                typeInto(combo->lineEdit(), text);
            }
        } else {
            auto *box = window->findChild<QLineEdit *>(name);
            if (!box)
                qFatal("no box %s", qPrintable(name));
            typeInto(box, text);
        }
    }
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("CalcBtn")), Qt::LeftButton);

    Outcome outcome;
    const auto *label = window->findChild<QLabel *>(QStringLiteral("fcLabelScore"));
    // The score counts only when both labels are visible; they are hidden on a fresh window, so
    // refused rows there leave score empty.
    if (label->isVisible() && window->findChild<QLabel *>(QStringLiteral("fcLabelLS"))->isVisible())
        outcome.score = label->text();
    // The bar is read in every case, so failed rows show it still at 0.
    outcome.bar = window->findChild<TDBTrackBar *>(QStringLiteral("fcTrackBarResults"))->value();
    if (QWidget *focus = window->focusWidget())
        outcome.focus = focus->objectName();
    return outcome;
}

void TestShouldI::calculation_data()
{
    QTest::addColumn<QString>("inputs");
    QTest::addColumn<QString>("score");
    QTest::addColumn<int>("bar");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<QString>("focus");

    const QStringList none;
    // Scores from the ten terms by hand; all weights 2, averages 100000,
    // 12, 60, 30, 70, 600, 1. The bar rounds ties to even.
    QTest::newRow("untouched boxes on a new file show 50") << ""
                                                           << "50" << 5 << none << none << "CalcBtn";
    // Amount, rate, collateral and gut feeling add 1 each and credit score adds 0.5: 5 + 4.5 =
    // 9.5, shown 95, and the bar takes the tie 9.5 to the even 10.
    QTest::newRow("good loan shows 95") << "edtLoanAmt=200000|edtRate=14|cbxQuality=#0|edtCreditScore=650|cbxFeeling=#0"
                                        << "95" << 10 << none << none << "CalcBtn";
    // 5 - 2 * (12 * 0.0833) * 0.5 = 4.0004; RESULT keeps one decimal, 4.0, and the label shows ten
    // times that.
    QTest::newRow("term 72 scores 4.0004 stored 4.0 shows 40") << "edtTerm=72"
                                                               << "40" << 4 << none << none << "CalcBtn";
    // 5 + 2 * (0.5 * 0.5) * 0.5 = 5.25, stored as 5.3 and shown as 53, while the bar rounds 5.25
    // to 5.
    QTest::newRow("rate 12.5 scores 5.25 stored 5.3 shows 53") << "edtRate=12.5"
                                                               << "53" << 5 << none << none << "CalcBtn";

    // The amount check accepts 999999999999 but nothing larger. A refused row leaves the labels
    // hidden and focus in the failing box.
    QTest::newRow("amount 1000000000000 refused") << "edtLoanAmt=1000000000000"
                                                  << "" << 0 << QStringList{"Incorrect Amount"} << none << "edtLoanAmt";
    // 999999999999 passes the check; its score is held at 100, too wide for RESULT.
    QTest::newRow("amount 999999999999 passes, clamped 100 out of range")
        << "edtLoanAmt=999999999999"
        << "" << 0 << none << QStringList{"Numeric out of range."} << "CalcBtn";
    // Zero and negative amounts fail the same check as an amount that is too large, with the same
    // message.
    QTest::newRow("amount 0 refused") << "edtLoanAmt=0"
                                      << "" << 0 << QStringList{"Incorrect Amount"} << none << "edtLoanAmt";
    QTest::newRow("negative amount refused") << "edtLoanAmt=-5"
                                             << "" << 0 << QStringList{"Incorrect Amount"} << none << "edtLoanAmt";
    // 5 - 2 * (939 * 0.0833) * 0.5 = -73.2187 is held at 0.
    QTest::newRow("term 999 accepted, score below 0 shows 0") << "edtTerm=999"
                                                              << "0" << 0 << none << none << "CalcBtn";
    // The term must be whole and above 0: 999.5, -1 and a typed 0.0 are refused, while 999 passes.
    QTest::newRow("term 999.5 refused") << "edtTerm=999.5"
                                        << "" << 0 << QStringList{"Incorrect term"} << none << "edtTerm";
    QTest::newRow("term -1 refused") << "edtTerm=-1"
                                     << "" << 0 << QStringList{"Incorrect term"} << none << "edtTerm";
    QTest::newRow("term typed 0.0 is not refilled and refused")
        << "edtTerm=0.0"
        << "" << 0 << QStringList{"Incorrect term"} << none << "edtTerm";
    // 5 + 2 * (87 * 0.5) * 0.5 = 48.5.
    QTest::newRow("rate 99 accepted") << "edtRate=99"
                                      << "485" << 10 << none << none << "CalcBtn";
    // The rate must lie above 0 and be at most 99; both sides fail with the same message.
    QTest::newRow("rate 0 refused") << "edtRate=0"
                                    << "" << 0 << QStringList{"Interest rate cannot be equal or less than 0"} << none
                                    << "edtRate";
    QTest::newRow("rate 99.01 refused with the same message")
        << "edtRate=99.01"
        << "" << 0 << QStringList{"Interest rate cannot be equal or less than 0"} << none << "edtRate";
    // 5 + (2 * (0 - 1)) * 0.5 = 4.
    QTest::newRow("fees 0 accepted") << "edtFees=0"
                                     << "40" << 4 << none << none << "CalcBtn";
    // 5 + (2 * 98) * 0.5 = 103, held at 100.
    QTest::newRow("fees 99 accepted, clamped 100 out of range")
        << "edtFees=99"
        << "" << 0 << none << QStringList{"Numeric out of range."} << "CalcBtn";
    // Fees run from 0 to 99: -0.01 is refused here, and 100 in the every-check row.
    QTest::newRow("fees -0.01 refused") << "edtFees=-0.01"
                                        << "" << 0 << QStringList{"Incorrect fees"} << none << "edtFees";
    // An emptied fee box refills with 0.00 before the checks, giving the same 4 as fees of 0.
    QTest::newRow("empty fees count as 0.00") << "edtFees="
                                              << "40" << 4 << none << none << "CalcBtn";
    // 5 + 2 * (399 * 0.01) * 0.5 = 8.99, stored 9.0.
    QTest::newRow("credit score 999 accepted") << "edtCreditScore=999"
                                               << "90" << 9 << none << none << "CalcBtn";
    // 999 passes and 1000 is the first credit score refused.
    QTest::newRow("credit score 1000 refused")
        << "edtCreditScore=1000"
        << "" << 0 << QStringList{"Incorrect Credit Score"} << none << "edtCreditScore";
    // 5 + 2 * (-200 * 0.01) * 0.5 = 3; with -50 the score is -1.5, held at 0.
    QTest::newRow("credit score 400 scores 3") << "edtCreditScore=400"
                                               << "30" << 3 << none << none << "CalcBtn";
    QTest::newRow("credit score -50 has no lower bound") << "edtCreditScore=-50"
                                                         << "0" << 0 << none << none << "CalcBtn";
    // Each failed check adds its message in the order the checks run, and focus ends in the last
    // box that failed.
    QTest::newRow("amount 0 and term -1 give two messages, focus in term")
        << "edtLoanAmt=0|edtTerm=-1"
        << "" << 0 << QStringList{"Incorrect Amount", "Incorrect term"} << none << "edtTerm";
    QTest::newRow("every check fails, focus in the credit score")
        << "edtLoanAmt=0|edtTerm=-1|edtRate=0|edtFees=100|edtCreditScore=1000"
        << "" << 0
        << QStringList{"Incorrect Amount", "Incorrect term", "Interest rate cannot be equal or less than 0",
                       "Incorrect fees", "Incorrect Credit Score"}
        << none << "edtCreditScore";
    // Conversion failures are errors rather than messages. The empty DTI box is not refilled, so
    // its text fails to convert and focus stays on Calculate.
    QTest::newRow("empty DTI stops with the conversion error")
        << "edtDTI="
        << "" << 0 << none << QStringList{"'' is not a valid floating point value."} << "CalcBtn";
    // Incorrect term is missing from the messages, so a conversion failure stops the calculation
    // before the checks are reached.
    QTest::newRow("amount text converts before any check")
        << "edtLoanAmt=1,000|edtTerm=-1"
        << "" << 0 << none << QStringList{"'1,000' is not a valid floating point value."} << "CalcBtn";
    // (2 * (1 - -1)) * 0.5 = 2, twice the first item's term.
    QTest::newRow("typed-over collateral counts as index -1") << "cbxQuality=Solid as a rock"
                                                              << "70" << 7 << none << none << "CalcBtn";
    // Typing exactly an item's text selects it: Easy resale is item 0 and is worth +1, as #0 is,
    // so 5 + 1 = 6.
    QTest::newRow("typing an item's text picks that item") << "cbxQuality=Easy resale"
                                                           << "60" << 6 << none << none << "CalcBtn";
    // Matching is case-sensitive, so the lower-case text scores like typed-over text, 70.
    QTest::newRow("typed text differing in case is no item") << "cbxQuality=easy resale"
                                                             << "70" << 7 << none << none << "CalcBtn";
    // The last item of the two combos together takes 2 off the average 5, shown as 30.
    QTest::newRow("last items lower the score") << "cbxFeeling=#2|cbxHowbad=#2"
                                                << "30" << 3 << none << none << "CalcBtn";
    // 2 * (4900000 * 0.00001) * 0.5 = 49; the bar stays at its top.
    QTest::newRow("amount 4.9 million over shows 540") << "edtLoanAmt=5000000"
                                                       << "540" << 10 << none << none << "CalcBtn";
    // 5 + 9490000 * 0.00001 = 99.9 still fits RESULT; 99.95 does not.
    QTest::newRow("score 99.9 shows 999") << "edtLoanAmt=9590000"
                                          << "999" << 10 << none << none << "CalcBtn";
    QTest::newRow("score 99.95 out of range") << "edtLoanAmt=9595000"
                                              << "" << 0 << none << QStringList{"Numeric out of range."} << "CalcBtn";
}

// QTEST compares each captured value with the row's column of the same name.
void TestShouldI::calculation()
{
    QFETCH(QString, inputs);
    Outcome outcome;
    withWindow([&](QWidget *window) { outcome = calculate(window, inputs); });

    QTEST(outcome.score, "score");
    QTEST(outcome.bar, "bar");
    QTEST(m_messages.messages, "messages");
    QTEST(m_messages.errors, "errors");
    QTEST(outcome.focus, "focus");
}

// Boxes that Calculate fills again before using them. Amount, rate and term come from the shared
// values, formatted with two, three and no decimals. Credit score, LTV and fees get fixed fillers,
// and DTI is left empty. A term of 0 or text that is no number is replaced, but 0.0 stays as
// typed.
void TestShouldI::refills_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refilled");

    QTest::newRow("empty amount from the shared amount") << "edtLoanAmt"
                                                         << ""
                                                         << "100000.00";
    QTest::newRow("empty rate from the shared rate") << "edtRate"
                                                     << ""
                                                     << "12.000";
    QTest::newRow("empty term from the shared term") << "edtTerm"
                                                     << ""
                                                     << "60";
    QTest::newRow("term 0 from the shared term") << "edtTerm"
                                                 << "0"
                                                 << "60";
    QTest::newRow("term 'infinite number' from the shared term") << "edtTerm"
                                                                 << "infinite number"
                                                                 << "60";
    QTest::newRow("term 0.0 kept") << "edtTerm"
                                   << "0.0"
                                   << "0.0";
    QTest::newRow("empty credit score becomes 600") << "edtCreditScore"
                                                    << ""
                                                    << "600";
    QTest::newRow("empty LTV becomes 70") << "edtLTV"
                                          << ""
                                          << "70";
    QTest::newRow("empty fees become 0.00") << "edtFees"
                                            << ""
                                            << "0.00";
    QTest::newRow("empty DTI stays empty") << "edtDTI"
                                           << ""
                                           << "";
}

void TestShouldI::refills()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, refilled);
    // A known shared term gives the term refill a fixed source.
    m_shared.LastTerm = QStringLiteral("60");
    QString text;
    withWindow([&](QWidget *window) {
        // Only the box text after the calculation counts, so the outcome is ignored.
        calculate(window, box + QLatin1Char('=') + typed);
        text = window->findChild<QLineEdit *>(box)->text();
    });
    QCOMPARE(text, refilled);
}

// decimal is the separator region is built with. The expected box texts use that separator for
// amount, rate and fees.
void TestShouldI::untouchedDefaultsScoreInTheRegion_data()
{
    QTest::addColumn<char>("decimal");
    QTest::addColumn<QString>("inputs");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("score");

    // Amount, rate and fees as the boxes hold them after the calculation.
    // The fee default is one, the seeded average, so the loan is average;
    // an emptied fee box refills with no fee: 5 + (2 * (0 - 1)) * 0.5 = 4.
    QTest::newRow("point region, untouched") << '.' << QString() << QStringList{"100000.00", "12.000", "1.000"} << "50";
    QTest::newRow("comma region, untouched") << ',' << QString() << QStringList{"100000,00", "12,000", "1,000"} << "50";
    QTest::newRow("comma region, emptied fees")
        << ',' << "edtFees=" << QStringList{"100000,00", "12,000", "0,00"} << "40";
}

void TestShouldI::untouchedDefaultsScoreInTheRegion()
{
    QFETCH(char, decimal);
    QFETCH(QString, inputs);
    QFETCH(QStringList, boxes);
    QFETCH(QString, score);

    const RegionSeparators region(decimal);
    // Reset so that every average and box starts from the default shared values, which the rows'
    // expected texts assume.
    m_shared = SharedLoanValues{};
    QString shown;
    QStringList texts;
    withWindow([&](QWidget *window) {
        shown = calculate(window, inputs).score;
        for (const char *name : {"edtLoanAmt", "edtRate", "edtFees"})
            texts << window->findChild<QLineEdit *>(QLatin1String(name))->text();
    });
    QCOMPARE(m_messages.all, QStringList());
    QCOMPARE(shown, score);
    QCOMPARE(texts, boxes);

    // The file is seeded from the shared values and keeps "." whatever the
    // region: AVG_RATE is N(7,3), AVG_FEE N(5,2).
    QFile file(QStringLiteral("ZIVORODI.DBF"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // N(7,3) pads 12.000 with one space to seven characters and N(5,2) pads 1.00 to five, so the
    // leading space shows that these are the field texts.
    QVERIFY(bytes.contains(" 12.000"));
    QVERIFY(bytes.contains(" 1.00"));
    QVERIFY(!bytes.contains(','));
}

// The first calculation posts RESULT 5.0. The second clamps to 100, which RESULT cannot hold, so
// the assignment fails with an error, the table is left in Edit with RESULT still 5.0, and the
// labels keep 50. The file holds only the first post.
void TestShouldI::scoreOutOfRangeKeepsEditState()
{
    TableState state = TableState::Inactive;
    double result = -1;
    QString shown;
    withWindow([&](QWidget *window) {
        calculate(window, QString());
        calculate(window, QStringLiteral("edtLoanAmt=999999999999"));
        state = m_data->tblPref.state();
        result = m_data->tblPref.fieldByName("RESULT").asFloat();
        shown = window->findChild<QLabel *>(QStringLiteral("fcLabelScore"))->text();
    });
    QCOMPARE(m_messages.errors, QStringList{"Numeric out of range."});
    QCOMPARE(state, TableState::Edit);
    QCOMPARE(result, 5.0);
    QCOMPARE(shown, QStringLiteral("50"));
    const auto records = dbfreadRecords(readWithDbfread("ZIVORODI.DBF"));
    QCOMPARE(records.size(), 1);
    QCOMPARE(records[0].value("RESULT"), QStringLiteral("5.0"));
}

// A refused check leaves the labels on the last good score, and the next good calculation replaces
// it.
void TestShouldI::labelsKeepTheLastScore()
{
    QStringList shown;
    withWindow([&](QWidget *window) {
        shown << calculate(window, QStringLiteral("edtRate=12.5")).score;
        shown << calculate(window, QStringLiteral("edtRate=0")).score;
        shown << calculate(window, QStringLiteral("edtRate=12")).score;
    });
    QCOMPARE(shown, (QStringList{"53", "53", "50"}));
}

// With no file, opening the window creates and seeds one record with the averages, every weight at
// 2, RESULT 0.0 and LAST_UPD set to the current date. No override cursor may remain set while the
// window is open.
void TestShouldI::seedsOnFirstUse()
{
    QVERIFY(!QFile::exists(QStringLiteral("ZIVORODI.DBF")));
    bool busyCursorLeft = true;
    withWindow([&](QWidget *) { busyCursorLeft = QApplication::overrideCursor() != nullptr; });
    QCOMPARE(m_messages.all, QStringList());
    QVERIFY(!busyCursorLeft);

    const auto records = dbfreadRecords(readWithDbfread("ZIVORODI.DBF"));
    QCOMPARE(records.size(), 1);
    const QMap<QString, QString> expected{
        {"LAST_UPD", "'" + QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")) + "'"},
        {"AVG_AMT", "100000"},
        {"AVG_DTI", "30"},
        {"AVG_FEE", "1.0"},
        {"AVG_LTV", "70"},
        {"AVG_RATE", "12.0"},
        {"AVG_SCORE", "600"},
        {"AVG_TERM", "60"},
        {"WGT_AMT", "2"},
        {"WGT_COL", "2"},
        {"WGT_DTI", "2"},
        {"WGT_FEE", "2"},
        {"WGT_GUT", "2"},
        {"WGT_HB", "2"},
        {"WGT_LTV", "2"},
        {"WGT_RATE", "2"},
        {"WGT_SCORE", "2"},
        {"WGT_TERM", "2"},
        {"RESULT", "0.0"}};
    QCOMPARE(records[0], expected);
}

void TestShouldI::seedsFromTheSharedValues()
{
    m_shared.LastLoanAmt = QStringLiteral("250000.75");
    m_shared.LastRate = QStringLiteral("7.1235");
    // Values chosen to land on rounding edges of AVG_AMT, AVG_RATE and AVG_TERM.
    m_shared.LastTerm = QStringLiteral("360.5");
    QString shown;
    withWindow([&](QWidget *window) { shown = calculate(window, QString()).score; });
    // The loan boxes hold the same shared values, so the loan is average.
    QCOMPARE(shown, QStringLiteral("50"));

    const auto records = dbfreadRecords(readWithDbfread("ZIVORODI.DBF"));
    QCOMPARE(records.size(), 1);
    // The amount rounded to whole units; 7.1235 is held in binary just
    // below the half, so it keeps 7.123; the term goes to the even 360.
    QCOMPARE(records[0].value("AVG_AMT"), QStringLiteral("250001"));
    QCOMPARE(records[0].value("AVG_RATE"), QStringLiteral("7.123"));
    QCOMPARE(records[0].value("AVG_TERM"), QStringLiteral("360"));
}

void TestShouldI::failedSeedingPostsNothing_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("error");

    QTest::newRow("shared amount no number") << "abc"
                                             << "'abc' is not a valid floating point value.";
    QTest::newRow("shared amount too wide for AVG_AMT") << "1e15"
                                                        << "Numeric out of range.";
}

// When the shared amount cannot go into AVG_AMT, seeding stops with that error alone: the table is
// left closed, the boxes are not filled, and the newly created file is removed. A later opening
// with a good amount seeds as on first use.
void TestShouldI::failedSeedingPostsNothing()
{
    QFETCH(QString, amount);
    QFETCH(QString, error);
    m_shared.LastLoanAmt = amount;
    bool active = true;
    QString creditScore;
    withWindow([&](QWidget *window) {
        active = m_data->tblPref.active();
        creditScore = window->findChild<QLineEdit *>(QStringLiteral("edtCreditScore"))->text();
    });
    QCOMPARE(m_messages.errors, QStringList{error});
    QCOMPARE(m_messages.messages, QStringList());
    QVERIFY(!active);
    QCOMPARE(creditScore, QString());
    // The empty new file is gone, so the next opening seeds afresh.
    QVERIFY(!QFile::exists(QStringLiteral("ZIVORODI.DBF")));

    m_shared.LastLoanAmt = QStringLiteral("100000.00");
    // Cleared so that the second opening is judged on its own messages.
    m_messages.clear();
    withWindow([](QWidget *) {});
    QCOMPARE(m_messages.all, QStringList());
    const auto records = dbfreadRecords(readWithDbfread("ZIVORODI.DBF"));
    QCOMPARE(records.size(), 1);
    QCOMPARE(records[0].value("AVG_AMT"), QStringLiteral("100000"));
}

// An existing but empty table gets one record with blank averages and weights. Blank weights count
// for nothing, so even a loan far from the average scores 50, and RESULT is written as 5.0.
void TestShouldI::existingFileWithNoRecordScores50()
{
    // Creates a table with the preference fields and no record.
    TTable(QStringLiteral("ZIVORODI.DBF").toStdString()).createTable(kPrefFieldDefinitions);
    QStringList shown;
    withWindow([&](QWidget *window) {
        shown << calculate(window, QString()).score;
        shown << calculate(window, QStringLiteral("edtLoanAmt=900000|edtTerm=12|cbxQuality=#0")).score;
    });
    QCOMPARE(shown, (QStringList{"50", "50"}));
    QCOMPARE(m_messages.all, QStringList());

    const auto records = dbfreadRecords(readWithDbfread("ZIVORODI.DBF"));
    QCOMPARE(records.size(), 1);
    QCOMPARE(records[0].value("RESULT"), QStringLiteral("5.0"));
    QCOMPARE(records[0].value("AVG_AMT"), QStringLiteral("None"));
    QCOMPARE(records[0].value("WGT_AMT"), QStringLiteral("None"));
}

// RESULT keeps the last score after closing, and each opening sets it back to 0.0, hides the score
// label and puts the bar at 0.
void TestShouldI::resultResetOnEveryOpening()
{
    withWindow([&](QWidget *window) { calculate(window, QStringLiteral("edtRate=12.5")); });
    QCOMPARE(dbfreadRecords(readWithDbfread("ZIVORODI.DBF")).value(0).value("RESULT"), QStringLiteral("5.3"));

    int bar = -1;
    bool labelHidden = false;
    withWindow([&](QWidget *window) {
        bar = window->findChild<TDBTrackBar *>(QStringLiteral("fcTrackBarResults"))->value();
        labelHidden = window->findChild<QLabel *>(QStringLiteral("fcLabelScore"))->isHidden();
    });
    QCOMPARE(bar, 0);
    QVERIFY(labelHidden);
    QCOMPARE(dbfreadRecords(readWithDbfread("ZIVORODI.DBF")).value(0).value("RESULT"), QStringLiteral("0.0"));
}

// The open message names the reason and how to start afresh. The window still opens, with the
// credit score box empty and the collateral combo on item 1. Calculate then fails on the field
// lookup and shows no score.
void TestShouldI::fileThatCannotBeOpened()
{
    QFile file(QStringLiteral("ZIVORODI.DBF"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a table");
    file.close();

    QString creditScore;
    int quality = -2;
    Outcome outcome;
    withWindow([&](QWidget *window) {
        creditScore = window->findChild<QLineEdit *>(QStringLiteral("edtCreditScore"))->text();
        quality = window->findChild<QComboBox *>(QStringLiteral("cbxQuality"))->currentIndex();
        outcome = calculate(window, QStringLiteral("edtDTI=30"));
    });
    // "not a table" is 11 bytes, shorter than a header.
    QCOMPARE(m_messages.messages,
             QStringList{kCannotOpen
                         + "\n\nZIVORODI.DBF: not a valid table (file too short for a table header)\n\n"
                           "Rename or remove ZIVORODI.DBF to start again with new preferences."});
    QCOMPARE(creditScore, QString());
    QCOMPARE(quality, 1);
    QCOMPARE(m_messages.errors, QStringList{"Field 'AVG_AMT' not found."});
    QCOMPARE(outcome.score, QString());
}

void TestShouldI::unwritableDirectory()
{
    // A link into a directory that does not exist: there is no file, and
    // none can be created, whatever rights the test runs with.
    QVERIFY(QFile::link(QStringLiteral("no-such-directory/ZIVORODI.DBF"), QStringLiteral("ZIVORODI.DBF")));
    withWindow([](QWidget *) {});
    // Creation fails first and the open attempt then fails too, giving two messages and no errors.
    QCOMPARE(m_messages.messages, (QStringList{kCannotCreate, kCannotOpen}));
    QCOMPARE(m_messages.errors, QStringList());
}

// Changes made to tblPref but not posted are dropped when the window closes: the table is closed
// and the file keeps the 5.0 that the calculation posted.
void TestShouldI::closeDropsPendingEdit()
{
    withWindow([&](QWidget *window) {
        calculate(window, QString());
        m_data->tblPref.edit();
        m_data->tblPref.fieldByName("RESULT").setAsFloat(7.5);
    });
    QVERIFY(!m_data->tblPref.active());
    QCOMPARE(dbfreadRecords(readWithDbfread("ZIVORODI.DBF")).value(0).value("RESULT"), QStringLiteral("5.0"));
}

namespace {

ScoreExplanation *panelOf(QWidget *window)
{
    return window->findChild<ScoreExplanation *>(QStringLiteral("pnlWhy"));
}

// The panel's lines as "name | value | average | weight | effect".
QStringList linesOf(QWidget *window)
{
    QStringList lines;
    // Always ten lines, one per factor, whatever the inputs.
    for (int line = 0; line < 10; ++line)
        lines << panelOf(window)->lineTexts(line).join(QStringLiteral(" | "));
    return lines;
}

}  // namespace

// Lines sort by the size of their effect, largest first, and lines of equal size keep the panel's
// order. Choice lines have no average. A row's lines may list only the first few lines, and clamp
// is the panel's clamp text, empty unless the score was held.
void TestShouldI::explanation_data()
{
    QTest::addColumn<QString>("inputs");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("clamp");

    // All weights 2, averages 100000, 12, 60, 30, 70, 600, 1; each effect is
    // ten times its term.
    QTest::newRow("average loan has no effects")
        << ""
        << QStringList{"Loan Amount | 100000 | 100000 | 2 | 0.0",
                       "Interest Rate | 12 | 12 | 2 | 0.0",
                       "Term in Months | 60 | 60 | 2 | 0.0",
                       "Collateral Quality | Needs work, but salable |  | 2 | 0.0",
                       "Debt to Income | 30 | 30 | 2 | 0.0",
                       "Loan to value | 70 | 70 | 2 | 0.0",
                       "Credit score | 600 | 600 | 2 | 0.0",
                       "Broker Fees | 1 | 1 | 2 | 0.0",
                       "What's your gut feeling | Could go either way |  | 2 | 0.0",
                       "How badly do you need loans | Could take it or leave it |  | 2 | 0.0"}
        << "";
    // Terms +1, +1, 0, +1, 0, 0, +0.5, 0, +1, 0, largest first.
    QTest::newRow("good loan, largest effect first")
        << "edtLoanAmt=200000|edtRate=14|cbxQuality=#0|edtCreditScore=650|cbxFeeling=#0"
        << QStringList{"Loan Amount | 200000 | 100000 | 2 | +10.0",
                       "Interest Rate | 14 | 12 | 2 | +10.0",
                       "Collateral Quality | Easy resale |  | 2 | +10.0",
                       "What's your gut feeling | Warm fuzzy feeling |  | 2 | +10.0",
                       "Credit score | 650 | 600 | 2 | +5.0",
                       "Term in Months | 60 | 60 | 2 | 0.0",
                       "Debt to Income | 30 | 30 | 2 | 0.0",
                       "Loan to value | 70 | 70 | 2 | 0.0",
                       "Broker Fees | 1 | 1 | 2 | 0.0",
                       "How badly do you need loans | Could take it or leave it |  | 2 | 0.0"}
        << "";
    // -(2 * (12 * 0.0833) * 0.5) = -0.9996.
    QTest::newRow("term 72 lowers by 9.996")
        << "edtTerm=72" << QStringList{"Term in Months | 72 | 60 | 2 | -9.996"} << "";
    // 2 * (0.5 * 0.5) * 0.5 = 0.25.
    QTest::newRow("rate 12.5 raises by 2.5")
        << "edtRate=12.5" << QStringList{"Interest Rate | 12.5 | 12 | 2 | +2.5"} << "";
    // (2 * (1 - -1)) * 0.5 = 2, twice the first item's 1.
    QTest::newRow("typed-over choice shows its text and twice the first item")
        << "cbxQuality=Solid as a rock" << QStringList{"Collateral Quality | Solid as a rock |  | 2 | +20.0"} << "";
    // 2 * ((-10000 - 600) * 0.01) * 0.5 = -106; 5 - 106 = -101, shown -1010.
    QTest::newRow("clamped at 0") << "edtCreditScore=-10000" << QStringList{"Credit score | -10000 | 600 | 2 | -1060.0"}
                                  << "Clamped from -1010.0 to 0";
}

// Only the first lines.size() panel lines are compared, so short rows check just the top of the
// order. After a successful calculation the panel must not ask for Calculate.
void TestShouldI::explanation()
{
    QFETCH(QString, inputs);
    QFETCH(QStringList, lines);
    QStringList shown;
    QString clamp;
    bool asks = true;
    withWindow([&](QWidget *window) {
        calculate(window, inputs);
        shown = linesOf(window).mid(0, lines.size());
        clamp = panelOf(window)->clampText();
        asks = panelOf(window)->asksForCalculate();
    });
    QCOMPARE(m_messages.all, QStringList());
    QVERIFY(!asks);
    QCOMPARE(shown, lines);
    QTEST(clamp, "clamp");
}

// WGT_TERM is set to 0 straight in the table and posted. The term line then reads not counted,
// sorts last and gets an empty bar, while LTV alone moves the score.
void TestShouldI::explanationOfAWeightOf0()
{
    QStringList lines;
    bool barEmpty = false;
    QString score;
    withWindow([&](QWidget *window) {
        m_data->tblPref.edit();
        m_data->tblPref.fieldByName("WGT_TERM").setAsFloat(0);
        m_data->tblPref.post();
        score = calculate(window, QStringLiteral("edtTerm=72|edtLTV=80")).score;
        lines = linesOf(window);
        barEmpty = panelOf(window)->bar(9)->barRect().isEmpty();
    });
    // Only the LTV counts: -(2 * (10 * 0.1) * 0.5) = -1, so 5 - 1 = 4, shown 40.
    QCOMPARE(score, QStringLiteral("40"));
    QCOMPARE(lines.first(), QStringLiteral("Loan to value | 80 | 70 | 2 | -10.0"));
    QCOMPARE(lines.last(), QStringLiteral("Term in Months | 72 | 60 | 0 | not counted"));
    QVERIFY(barEmpty);
}

// Bars are scaled against the largest effect shown. The largest fills from just beside the middle
// to the right edge, and smaller effects take a proportional share of that half. Raises go right
// in green, lowerings go left in red, and a zero effect has no bar.
void TestShouldI::barsShareOneScale()
{
    QList<QRect> bars;
    QList<QColor> colours;
    int middle = 0;
    withWindow([&](QWidget *window) {
        // Effects +10.0 (rate 14) and -5.0 (LTV 75) and +5.0 (credit score 650).
        calculate(window, QStringLiteral("edtRate=14|edtLTV=75|edtCreditScore=650"));
        for (int line = 0; line < 4; ++line) {
            bars << panelOf(window)->bar(line)->barRect();
            colours << panelOf(window)->bar(line)->barColor();
        }
        // Bars start one pixel either side of middle, so the middle column itself is never
        // covered.
        middle = panelOf(window)->bar(0)->width() / 2;
    });
    // The largest raises from the middle line to the right end, in green.
    QCOMPARE(bars[0].left(), middle + 1);
    QCOMPARE(bars[0].width(), middle - 1);
    QCOMPARE(colours[0], QColor(Qt::green));
    // A lowering half as large reaches half as far to the left, in red.
    QCOMPARE(bars[1].right(), middle - 1);
    // Integer pixel rounding allows a difference of one.
    QVERIFY(qAbs(bars[1].width() - (middle - 1) / 2) <= 1);
    QCOMPARE(colours[1], QColor(Qt::red));
    // Of equal size and opposite sign: as long, on the other side.
    QCOMPARE(bars[2].width(), bars[1].width());
    QCOMPARE(bars[2].left(), middle + 1);
    QCOMPARE(colours[2], QColor(Qt::green));
    QVERIFY(bars[3].isEmpty());
}

// The panel asks for Calculate on opening and after any failed calculation, whether refused by a
// check, out of RESULT's range or not convertible, and stops asking after a success. Check
// refusals go to messages, while range and conversion failures go to errors.
void TestShouldI::explanationAsksForCalculate()
{
    QList<bool> asks;
    QStringList scores;
    withWindow([&](QWidget *window) {
        asks << panelOf(window)->asksForCalculate();
        scores << calculate(window, QStringLiteral("edtRate=12.5")).score;
        asks << panelOf(window)->asksForCalculate();
        // Refused by a check.
        scores << calculate(window, QStringLiteral("edtRate=0")).score;
        asks << panelOf(window)->asksForCalculate();
        scores << calculate(window, QStringLiteral("edtRate=12.5")).score;
        asks << panelOf(window)->asksForCalculate();
        // Held at 100, which RESULT cannot store.
        scores << calculate(window, QStringLiteral("edtRate=12|edtFees=99")).score;
        asks << panelOf(window)->asksForCalculate();
        // The box is no number.
        scores << calculate(window, QStringLiteral("edtFees=1|edtDTI=x")).score;
        asks << panelOf(window)->asksForCalculate();
    });
    QCOMPARE(asks, (QList<bool>{true, false, true, false, true, true}));
    // The score labels keep their last score through every failure.
    QCOMPARE(scores, (QStringList{"53", "53", "53", "53", "53"}));
    QCOMPARE(m_messages.messages, QStringList{"Interest rate cannot be equal or less than 0"});
    QCOMPARE(m_messages.errors, (QStringList{"Numeric out of range.", "'x' is not a valid floating point value."}));
}

// QTEST_MAIN builds main() with the application object; the moc include after it is needed for the
// Q_OBJECT class declared here.
QTEST_MAIN(TestShouldI)
#include "should_i_test.moc"
