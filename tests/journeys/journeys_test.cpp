/*
 * Drives the main form the way a keyboard user would, opening each tool with its Alt key, tabbing
 * between boxes, typing, and closing with Escape, then checks what the tools hand on to one
 * another and what they leave in the table files, read back by dbfread. Key presses go to
 * whichever widget has the focus, so every step depends on the tab order and focus of the windows
 * shown. inWindow wraps each modal tool: it sets up its checks before the opening key, waits for
 * the window to close, and puts the keyboard back on the window below. Each journey also checks
 * that no message was recorded.
 */
#include "amortization/amortbuiltin.h"
#include "amortization/pageview.h"
#include "amortization/reportpreview.h"
#include "app/capsulebutton.h"
#include "app/mainform.h"
#include "calculators/aprcalc.h"
#include "calculators/dbd.h"
#include "calculators/pmtcalc.h"
#include "scoring/pref.h"
#include "scoring/should_i.h"
#include "ui/calcbutton.h"

#include "tests/support/dbfreadrecords.h"
#include "tests/support/modalwindow.h"
#include "tests/support/recordedmessages.h"
#include "tests/support/workdir.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Keys go where the keyboard would send them: to the widget with the focus.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

void type(const QString &text)
{
    QTest::keyClicks(QApplication::focusWidget(), text);
}

QString focusName()
{
    QWidget *focus = QApplication::focusWidget();
    // Gives an empty name when no widget has the focus, so a comparison fails instead of
    // dereferencing null.
    return focus ? focus->objectName() : QString();
}

// Does what opens a W, acts inside it while its modal loop runs, and returns
// once the window has closed and the keyboard is back where it was.
template<typename W>
void inWindow(const std::function<void()> &open, const std::function<void(W &)> &inside)
{
    // Remembered before opening so the keyboard can be returned to this window once the modal one
    // closes.
    QWidget *const before = QApplication::activeWindow();
    bool done = false;
    // Registered before open() is called, because the opening key may not return until the modal
    // window's loop ends, and the checks must run inside that loop.
    whenModal<W>([&](W &window) {
        inside(window);
        // A journey closes its windows with the keys a user would press.
        if (window.isVisible() && !QTest::currentTestFailed())
            QTest::qFail("the journey left its window open", __FILE__, __LINE__);
        // Still set when a check inside failed and returned early, so the wait below ends and the
        // failure is what gets reported.
        done = true;
    });
    open();
    // Keeps processing events for up to ten seconds while the modal window runs and closes.
    QTRY_VERIFY_WITH_TIMEOUT(done, 10000);
    // The offscreen platform has no window manager to hand the keyboard back
    // to the window below; do what one would.
    if (before && QApplication::activeWindow() != before)
        before->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), before);
}

// Presses Tab, at most presses times, until target has the keyboard.
void tabTo(QWidget *target, int presses)
{
    // Stops as soon as the target has the focus, and does not fail on its own when presses run
    // out; callers check the focus afterwards.
    for (int tabs = 0; tabs < presses && QApplication::focusWidget() != target; ++tabs)
        press(Qt::Key_Tab);
}

std::function<void()> keys(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Wraps one key press as the open action for inWindow.
    return [key, modifiers] { press(key, modifiers); };
}

template<typename T>
T *child(QWidget &window, const char *name)
{
    // Null when no child of that type has that name; callers verify the pointer or its text before
    // relying on it.
    return window.findChild<T *>(QLatin1String(name));
}

}  // namespace

class TestJourneys : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void paymentThenScheduleOfTheSameLoan();
    void scoreFollowsAChangedWeight();
    void tabReachesTheAprCalculator();
    void altDCountsTheDaysToMonthEnd();
    void eachToolOffersWhatTheLastOneLeft();

private:
    void showMenu();

    // Held by pointer so each journey gets a fresh directory and cleanup can remove it after the
    // form is gone.
    std::unique_ptr<TemporaryWorkDir> m_workDir;
    RecordedMessages m_messages;
    std::unique_ptr<TMainForm> m_form;
};

void TestJourneys::init()
{
    // A fresh working directory for each journey: the table files live there.
    m_workDir = std::make_unique<TemporaryWorkDir>();
    m_messages.clear();
    // Built after the working directory, so the tables the form's tools open land in this
    // journey's directory.
    m_form = std::make_unique<TMainForm>(m_messages);
}

void TestJourneys::cleanup()
{
    // The form goes first, and every top-level window must be gone, before the directory holding
    // its table files is removed.
    m_form.reset();
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    m_workDir.reset();
}

void TestJourneys::showMenu()
{
    m_form->show();
    // Activation can still be settling after the wait returns, so the active window is polled
    // until it is the form.
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    QTRY_COMPARE(QApplication::activeWindow(), m_form.get());
}

void TestJourneys::paymentThenScheduleOfTheSameLoan()
{
    showMenu();

    inWindow<TfrmPmtCalc>(keys(Qt::Key_P, Qt::AltModifier), [&](TfrmPmtCalc &payment) {
        // At most six Tabs from wherever the window puts the focus first.
        tabTo(payment.edtLoanAmt, 6);
        QCOMPARE(QApplication::focusWidget(), payment.edtLoanAmt);
        // Tabbing into a box selects its text, so typing replaces it.
        type("100000");
        press(Qt::Key_Tab);
        type("12");
        press(Qt::Key_Tab);
        type("60");
        press(Qt::Key_Tab);
        // The two Tabs after the term pass the remaining stops to reach the calculate button.
        press(Qt::Key_Tab);
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), payment.btnCalc);
        press(Qt::Key_Space);
        // 100000 at 12% a year over 60 months: the monthly rate is 0.01, and 100000 * 0.01 / (1 -
        // 1.01^-60) = 1000 / 0.44955 = 2224.44.
        QCOMPARE(payment.edtMoPmt->text(), QString("2224.44"));
        QVERIFY(payment.edtMoPmt->font().bold());
        QVERIFY(!payment.edtLoanAmt->font().bold());
        press(Qt::Key_Escape);
    });
    QCOMPARE(m_messages.all, QStringList());
    // The payment tool leaves its amount and computed payment in the form's shared values for the
    // next tool.
    QCOMPARE(m_form->sharedValues().LastLoanAmt, QString("100000"));
    QCOMPARE(m_form->sharedValues().LastPayment, QString("2224.44"));

    int previewPages = 0;
    inWindow<TfrmAmortBuiltIn>(keys(Qt::Key_A, Qt::AltModifier), [&](TfrmAmortBuiltIn &schedule) {
        // The schedule window fills its boxes from the shared values the payment tool left.
        QCOMPARE(schedule.edtLoanAmt->text(), QString("100000"));
        QCOMPARE(schedule.edtRate->text(), QString("12"));
        QCOMPARE(schedule.edtTerm->text(), QString("60"));
        QCOMPARE(schedule.edtPmt->text(), QString("2224.44"));
        QCOMPARE(schedule.edtMo2Prn->text(), QString("60"));
        QCOMPARE(QApplication::focusWidget(), schedule.edtLoanAmt);
        // Return in the schedule window opens the report preview.
        inWindow<ReportPreview>(keys(Qt::Key_Return), [&](ReportPreview &preview) {
            QCOMPARE(preview.windowTitle(), QString("Amortization Schedule Report"));
            previewPages = preview.pageView()->pageCount();
            // The close key the tool tip names; it differs between platforms.
            QTest::keySequence(QApplication::focusWidget(), preview.actClose->shortcut());
        });
        // The schedule window is still there for another preview.
        QVERIFY(schedule.isVisible());
        press(Qt::Key_Escape);
    });
    QCOMPARE(m_messages.all, QStringList());
    QVERIFY(previewPages >= 1);

    const QDate today = QDate::currentDate();
    const DbfreadTable table = readWithDbfread("TEMPAMORT.DBF");
    QCOMPARE(table.deleted, 0);
    const QList<QMap<QString, QString>> rows = dbfreadRecords(table);
    QCOMPARE(rows.size(), 60);
    const QMap<QString, QString> &first = rows.first();
    QCOMPARE(first.keys(), QStringList({"C_FLD1", "D_FLD1", "N_FLD1", "N_FLD2", "N_FLD3", "N_FLD4", "N_FLD5"}));
    QCOMPARE(first.value("C_FLD1"), QString("'%1'").arg(today.year()));
    // The schedule starts from today, so the first row's year and date follow the test's run date.
    QCOMPARE(first.value("D_FLD1"), today.toString(Qt::ISODate));
    QCOMPARE(first.value("N_FLD1").toDouble(), 1.0);
    QCOMPARE(first.value("N_FLD2").toDouble(), 2224.44);
    // First month: 1% of 100000 is 1000 interest, 2224.44 - 1000 = 1224.44 principal, leaving
    // 98775.56.
    QCOMPARE(first.value("N_FLD3").toDouble(), 1000.00);
    QCOMPARE(first.value("N_FLD4").toDouble(), 1224.44);
    QCOMPARE(first.value("N_FLD5").toDouble(), 98775.56);
    const QMap<QString, QString> &last = rows.last();
    QCOMPARE(last.value("N_FLD1").toDouble(), 60.0);
    QCOMPARE(last.value("N_FLD3").toDouble(), 22.03);
    QCOMPARE(last.value("N_FLD5").toDouble(), 0.43);
    qint64 interestCents = 0;
    // Summed as whole cents so that adding sixty floats cannot drift; 3346683 cents is 33466.83 in
    // interest.
    for (const QMap<QString, QString> &row : rows)
        interestCents += qRound64(row.value("N_FLD3").toDouble() * 100);
    QCOMPARE(interestCents, qint64(3346683));
}

void TestJourneys::scoreFollowsAChangedWeight()
{
    showMenu();

    inWindow<TfrmShould_I>(keys(Qt::Key_S, Qt::AltModifier), [&](TfrmShould_I &scoring) {
        QLabel *score = child<QLabel>(scoring, "fcLabelScore");
        QVERIFY(score);
        QCOMPARE(focusName(), QString("edtLoanAmt"));
        // A new preference file and the untouched boxes: an average loan.
        press(Qt::Key_A, Qt::AltModifier);
        QTRY_VERIFY(score->isVisible());
        // A score of 5.0 out of ten, shown times ten.
        QCOMPARE(score->text(), QString("50"));

        press(Qt::Key_Tab);
        QCOMPARE(focusName(), QString("edtRate"));
        type("12.5");
        press(Qt::Key_A, Qt::AltModifier);
        // The rate now sits half a point above the average; by the same formula as below with
        // weight 2 that gives 0.25, so 5.25, shown 53.
        QTRY_COMPARE(score->text(), QString("53"));

        inWindow<TfrmPref>(keys(Qt::Key_P, Qt::AltModifier), [&](TfrmPref &preferences) {
            QCOMPARE(focusName(), QString("DBEditAMT"));
            press(Qt::Key_Tab);
            press(Qt::Key_Tab);
            press(Qt::Key_Tab);
            // Three Tabs lead from the amount box to the rate weight slider.
            QCOMPARE(focusName(), QString("tbRate"));
            auto *rateWeight = child<QSlider>(preferences, "tbRate");
            QCOMPARE(rateWeight->value(), 2);
            press(Qt::Key_Right);
            press(Qt::Key_Right);
            // Each Right arrow raises the slider by one step, here from 2 to 4.
            QCOMPARE(rateWeight->value(), 4);
            press(Qt::Key_Escape);
        });
        // Weight 4 on half a point of rate above the average:
        // 4 * ((12.5 - 12) * 0.5) * 0.5 = 0.5, so 5.5, shown 55.
        press(Qt::Key_A, Qt::AltModifier);
        QTRY_COMPARE(score->text(), QString("55"));
        press(Qt::Key_Escape);
    });
    QCOMPARE(m_messages.all, QStringList());

    // The preference dialog and the scoring run leave their single record in this table.
    const QList<QMap<QString, QString>> records = dbfreadRecords(readWithDbfread("ZIVORODI.DBF"));
    QCOMPARE(records.size(), 1);
    const QMap<QString, QString> &record = records.first();
    // Only the rate weight moved; every other weight keeps its starting 2.
    QCOMPARE(record.value("WGT_RATE").toDouble(), 4.0);
    for (const char *name :
         {"WGT_AMT", "WGT_COL", "WGT_DTI", "WGT_FEE", "WGT_GUT", "WGT_HB", "WGT_LTV", "WGT_SCORE", "WGT_TERM"})
        QCOMPARE(record.value(name).toDouble(), 2.0);
    // The last score computed, 5.5, is stored with the record.
    QCOMPARE(record.value("RESULT").toDouble(), 5.5);
    QCOMPARE(record.value("AVG_AMT").toDouble(), 100000.0);
    QCOMPARE(record.value("AVG_RATE").toDouble(), 12.0);
    QCOMPARE(record.value("AVG_TERM").toDouble(), 60.0);
    // The update date is stored as quoted month/day/year text.
    QCOMPARE(record.value("LAST_UPD"), "'" + QDate::currentDate().toString("MM/dd/yyyy") + "'");
}

void TestJourneys::tabReachesTheAprCalculator()
{
    showMenu();
    // The menu starts with the focus on its first button.
    QCOMPARE(QApplication::focusWidget(), m_form->fcButtonGroupHousCalc);
    // Payment, Amortization, Days, Should, then APR, the one without a letter.
    const QList<QWidget *> order = {m_form->fcButtonGroupAmortSche, m_form->fcButtonGroupdbd,
                                    m_form->fcButtonGroupShould_I, m_form->fcButtonGroupAprCalc};
    for (QWidget *next : order) {
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }

    inWindow<TfrmAPRCalc>(keys(Qt::Key_Space), [&](TfrmAPRCalc &apr) {
        // Nothing has been computed in this journey, so the APR tool shows its own starting
        // values.
        QCOMPARE(apr.edtLoanAmt->text(), QString("100000.00"));
        QCOMPARE(apr.edtIntRate->text(), QString("12.000"));
        QCOMPARE(apr.edtTerm->text(), QString("60"));
        tabTo(apr.btnCalc, 8);
        QCOMPARE(QApplication::focusWidget(), apr.btnCalc);
        press(Qt::Key_Space);
        QCOMPARE(apr.edtMoPmt->text(), QString("2224.44"));
        QCOMPARE(apr.lblAdjPV->text(), QString("$99,000.00"));
        QCOMPARE(apr.lblFinCharge->text(), QString("$34,466.69"));
        QCOMPARE(apr.lblAPR->text(), QString("12.443%"));
        press(Qt::Key_Escape);
    });
    QCOMPARE(m_messages.all, QStringList());
    // The calculator handed its computed payment on.
    QCOMPARE(m_form->sharedValues().LastPayment, QString("2224.44"));
    // Closing the calculator leaves the keyboard on the button that opened it.
    QCOMPARE(QApplication::focusWidget(), m_form->fcButtonGroupAprCalc);
}

void TestJourneys::altDCountsTheDaysToMonthEnd()
{
    showMenu();
    const QDate today = QDate::currentDate();
    // The last day of today's month, the end date the days tool proposes.
    const QDate monthEnd(today.year(), today.month(), today.daysInMonth());
    // Within one month both calendars count the same days.
    const QString expected = QStringLiteral("%1 days").arg(today.daysTo(monthEnd));

    inWindow<TfrmDBD>(keys(Qt::Key_D, Qt::AltModifier), [&](TfrmDBD &days) {
        QCOMPARE(days.dStart->date(), today);
        QCOMPARE(days.dEnd->date(), monthEnd);
        QCOMPARE(days.lbl360->text(), QString());
        // Alt+A asks the days tool for its count in both calendars.
        press(Qt::Key_A, Qt::AltModifier);
        QTRY_COMPARE(days.lbl360->text(), expected);
        QCOMPARE(days.lbl365->text(), expected);
        press(Qt::Key_Escape);
    });
    QCOMPARE(m_messages.all, QStringList());
}

void TestJourneys::eachToolOffersWhatTheLastOneLeft()
{
    showMenu();

    inWindow<TfrmPmtCalc>(keys(Qt::Key_P, Qt::AltModifier), [&](TfrmPmtCalc &payment) {
        tabTo(payment.edtLoanAmt, 6);
        QCOMPARE(QApplication::focusWidget(), payment.edtLoanAmt);
        type("75000");
        press(Qt::Key_Tab);
        // The second Tab skips the rate box, so 59.5 goes into the term.
        press(Qt::Key_Tab);
        type("59.5");
        press(Qt::Key_Escape);
    });

    inWindow<TfrmAmortBuiltIn>(keys(Qt::Key_A, Qt::AltModifier), [&](TfrmAmortBuiltIn &schedule) {
        QCOMPARE(schedule.edtLoanAmt->text(), QString("75000"));
        // The term comes on as whole months, ties to even.
        QCOMPARE(schedule.edtTerm->text(), QString("60"));
        press(Qt::Key_Tab);
        type("9.5");
        press(Qt::Key_Escape);
    });

    inWindow<TfrmShould_I>(keys(Qt::Key_S, Qt::AltModifier), [&](TfrmShould_I &scoring) {
        QCOMPARE(child<QLineEdit>(scoring, "edtLoanAmt")->text(), QString("75000"));
        QCOMPARE(child<QLineEdit>(scoring, "edtRate")->text(), QString("9.5"));
        QCOMPARE(child<QLineEdit>(scoring, "edtTerm")->text(), QString("60"));
        // Ctrl+A selects the whole box, so the typed 80000 replaces the amount.
        press(Qt::Key_A, Qt::ControlModifier);
        type("80000");
        press(Qt::Key_Escape);
    });

    // The scoring tool hands nothing back: the payment calculator sees the
    // schedule window's values.
    inWindow<TfrmPmtCalc>(keys(Qt::Key_P, Qt::AltModifier), [&](TfrmPmtCalc &payment) {
        // The 80000 typed in the scoring tool does not appear here; the amount, rate and term come
        // from the schedule window.
        QCOMPARE(payment.edtLoanAmt->text(), QString("75000"));
        QCOMPARE(payment.edtIntRate->text(), QString("9.5"));
        QCOMPARE(payment.edtTerm->text(), QString("60"));
        press(Qt::Key_Escape);
    });
    QCOMPARE(m_messages.all, QStringList());
}

// Builds the QApplication and runs every private slot as a test, with init before and cleanup
// after each.
QTEST_MAIN(TestJourneys)
#include "journeys_test.moc"
