/*
 * Drives the preference window through the scoring window, as a user would, and checks both what
 * it shows and what it writes to the preference file. withPrefs opens the scoring window and arms
 * a handler for the modal preference window. It then clicks the button that opens it. body runs
 * inside the preference window, and the optional scoring callback runs back in the scoring window
 * once that click has returned. Each test then reads the file with the record reader and compares
 * field texts, or inspects the fixture's collected messages and errors, which stay empty when
 * nothing went wrong.
 */
#include "datastore/data.h"
#include "scoring/pref.h"
#include "scoring/should_i.h"
#include "ui/dbcontrols.h"
#include "ui/sharedvalues.h"

#include "tests/support/dbfreadrecords.h"
#include "tests/support/modalwindow.h"
#include "tests/support/toolwindowtest.h"
#include "tests/support/typing.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

namespace {

// Expected whenever the preference window fails to post its record on closing; refusedText and
// tableNotOpen both look for it after the specific error.
const QString kCouldNotPost = QStringLiteral("Could not post defaults");
// A relative name, so the file lives in the current directory, which is where
// unchangedCloseStillPostsTheSameBytes builds its path with QDir::current().
const QString kPrefFile = QStringLiteral("ZIVORODI.DBF");

// The ten weight sliders in the window's tab order; positions reads them in this order, so an
// expected list such as QList<int>(10, 2) lines up with it. tbCOL, tbGUT and tbHB have no matching
// box.
const QStringList kBars{"tbAMT", "tbRate", "tbCOL", "tbTerm", "tbSCORE", "tbLTV", "tbDTI", "tbFee", "tbGUT", "tbHB"};
// The seven average boxes, in the same order as the texts expected by newFileShowsTheSeededRecord
// and tableNotOpen.
const QStringList kBoxes{"DBEditAMT", "DBEditRATE", "DBEditTERM", "SCORE", "LTV", "DTI", "DBEditFEE"};

// Collects each named box's text in the order of names; every name must match a QLineEdit in
// window.
QStringList texts(QWidget *window, const QStringList &names)
{
    QStringList result;
    for (const QString &name : names)
        result << window->findChild<QLineEdit *>(name)->text();
    return result;
}

// All slider values in kBars order, so one comparison covers every weight at once.
QList<int> positions(QWidget *window)
{
    QList<int> result;
    for (const QString &name : kBars)
        result << window->findChild<QSlider *>(name)->value();
    return result;
}

QSlider *bar(QWidget *window, const QString &name)
{
    return window->findChild<QSlider *>(name);
}

QLineEdit *box(QWidget *window, const QString &name)
{
    return window->findChild<QLineEdit *>(name);
}

// Gives an empty name when nothing in the window has focus, so a focus comparison then fails with
// a readable value.
QString focusName(QWidget *window)
{
    return window->focusWidget() ? window->focusWidget()->objectName() : QString();
}

}  // namespace

class TestPref : public ToolWindowTest
{
    Q_OBJECT

private slots:
    void newFileShowsTheSeededRecord();
    void tabOrder();
    void everyWayOfClosingSaves_data();
    void everyWayOfClosingSaves();
    void unchangedCloseStillPostsTheSameBytes();
    void averages_data();
    void averages();
    void pendingTextTakenByThePost();
    void refusedText_data();
    void refusedText();
    void keyFilter_data();
    void keyFilter();
    void weightZeroRemovesItsFactor();
    void tableNotOpen();

private:
    // Opens the scoring window, then the preference window from its button,
    // and runs body on the preference window; scoring is run after it.
    void withPrefs(
        const std::function<void(QWidget *)> &body, const std::function<void(QWidget *)> &scoring = [](QWidget *) {});
};

// The handler is armed before the click because the click is what opens the modal preference
// window. scoring runs only after the click has returned, which is after the preference window has
// closed.
void TestPref::withPrefs(const std::function<void(QWidget *)> &body, const std::function<void(QWidget *)> &scoring)
{
    withModalWindow<TfrmShould_I>(
        [&](TfrmShould_I &window) {
            whenModal<TfrmPref>([&](TfrmPref &prefs) { body(&prefs); });
            QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("BitBtnPrefs")), Qt::LeftButton);
            scoring(&window);
        },
        m_shared, m_messages, *m_data);
}

// With no file present, the scoring window seeds one record and the preference window shows it:
// the seven averages as each box formats them and every weight bar at 2. Button1 closes the
// window.
void TestPref::newFileShowsTheSeededRecord()
{
    QStringList shown;
    QList<int> bars;
    QString focus;
    QString caption;
    withPrefs([&](QWidget *window) {
        shown = texts(window, kBoxes);
        bars = positions(window);
        focus = focusName(window);
        caption = window->windowTitle();
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("Button1")), Qt::LeftButton);
    });
    QCOMPARE(caption, QStringLiteral("Preference Settings"));
    // Formatting differs per box: rate and fee show three decimals, while amount, term, credit
    // score, LTV and DTI show none.
    QCOMPARE(shown, (QStringList{"100000", "12.000", "60", "600", "70", "30", "1.000"}));
    QCOMPARE(bars, QList<int>(10, 2));
    // The first average box takes focus on opening.
    QCOMPARE(focus, QStringLiteral("DBEditAMT"));
    QCOMPARE(m_messages.all, QStringList());
}

void TestPref::tabOrder()
{
    QStringList visited;
    withPrefs([&](QWidget *window) {
        visited << focusName(window);
        // Eighteen Tabs pass through every focusable control once and wrap back to the first box,
        // giving nineteen names. The bars without a box sit between the box pairs, and Button1
        // closes the cycle.
        for (int i = 0; i < 18; ++i) {
            QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
            visited << focusName(window);
        }
    });
    QCOMPARE(visited, (QStringList{"DBEditAMT", "tbAMT", "DBEditRATE", "tbRate", "tbCOL", "DBEditTERM", "tbTerm",
                                   "SCORE", "tbSCORE", "LTV", "tbLTV", "DTI", "tbDTI", "DBEditFEE", "tbFee", "tbGUT",
                                   "tbHB", "Button1", "DBEditAMT"}));
}

void TestPref::everyWayOfClosingSaves_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Continue clicked") << "continue";
    QTest::newRow("Escape in an average box") << "escape box";
    QTest::newRow("Escape on a weight bar") << "escape bar";
    QTest::newRow("close box") << "close";
}

// End moves tbAMT to its top and Home moves tbHB to its bottom. The record stores these as 4 and
// 0, with the untouched tbCOL still 2, so the weight scale runs from 0 to 4.
void TestPref::everyWayOfClosingSaves()
{
    QFETCH(QString, way);
    withPrefs([&](QWidget *window) {
        QTest::keyClick(bar(window, "tbAMT"), Qt::Key_End);
        QTest::keyClick(bar(window, "tbHB"), Qt::Key_Home);
        typeInto(box(window, "SCORE"), QStringLiteral("650"));
        // Tab leaves SCORE so that its text is taken before the window closes; each way of closing
        // must then post the same record.
        QTest::keyClick(box(window, "SCORE"), Qt::Key_Tab);
        if (way == QLatin1String("continue"))
            QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("Button1")), Qt::LeftButton);
        else if (way == QLatin1String("escape box"))
            QTest::keyClick(box(window, "DTI"), Qt::Key_Escape);
        else if (way == QLatin1String("escape bar"))
            QTest::keyClick(bar(window, "tbGUT"), Qt::Key_Escape);
        else
            window->close();
    });
    QCOMPARE(m_messages.all, QStringList());
    const auto records = dbfreadRecords(readWithDbfread(kPrefFile.toStdString()));
    QCOMPARE(records.size(), 1);
    QCOMPARE(records[0].value("WGT_AMT"), QStringLiteral("4"));
    QCOMPARE(records[0].value("WGT_HB"), QStringLiteral("0"));
    QCOMPARE(records[0].value("WGT_COL"), QStringLiteral("2"));
    QCOMPARE(records[0].value("AVG_SCORE"), QStringLiteral("650"));
}

// Even an unchanged record is written again on closing. The file is aged so that the write shows
// as a new modification time, and the bytes must match apart from the header's last-change date.
void TestPref::unchangedCloseStillPostsTheSameBytes()
{
    const QString path = QDir::current().filePath(kPrefFile);
    const QDateTime longAgo(QDate(2001, 2, 3), QTime(4, 5, 6));
    QByteArray before;
    bool aged = false;
    // Take the bytes as the scoring window leaves them and age the file;
    // a post then shows as a new modification time.
    withModalWindow<TfrmShould_I>(
        [&](TfrmShould_I &window) {
            QFile file(path);
            if (file.open(QIODevice::ReadWrite)) {
                before = file.readAll();
                // aged is checked afterwards; if setting the time failed, the time comparison
                // below would prove nothing.
                aged = file.setFileTime(longAgo, QFileDevice::FileModificationTime);
            }
            // Escape in whatever control has focus closes the preference window without any
            // change.
            whenModal<TfrmPref>([](TfrmPref &prefs) { QTest::keyClick(prefs.focusWidget(), Qt::Key_Escape); });
            QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("BitBtnPrefs")), Qt::LeftButton);
        },
        m_shared, m_messages, *m_data);

    QVERIFY(aged);
    QCOMPARE(m_messages.all, QStringList());
    // A time different from the one set proves that the file was written again.
    QVERIFY(QFileInfo(path).lastModified() != longAgo);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray after = file.readAll();
    QCOMPARE(after.size(), before.size());
    // Bytes 1 to 3 are the header's date of last change.
    QCOMPARE(after.left(1), before.left(1));
    QCOMPARE(after.mid(4), before.mid(4));
}

void TestPref::averages_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("stored");

    QTest::newRow("fee 1.2345 stored 1.23 shown 1.230") << "DBEditFEE"
                                                        << "1.2345"
                                                        << "1.230"
                                                        << "AVG_FEE"
                                                        << "1.23";
    QTest::newRow("rate 12.3456 stored 12.346") << "DBEditRATE"
                                                << "12.3456"
                                                << "12.346"
                                                << "AVG_RATE"
                                                << "12.346";
    QTest::newRow("rate in exponent form") << "DBEditRATE"
                                           << "1.25e1"
                                           << "12.500"
                                           << "AVG_RATE"
                                           << "12.5";
    QTest::newRow("amount 250.5 stored 251") << "DBEditAMT"
                                             << "250.5"
                                             << "251"
                                             << "AVG_AMT"
                                             << "251";
    QTest::newRow("term 72 shown by its pattern") << "DBEditTERM"
                                                  << "72"
                                                  << "72"
                                                  << "AVG_TERM"
                                                  << "72";
    QTest::newRow("credit score 700") << "SCORE"
                                      << "700"
                                      << "700"
                                      << "AVG_SCORE"
                                      << "700";
    QTest::newRow("LTV with a plus sign") << "LTV"
                                          << "+80"
                                          << "80"
                                          << "AVG_LTV"
                                          << "80";
    QTest::newRow("emptied DTI leaves the field blank") << "DTI"
                                                        << ""
                                                        << ""
                                                        << "AVG_DTI"
                                                        << "None";
}

void TestPref::averages()
{
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(QString, field);
    QString shown;
    QString focus;
    withPrefs([&](QWidget *window) {
        typeInto(box(window, name), typed);
        QTest::keyClick(box(window, name), Qt::Key_Tab);
        shown = box(window, name)->text();
        focus = focusName(window);
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("Button1")), Qt::LeftButton);
    });
    QCOMPARE(m_messages.all, QStringList());
    QTEST(shown, "shown");
    // Focus moving on shows that the value was accepted, since a refused value keeps focus in its
    // box (see refusedText).
    QVERIFY(focus != name);
    const auto records = dbfreadRecords(readWithDbfread(kPrefFile.toStdString()));
    QCOMPARE(records.size(), 1);
    QTEST(records[0].value(field), "stored");
}

// Text typed but never left with Tab is still taken when Escape closes the window: 250.5 is stored
// rounded to 251.
void TestPref::pendingTextTakenByThePost()
{
    withPrefs([&](QWidget *window) {
        typeInto(box(window, "DBEditAMT"), QStringLiteral("250.5"));
        QTest::keyClick(box(window, "DBEditAMT"), Qt::Key_Escape);
    });
    QCOMPARE(m_messages.all, QStringList());
    QCOMPARE(dbfreadRecords(readWithDbfread(kPrefFile.toStdString())).value(0).value("AVG_AMT"), QStringLiteral("251"));
}

// Rows whose typed text cannot go into the field. The error is reported on leaving the box, and
// kept is the seeded value that stays in the file. Out-of-range values give the generic message;
// text that does not parse names itself and the field.
void TestPref::refusedText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("kept");

    QTest::newRow("credit score average 1000 refused") << "SCORE"
                                                       << "1000"
                                                       << "Numeric out of range."
                                                       << "AVG_SCORE"
                                                       << "600";
    QTest::newRow("amount 1e14 wider than its 14 places") << "DBEditAMT"
                                                          << "1e14"
                                                          << "Numeric out of range."
                                                          << "AVG_AMT"
                                                          << "100000";
    // The message ends in a quote, which sorts before the full stop.
    QTest::newRow("rate without exponent digits") << "DBEditRATE"
                                                  << "1e"
                                                  << "'1e' is not a valid floating point value for field 'AVG_RATE'"
                                                  << "AVG_RATE"
                                                  << "12.0";
    QTest::newRow("term with a sign inside") << "DBEditTERM"
                                             << "6-0"
                                             << "'6-0' is not a valid integer value for field 'AVG_TERM'"
                                             << "AVG_TERM"
                                             << "60";
}

// A refused value blocks the whole post. Leaving the box with Tab reports the error, keeps focus
// there and selects the whole text. Escape then tries to close, the post fails, and only the
// could-not-post message follows. The scoring callback runs after the preference window has gone,
// while tblPref still holds the unposted record with the tbAMT weight set to 0 beforehand.
void TestPref::refusedText()
{
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(QString, error);
    QFETCH(QString, field);
    QString focus;
    QString selected;
    QStringList errorsOnLeaving;
    TableState state = TableState::Inactive;
    int heldWeight = -1;
    withPrefs(
        [&](QWidget *window) {
            QTest::keyClick(bar(window, "tbAMT"), Qt::Key_Home);
            typeInto(box(window, name), typed);
            QTest::keyClick(box(window, name), Qt::Key_Tab);
            // Copied right after Tab, before Escape can add anything, so only the error from
            // leaving the box is counted.
            errorsOnLeaving = m_messages.errors;
            focus = focusName(window);
            selected = box(window, name)->selectedText();
            QTest::keyClick(box(window, name), Qt::Key_Escape);
        },
        [&](QWidget *) {
            state = m_data->tblPref.state();
            heldWeight = m_data->tblPref.fieldByName("WGT_AMT").asInteger();
        });
    QCOMPARE(errorsOnLeaving, QStringList{error});
    QCOMPARE(focus, name);
    QCOMPARE(selected, typed);
    QCOMPARE(m_messages.messages, QStringList{kCouldNotPost});
    // The new weights wait in the unposted record, which closing the
    // scoring window drops.
    QCOMPARE(state, TableState::Edit);
    QCOMPARE(heldWeight, 0);
    const auto records = dbfreadRecords(readWithDbfread(kPrefFile.toStdString()));
    QCOMPARE(records.size(), 1);
    QTEST(records[0].value(field), "kept");
    QCOMPARE(records[0].value("WGT_AMT"), QStringLiteral("2"));
}

// Key filtering per box, seen as the text left after typing the keys one by one. Rate and amount
// keep digits, the point, a sign and e or E, and drop letters, commas and $. Fee drops %. SCORE
// and DBEditTERM also drop the point and the exponent letter, and DTI keeps a sign.
void TestPref::keyFilter_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");

    QTest::newRow("rate drops letters but e") << "DBEditRATE"
                                              << "1a2,b.5e1"
                                              << "12.5e1";
    QTest::newRow("amount keeps sign and exponent") << "DBEditAMT"
                                                    << "-1E5$"
                                                    << "-1E5";
    QTest::newRow("fee drops percent sign") << "DBEditFEE"
                                            << "1.5%"
                                            << "1.5";
    QTest::newRow("credit score drops the decimal point") << "SCORE"
                                                          << "6.5"
                                                          << "65";
    QTest::newRow("term drops exponent letters") << "DBEditTERM"
                                                 << "6e0"
                                                 << "60";
    QTest::newRow("DTI keeps a sign") << "DTI"
                                      << "+3x5"
                                      << "+35";
}

void TestPref::keyFilter()
{
    QFETCH(QString, name);
    QFETCH(QString, keys);
    QString text;
    withPrefs([&](QWidget *window) {
        typeInto(box(window, name), keys);
        text = box(window, name)->text();
        // Leave the box empty so the post clears the field without a fault.
        typeInto(box(window, name), QString());
    });
    QTEST(text, "text");
}

// Home sets the term weight to 0. Back in the scoring window, a term of 72 would lower the score,
// yet with its weight at 0 the loan stays at the average 50.
void TestPref::weightZeroRemovesItsFactor()
{
    QString shown;
    withPrefs([&](QWidget *window) { QTest::keyClick(bar(window, "tbTerm"), Qt::Key_Home); },
              [&](QWidget *window) {
                  typeInto(window->findChild<QLineEdit *>(QStringLiteral("edtTerm")), QStringLiteral("72"));
                  QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("CalcBtn")), Qt::LeftButton);
                  shown = window->findChild<QLabel *>(QStringLiteral("fcLabelScore"))->text();
              });
    QCOMPARE(m_messages.all, QStringList());
    // With the term weighted 2 the same loan shows 40.
    QCOMPARE(shown, QStringLiteral("50"));
    QCOMPARE(dbfreadRecords(readWithDbfread(kPrefFile.toStdString())).value(0).value("WGT_TERM"), QStringLiteral("0"));
}

// A file that is not a table cannot be opened. The boxes stay empty and the bars still sit at 2.
// Typing and pressing Button1 then gives the open message followed by the could-not-post message,
// both as messages and none as errors.
void TestPref::tableNotOpen()
{
    QFile file(kPrefFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a table");
    file.close();

    QStringList shown;
    QList<int> bars;
    withPrefs([&](QWidget *window) {
        shown = texts(window, kBoxes);
        bars = positions(window);
        QTest::keyClicks(box(window, "DBEditAMT"), QStringLiteral("5"));
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("Button1")), Qt::LeftButton);
    });
    QCOMPARE(shown, QStringList(7, QString()));
    QCOMPARE(bars, QList<int>(10, 2));
    // "not a table" is 11 bytes, shorter than a header.
    QCOMPARE(m_messages.messages,
             (QStringList{"Cannot Open ZIVORODI.DBF. Make sure no one else us using the program.\n\n"
                          "ZIVORODI.DBF: not a valid table (file too short for a table header)\n\n"
                          "Rename or remove ZIVORODI.DBF to start again with new preferences.",
                          kCouldNotPost}));
    QCOMPARE(m_messages.errors, QStringList());
}

// QTEST_MAIN builds main() with the application object the widgets need; the moc include that
// follows is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestPref)
#include "pref_test.moc"
