/*
 * Qt Test suite for the main menu window TMainForm. It checks the form's starting shared loan
 * values, its layout and focus order, which modal tool window each button or Alt shortcut opens,
 * that a loan amount typed in one tool reaches the next, and how the web links report failure.
 * Each test builds its own form with a RecordedMessages sink, so messages shown to the user can be
 * compared as string lists. Tests that open windows go through openedBy, which arms a whenModal
 * callback before running the triggering action and then waits for the window to be gone. cleanup
 * runs after every test and waits until no top-level widget remains, so a leaked window fails the
 * test that leaked it.
 */
#include "app/capsulebutton.h"
#include "app/clickablelabel.h"
#include "app/mainform.h"
#include "app/programinfo.h"

#include "calculators/aprcalc.h"
#include "calculators/pmtcalc.h"

#include "tests/support/modalwindow.h"
#include "tests/support/recordedmessages.h"
#include "tests/support/workdir.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QtTest>

#include <functional>
#include <memory>

// Lets the std::function action be stored in a QTest data column and read back with QFETCH in
// buttonsOpenTheirWindows.
Q_DECLARE_METATYPE(std::function<void(TMainForm &)>)

namespace {

using Action = std::function<void(TMainForm &)>;

// Captures the modal window an action opens, runs inside on it and closes
// it; returns its class name and caption.
struct OpenedWindow
{
    // Class name from the window's meta-object, for example "TfrmPmtCalc", so the test can tell
    // tool classes apart even when captions are alike.
    QString className;
    // Also serves as the sign that a window was seen: openedBy keeps waiting while it is empty, so
    // a tool with an empty title would time out.
    QString caption;
};

// The callback is armed before action runs, so it is in place when the window appears during the
// action. inside, when given, runs on the open window after the name and title are recorded.
void openedBy(TMainForm &form, const Action &action, OpenedWindow &opened,
              const std::function<void(QWidget &)> &inside = {})
{
    whenModal<QWidget>([&](QWidget &window) {
        opened = {window.metaObject()->className(), window.windowTitle()};
        if (inside)
            inside(window);
    });
    action(form);
    // Waits up to 5000 ms until a caption was recorded and no modal widget is active. If the
    // action opens nothing, the check fails at the timeout instead of hanging.
    QTRY_VERIFY_WITH_TIMEOUT(!opened.caption.isEmpty() && !QApplication::activeModalWidget(), 5000);
}

}  // namespace

class TestMainForm : public QObject
{
    Q_OBJECT
public slots:
    // Registered by name with QDesktopServices::setUrlHandler, so it must stay a slot taking a
    // const QUrl reference. It records the URL that would have been opened.
    void acceptUrl(const QUrl &url) { m_opened = url; }

private slots:
    // Qt Test calls this after each test function. QTRY_VERIFY polls with its default timeout
    // until every top-level widget has been destroyed.
    void cleanup();
    void startsWithTheDefaults();
    void menuLooksAsDesigned();
    void tabVisitsTheButtonsInTabOrder();
    void onlyTheButtonsTakeTheFocus();
    void buttonsOpenTheirWindows_data();
    void buttonsOpenTheirWindows();
    void loanAmountIsOfferedByTheNextTool();
    void informationWindowShowsItsTexts();
    void webPageThatCannotOpenIsReported();
    void webPageThatOpensSaysNothing();
    void informationLinkOpensTheSamePage();

private:
    // The scoring and schedule windows keep their table files here.
    TemporaryWorkDir m_workDir;
    // Empty until acceptUrl receives a URL.
    QUrl m_opened;
};

void TestMainForm::cleanup()
{
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}

// Constructing the form must also show no message, which the last comparison checks.
void TestMainForm::startsWithTheDefaults()
{
    RecordedMessages messages;
    TMainForm form(messages);
    const SharedLoanValues &shared = form.sharedValues();
    QCOMPARE(shared.LastLoanAmt, QString("100000.00"));
    QCOMPARE(shared.LastRate, QString("12.000"));
    QCOMPARE(shared.LastTerm, QString("60"));
    QCOMPARE(shared.LastPayment, QString("0.00"));
    QCOMPARE(shared.LastBalloon, QString("0.00"));
    QCOMPARE(messages.all, QStringList());
}

// The APR button's caption has no '&', so it has no Alt shortcut; the data table below therefore
// has no Alt row for it. Its arrow cursor also differs from the pointing hand of the other
// buttons.
void TestMainForm::menuLooksAsDesigned()
{
    RecordedMessages messages;
    TMainForm form(messages);
    QCOMPARE(form.windowTitle(), QString("Quillmont Loan Calculator"));
    QCOMPARE(form.size(), QSize(293, 362));
    QCOMPARE(form.fcButtonGroupHousCalc->text(), QString("&Payment Calculator"));
    QCOMPARE(form.fcButtonGroupAmortSche->text(), QString("&Amortization Schedule"));
    QCOMPARE(form.fcButtonGroupAprCalc->text(), QString("APR Calculator"));
    QCOMPARE(form.fcButtonGroupShould_I->text(), QString("&Should we make this loan?"));
    QCOMPARE(form.fcButtonGroupdbd->text(), QString("&Days Between Dates"));
    QCOMPARE(form.fcButtonGroupHousCalc->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(form.fcButtonGroupAprCalc->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(form.fcButtonGroupdbd->size(), QSize(257, 45));
    QCOMPARE(form.BitBtnAdvert->toolTip(), QString("Program Information"));
    QCOMPARE(form.BitBtnAdvert->cursor().shape(), Qt::WhatsThisCursor);
    QCOMPARE(form.lbLink->cursor().shape(), Qt::PointingHandCursor);
}

// The form must be the active window before focus and Tab keys reach it. From the payment button
// the order runs amortization, days, should, APR and then wraps back to payment, which is not the
// on-screen order.
void TestMainForm::tabVisitsTheButtonsInTabOrder()
{
    RecordedMessages messages;
    TMainForm form(messages);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.fcButtonGroupHousCalc->setFocus();
    const QList<QWidget *> expected = {form.fcButtonGroupAmortSche, form.fcButtonGroupdbd, form.fcButtonGroupShould_I,
                                       form.fcButtonGroupAprCalc, form.fcButtonGroupHousCalc};
    for (QWidget *next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
}

// The link, the information picture and fcButtonGroup1 take no focus. That is why the Tab loop
// above visits only the five buttons.
void TestMainForm::onlyTheButtonsTakeTheFocus()
{
    RecordedMessages messages;
    TMainForm form(messages);
    QCOMPARE(form.lbLink->focusPolicy(), Qt::NoFocus);
    QCOMPARE(form.BitBtnAdvert->focusPolicy(), Qt::NoFocus);
    QCOMPARE(form.fcButtonGroup1->focusPolicy(), Qt::NoFocus);
    for (CapsuleButton *button : {form.fcButtonGroupHousCalc, form.fcButtonGroupAmortSche, form.fcButtonGroupAprCalc,
                                  form.fcButtonGroupShould_I, form.fcButtonGroupdbd})
        QVERIFY(button->focusPolicy() & Qt::TabFocus);
}

void TestMainForm::buttonsOpenTheirWindows_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("caption");

    // Takes a pointer to member rather than a widget, because the row is built before the form
    // exists; each run of buttonsOpenTheirWindows resolves it on its own fresh form.
    auto click = [](CapsuleButton *TMainForm::*button) {
        return Action([button](TMainForm &form) { QTest::mouseClick(form.*button, Qt::LeftButton); });
    };
    auto alt = [](Qt::Key key) {
        return Action([key](TMainForm &form) { QTest::keyClick(&form, key, Qt::AltModifier); });
    };
    QTest::newRow("payment button") << click(&TMainForm::fcButtonGroupHousCalc) << "TfrmPmtCalc"
                                    << "Payment Calculator";
    QTest::newRow("amortization button") << click(&TMainForm::fcButtonGroupAmortSche) << "TfrmAmortBuiltIn"
                                         << "Amortization Schedule";
    QTest::newRow("APR button") << click(&TMainForm::fcButtonGroupAprCalc) << "TfrmAPRCalc"
                                << "APR Calculator";
    QTest::newRow("should button") << click(&TMainForm::fcButtonGroupShould_I) << "TfrmShould_I"
                                   << "This loan vs. my preferences";
    QTest::newRow("days button") << click(&TMainForm::fcButtonGroupdbd) << "TfrmDBD"
                                 << "Days Between Dates Calculation";
    QTest::newRow("Alt+P") << alt(Qt::Key_P) << "TfrmPmtCalc"
                           << "Payment Calculator";
    QTest::newRow("Alt+A") << alt(Qt::Key_A) << "TfrmAmortBuiltIn"
                           << "Amortization Schedule";
    QTest::newRow("Alt+S") << alt(Qt::Key_S) << "TfrmShould_I"
                           << "This loan vs. my preferences";
    QTest::newRow("Alt+D") << alt(Qt::Key_D) << "TfrmDBD"
                           << "Days Between Dates Calculation";
    QTest::newRow("information picture") << Action([](TMainForm &form) {
        QTest::mouseClick(form.BitBtnAdvert, Qt::LeftButton);
    }) << "TfrmProgramInfo"
                                         << "Loan Servicing Software";
}

// One row per trigger: the action is applied to a new, active form, and the opened window's class
// and title must match the row.
void TestMainForm::buttonsOpenTheirWindows()
{
    QFETCH(Action, action);
    QFETCH(QString, className);
    QFETCH(QString, caption);

    RecordedMessages messages;
    auto form = std::make_unique<TMainForm>(messages);
    form->show();
    // Alt shortcuts only reach an active window, so the rows driven by key clicks need this wait.
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    OpenedWindow opened;
    openedBy(*form, action, opened);
    QCOMPARE(opened.className, className);
    QCOMPARE(opened.caption, caption);
    // Only the main window is left once the tool is released.
    QTRY_COMPARE(QApplication::topLevelWidgets(), QWidgetList{form.get()});
}

// The amount typed into the payment calculator must be in the shared values once that window
// closes. Only then does the APR window, opened afterwards, show it in its loan box.
void TestMainForm::loanAmountIsOfferedByTheNextTool()
{
    RecordedMessages messages;
    TMainForm form(messages);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    OpenedWindow payment;
    openedBy(
        form, [](TMainForm &menu) { QTest::keyClick(&menu, Qt::Key_P, Qt::AltModifier); }, payment,
        [](QWidget &window) { qobject_cast<TfrmPmtCalc *>(&window)->edtLoanAmt->setText("75000"); });
    QCOMPARE(form.sharedValues().LastLoanAmt, QString("75000"));
    OpenedWindow apr;
    QString offered;
    openedBy(
        form, [](TMainForm &menu) { QTest::mouseClick(menu.fcButtonGroupAprCalc, Qt::LeftButton); }, apr,
        [&](QWidget &window) { offered = qobject_cast<TfrmAPRCalc *>(&window)->edtLoanAmt->text(); });
    QCOMPARE(offered, QString("75000"));
}

// The information window is built directly, not through the form. Its header holds three lines,
// and its body has 17 blocks and is left editable.
void TestMainForm::informationWindowShowsItsTexts()
{
    RecordedMessages messages;
    TfrmProgramInfo info(messages);
    QCOMPARE(info.size(), QSize(596, 440));
    QCOMPARE(info.MemoHeader->toPlainText().split('\n').size(), 3);
    QCOMPARE(info.MemoHeader->toPlainText().split('\n').last(), QString("Version 2.3"));
    QCOMPARE(info.MemoBody->document()->blockCount(), 17);
    QVERIFY(!info.MemoBody->isReadOnly());
    QCOMPARE(info.lbLink->toolTip(), QString("Click here"));
    QVERIFY(info.lbLink->font().underline());
    QCOMPARE(info.lbLink->font().pointSize(), 12);
}

// The expected message ends with a space, as the form emits it.
void TestMainForm::webPageThatCannotOpenIsReported()
{
    // The offscreen platform has no browser to hand the page to.
    RecordedMessages messages;
    TMainForm form(messages);
    form.show();
    QTest::mouseClick(form.lbLink, Qt::LeftButton);
    QCOMPARE(messages.all, QStringList{"Error Opening Web Site "});
}

void TestMainForm::webPageThatOpensSaysNothing()
{
    // The handler is set before the click and unset right after it. Later tests then again have no
    // browser and get the error message.
    QDesktopServices::setUrlHandler("https", this, "acceptUrl");
    RecordedMessages messages;
    TMainForm form(messages);
    form.show();
    QTest::mouseClick(form.lbLink, Qt::LeftButton);
    QDesktopServices::unsetUrlHandler("https");
    QCOMPARE(messages.all, QStringList());
    QCOMPARE(m_opened.host(), QString("www.example.com"));
}

// The click lands inside the information window's own link at (298, 10). It must produce the same
// error as the main form's link, because the offscreen platform has no browser.
void TestMainForm::informationLinkOpensTheSamePage()
{
    RecordedMessages messages;
    TMainForm form(messages);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    OpenedWindow info;
    openedBy(
        form, [](TMainForm &menu) { QTest::mouseClick(menu.BitBtnAdvert, Qt::LeftButton); }, info,
        [](QWidget &window) {
            QTest::mouseClick(qobject_cast<TfrmProgramInfo *>(&window)->lbLink, Qt::LeftButton, {}, QPoint(298, 10));
        });
    QCOMPARE(messages.all, QStringList{"Error Opening Web Site "});
}

// QTEST_MAIN creates the QApplication and runs every private slot. The moc include is needed
// because a Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestMainForm)
#include "mainform_test.moc"
