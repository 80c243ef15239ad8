/*
 * Tests the payment calculator window: each test opens it modally over the m_shared loan values
 * and the m_messages recorder, picks one of the five calculation options, fills the five boxes and
 * then reaches Calculate by mouse, Tab, Space or Alt+A. A mouse press or a Tab into the button
 * runs the input step, which checks the boxes and stores their values; Alt+A and Space click
 * without it, so they compute on whatever the last input step stored. The checks compare box
 * texts, which boxes turn bold (the computed ones), where the focus lands and which messages
 * appear. Closing the window writes the boxes back into m_shared, so the next opening starts from
 * them.
 */
#include "calculators/pmtcalc.h"

#include "ui/calcbutton.h"
#include "ui/sharedvalues.h"

#include "tests/calculators/calculatorwindowtest.h"
#include "tests/support/modalwindow.h"
#include "tests/support/region.h"
#include "tests/support/toolwindowtest.h"

#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

#include <array>
#include <functional>

using Texts = BoxTexts;

// Where the shared helpers find the boxes of the window, in box order.
std::array<QLineEdit *, 5> boxesOf(TfrmPmtCalc &window)
{
    // This order is also the Tab order and the index used by the bold lists and by focusBox: 0
    // loan amount, 1 rate, 2 term, 3 payment, 4 balloon.
    return {window.edtLoanAmt, window.edtIntRate, window.edtTerm, window.edtMoPmt, window.edtBallAmt};
}

namespace {

// The texts a fresh window shows with unchanged shared values; several rows also use them as
// input.
const Texts defaults = {"100000.00", "12.000", "60", "0.00", "0.00"};

// Returns the indices of the bold boxes in ascending order: for example {3} after an amortized
// payment, or {3, 4} after an interest-only result.
QList<int> boldBoxesOf(TfrmPmtCalc &window)
{
    QList<int> bold;
    const auto boxes = boxesOf(window);
    for (size_t at = 0; at < boxes.size(); ++at) {
        if (boxes[at]->font().bold())
            bold << static_cast<int>(at);
    }
    return bold;
}

// Checks the option by its button id and then sets the texts; setText runs no input step, so
// nothing is stored until Calculate is reached.
void fill(TfrmPmtCalc &window, int option, const Texts &texts)
{
    window.rgCalcOptItems.button(option)->setChecked(true);
    fillBoxes(window, texts);
}

}  // namespace

class TestPmtCalc : public ToolWindowTest
{
    Q_OBJECT
private slots:
    void opensWithTheSharedValues();
    void tabRunsFromTheOptionsDownTheBoxes();
    void computes_data();
    void computes();
    void defaultsComputeInACommaRegion();
    void secondClickComputesTheSameAgain();
    void faultLeavesTheBoxesRegularAndUnchanged_data();
    void faultLeavesTheBoxesRegularAndUnchanged();
    void inputStepRefusesAndComputesNothing_data();
    void inputStepRefusesAndComputesNothing();
    void inputStepRefillsFromTheSharedValues_data();
    void inputStepRefillsFromTheSharedValues();
    void failingBoxKeepsItsEarlierValue();
    void tabIntoTheButtonRunsTheInputStep();
    void acceleratorOnAFreshWindowComputesFromZeros();
    void acceleratorClicksWithoutANewInputStep();
    void spaceClicksWithoutANewInputStep();
    void enterInABoxDoesNotCalculate();
    void closeHandsTheBoxesOn_data();
    void closeHandsTheBoxesOn();
    void closeAfterInfiniteNumberStaysOpen();

private:
    // Opens the window through its real modal showing, runs body on it, and
    // closes it; a window that refuses to close is forced shut so the test ends.
    void withWindow(const std::function<void(TfrmPmtCalc &)> &body);
};

void TestPmtCalc::withWindow(const std::function<void(TfrmPmtCalc &)> &body)
{
    // Passes m_shared so that the window both opens from these values and writes them back when it
    // closes.
    withModalWindow<TfrmPmtCalc>(body, m_shared, m_messages);
}

void TestPmtCalc::opensWithTheSharedValues()
{
    // Only the balloon differs from the defaults, so the 250.00 in the fifth box shows that
    // opening reads the shared values.
    m_shared.LastBalloon = "250.00";
    withWindow([](TfrmPmtCalc &window) {
        QCOMPARE(window.windowTitle(), QString("Payment Calculator"));
        QCOMPARE(window.size(), QSize(435, 197));
        QCOMPARE(window.rgCalcOptItems.checkedId(), 0);
        QCOMPARE(window.rgCalcOptItems.checkedButton()->text(), QString("Compute Amortized Payment"));
        // The trailing space is part of the label and must match exactly.
        QCOMPARE(window.rgCalcOptItems.button(4)->text(), QString("Compute Loan Amount "));
        QCOMPARE(textsOf(window), (Texts{"100000.00", "12.000", "60", "0.00", "250.00"}));
        QCOMPARE(window.btnCalc->text(), QString("C&alculate"));
        // With autoDefault off, Return in a box does not press the button;
        // enterInABoxDoesNotCalculate relies on this.
        QVERIFY(!window.btnCalc->autoDefault());
    });
}

void TestPmtCalc::tabRunsFromTheOptionsDownTheBoxes()
{
    withWindow([&](TfrmPmtCalc &window) {
        // The focus starts on the checked option, so the first Tab must leave the option group and
        // enter the loan amount box.
        window.rgCalcOptItems.checkedButton()->setFocus();
        const QList<QWidget *> order = {window.edtLoanAmt, window.edtIntRate, window.edtTerm,
                                        window.edtMoPmt,   window.edtBallAmt, window.btnCalc};
        for (QWidget *next : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
    });
}

void TestPmtCalc::computes_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<Texts>("input");
    QTest::addColumn<Texts>("shown");
    QTest::addColumn<QList<int>>("bold");

    QTest::newRow("amortized payment of the defaults")
        << 0 << defaults << Texts{"100000.00", "12.000", "60", "2224.44", "0.00"} << QList<int>{3};
    // The interest-only payment is one month's interest, 100000 * 12 / 1200 = 1000.00, and the
    // balloon becomes the whole loan; both boxes turn bold.
    QTest::newRow("interest only of the defaults")
        << 1 << defaults << Texts{"100000.00", "12.000", "60", "1000.00", "100000.00"} << QList<int>{3, 4};
    // Computing the term rewrites it with two decimals and forces the balloon to 0.00, even though
    // 5000 was entered.
    QTest::newRow("term for 2224.44 clears the balloon")
        << 2 << Texts{"100000.00", "12.000", "60", "2224.44", "5000"}
        << Texts{"100000.00", "12.000", "60.00", "2224.44", "0.00"} << QList<int>{2};
    QTest::newRow("rate for 2224.44") << 3 << Texts{"100000.00", "12.000", "60", "2224.44", "0.00"}
                                      << Texts{"100000.00", "12.000", "60", "2224.44", "0.00"} << QList<int>{1};
    // The payment 2224.44 is already rounded, so solving back for the loan amount gives 99999.79
    // instead of 100000.00.
    QTest::newRow("loan amount for 2224.44") << 4 << Texts{"100000.00", "12.000", "60", "2224.44", "0.00"}
                                             << Texts{"99999.79", "12.000", "60", "2224.44", "0.00"} << QList<int>{0};
    // A payment of 1000 only matches the first month's interest of 100000 * 1 %, so the principal
    // never shrinks and the term box shows this text instead of a number.
    QTest::newRow("term for the first month's interest is infinite")
        << 2 << Texts{"100000.00", "12", "60", "1000", "0.00"}
        << Texts{"100000.00", "12", "infinite number", "1000", "0.00"} << QList<int>{2};
    QTest::newRow("term for 1500") << 2 << Texts{"100000.00", "12", "60", "1500", "0.00"}
                                   << Texts{"100000.00", "12", "110.41", "1500", "0.00"} << QList<int>{2};
    // 60 payments of 1000 repay only 60000 of 100000, so no rate solves the loan and the rate box
    // shows this text.
    QTest::newRow("rate for 1000 over 60 will not amortize")
        << 3 << Texts{"100000", "12.000", "60", "1000", "0"} << Texts{"100000", "will not amortize", "60", "1000", "0"}
        << QList<int>{1};
    QTest::newRow("rate with a balloon of 50000") << 3 << Texts{"100000", "12.000", "60", "1000", "50000"}
                                                  << Texts{"100000", "2.411", "60", "1000", "50000"} << QList<int>{1};
    QTest::newRow("loan amount with a balloon at 2.411")
        << 4 << Texts{"100000", "2.411", "60", "1000", "50000"} << Texts{"100709.30", "2.411", "60", "1000", "50000"}
        << QList<int>{0};
    QTest::newRow("loan amount with a balloon at 12")
        << 4 << Texts{"100000", "12", "60", "1000", "50000"} << Texts{"72205.02", "12", "60", "1000", "50000"}
        << QList<int>{0};
    // 100012.5 * 1 % = 1000.125, a tie at the cent, which rounds to the even 1000.12; the row
    // below turns 1000.135 into 1000.14.
    QTest::newRow("interest only tie at the cent goes down to even")
        << 1 << Texts{"100012.5", "12", "60", "0.00", "0.00"} << Texts{"100012.5", "12", "60", "1000.12", "100012.50"}
        << QList<int>{3, 4};
    QTest::newRow("interest only tie at the cent goes up to even")
        << 1 << Texts{"100013.5", "12", "60", "0.00", "0.00"} << Texts{"100013.5", "12", "60", "1000.14", "100013.50"}
        << QList<int>{3, 4};
    // The input step replaces a term of exactly "0" with the shared term, so 60 is used and shown.
    QTest::newRow("term box 0 takes the shared term")
        << 0 << Texts{"100000.00", "12.000", "0", "0.00", "0.00"}
        << Texts{"100000.00", "12.000", "60", "2224.44", "0.00"} << QList<int>{3};
    QTest::newRow("term box infinite number takes the shared term")
        << 0 << Texts{"100000.00", "12.000", "infinite number", "0.00", "0.00"}
        << Texts{"100000.00", "12.000", "60", "2224.44", "0.00"} << QList<int>{3};
    // log10(1 / 0.6) / log10(0.99) = 50.8267
    QTest::newRow("rate is not checked for the term option")
        << 2 << Texts{"100000", "-12", "60", "1500", "0"} << Texts{"100000", "-12", "50.83", "1500", "0.00"}
        << QList<int>{2};
}

void TestPmtCalc::computes()
{
    QFETCH(int, option);
    QFETCH(Texts, input);
    QFETCH(Texts, shown);
    QFETCH(QList<int>, bold);

    withWindow([&](TfrmPmtCalc &window) {
        fill(window, option, input);
        pressCalculate(window);
        QCOMPARE(m_messages.all, QStringList());
        QCOMPARE(textsOf(window), shown);
        QCOMPARE(boldBoxesOf(window), bold);
        // After a mouse press the focus stays in the button that it entered.
        QCOMPARE(QApplication::focusWidget(), window.btnCalc);
    });
}

void TestPmtCalc::defaultsComputeInACommaRegion()
{
    // The shared defaults come written the way the region reads them, and
    // the worked payment 2224.44 is shown in the same writing.
    const RegionSeparators region(',');
    // The shared values are rebuilt while the comma region is active, so their texts are written
    // with commas.
    m_shared = SharedLoanValues();
    withWindow([&](TfrmPmtCalc &window) {
        QCOMPARE(textsOf(window), (Texts{"100000,00", "12,000", "60", "0,00", "0,00"}));
        pressCalculate(window);
        QCOMPARE(m_messages.all, QStringList());
        QCOMPARE(window.edtMoPmt->text(), QString("2224,44"));
    });
}

void TestPmtCalc::secondClickComputesTheSameAgain()
{
    withWindow([&](TfrmPmtCalc &window) {
        fill(window, 3, {"100000", "12", "60", "1000", "50000"});
        pressCalculate(window);
        // The second click finds the focus already in the button, so it runs no new input step and
        // computes again from the same stored inputs.
        QTest::mouseClick(window.btnCalc, Qt::LeftButton);
        QCOMPARE(textsOf(window), (Texts{"100000", "2.411", "60", "1000", "50000"}));
        QCOMPARE(m_messages.all, QStringList());
    });
}

void TestPmtCalc::faultLeavesTheBoxesRegularAndUnchanged_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<Texts>("input");
    QTest::addColumn<QString>("error");

    // The input step only replaces "0", so 0.0 reaches the formula.
    QTest::newRow("payment over a term of 0.0")
        << 0 << Texts{"100000.00", "12.000", "0.0", "0.00", "0.00"} << "Floating point division by zero.";
    // The rate is not checked when the term is computed, so a rate of 0 reaches the formula.
    QTest::newRow("term at a rate of 0") << 2 << Texts{"100000.00", "0", "60", "1000", "0.00"}
                                         << "Invalid floating point operation.";
    QTest::newRow("payment over an endless term")
        << 0 << Texts{"100000.00", "12.000", "1e10", "0.00", "0.00"} << "Floating point overflow.";
    // A payment of 1e15 yields a loan amount too large for the currency type.
    QTest::newRow("loan amount too large for currency")
        << 4 << Texts{"100000.00", "12.000", "60", "1e15", "0.00"} << "Invalid floating point operation.";
}

void TestPmtCalc::faultLeavesTheBoxesRegularAndUnchanged()
{
    QFETCH(int, option);
    QFETCH(Texts, input);
    QFETCH(QString, error);

    withWindow([&](TfrmPmtCalc &window) {
        // A result first, so that a bold box is there to be reset.
        pressCalculate(window);
        QCOMPARE(boldBoxesOf(window), QList<int>{3});
        fill(window, option, input);
        pressCalculate(window);
        QCOMPARE(m_messages.errors, QStringList{error});
        QCOMPARE(m_messages.messages, QStringList());
        // A failed calculation changes no box text, clears all bold marks and leaves the window
        // open.
        QCOMPARE(textsOf(window), input);
        QCOMPARE(boldBoxesOf(window), QList<int>());
        QVERIFY(window.isVisible());
    });
}

void TestPmtCalc::inputStepRefusesAndComputesNothing_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<Texts>("input");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("focusBox");

    // The rate is checked for options 0, 1 and 4, and the payment for options 2 and 3; either
    // refusal moves the focus to the failing box.
    const QString badRate = "Interest rate cannot be equal or less than 0!";
    const QString badPayment = "Payment cannot be equal or less than 0!";
    const QString badNumber = "Please enter a valid number!";
    QTest::newRow("rate 0 for the amortized payment")
        << 0 << Texts{"100000.00", "0", "60", "0.00", "0.00"} << badRate << 1;
    QTest::newRow("rate 0 for the interest only payment")
        << 1 << Texts{"100000.00", "0.000", "60", "0.00", "0.00"} << badRate << 1;
    QTest::newRow("negative rate for the loan amount")
        << 4 << Texts{"100000.00", "-1", "60", "1000", "0.00"} << badRate << 1;
    QTest::newRow("payment 0 for the term") << 2 << defaults << badPayment << 3;
    QTest::newRow("negative payment for the rate")
        << 3 << Texts{"100000.00", "12.000", "60", "-5", "0.00"} << badPayment << 3;
    // A thousands separator is not accepted in the dot region; every number refusal moves the
    // focus to the loan amount box, whichever box failed.
    QTest::newRow("thousands separator in the loan amount")
        << 0 << Texts{"1,000", "12.000", "60", "0.00", "0.00"} << badNumber << 0;
    QTest::newRow("letters in the balloon, focus to the loan amount")
        << 0 << Texts{"100000.00", "12.000", "60", "0.00", "abc"} << badNumber << 0;
    // Blanks do not count as an empty box, so no refill happens and the text fails as a number.
    QTest::newRow("blanks only are not an empty box")
        << 0 << Texts{"100000.00", "12.000", "60", "  ", "0.00"} << badNumber << 0;
    QTest::newRow("term 00 is not replaced but read")
        << 0 << Texts{"100000.00", "12.000", "00x", "0.00", "0.00"} << badNumber << 0;
    // The rate box is read as a number even for the term option, which never checks its value.
    QTest::newRow("will not amortize in the rate box is read for every option")
        << 2 << Texts{"100000.00", "will not amortize", "60", "1000", "0.00"} << badNumber << 0;
    // The number check on all boxes comes first, so the bad payment is reported and the rate of 0
    // is never checked.
    QTest::newRow("bad number stops before the rate check")
        << 0 << Texts{"100000.00", "0", "60", "1,5", "0.00"} << badNumber << 0;
}

void TestPmtCalc::inputStepRefusesAndComputesNothing()
{
    QFETCH(int, option);
    QFETCH(Texts, input);
    QFETCH(QString, message);
    QFETCH(int, focusBox);

    withWindow([&](TfrmPmtCalc &window) {
        fill(window, option, input);
        pressCalculate(window);
        QCOMPARE(m_messages.all, QStringList{message});
        QCOMPARE(QApplication::focusWidget(), boxesOf(window)[focusBox]);
        // A refused input step leaves every text as typed and makes no box bold.
        QCOMPARE(textsOf(window), input);
        QCOMPARE(boldBoxesOf(window), QList<int>());
    });
}

void TestPmtCalc::inputStepRefillsFromTheSharedValues_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("after");

    QTest::newRow("empty loan amount") << 0 << ""
                                       << "90000";
    QTest::newRow("empty rate") << 1 << ""
                                << "7.5";
    QTest::newRow("empty term") << 2 << ""
                                << "48";
    QTest::newRow("term 0") << 2 << "0"
                            << "48";
    QTest::newRow("term infinite number") << 2 << "infinite number"
                                          << "48";
    QTest::newRow("term 0.0 stays") << 2 << "0.0"
                                    << "0.0";
    QTest::newRow("term 00 stays") << 2 << "00"
                                   << "00";
    QTest::newRow("term Infinite Number stays") << 2 << "Infinite Number"
                                                << "Infinite Number";
    QTest::newRow("empty payment") << 3 << ""
                                   << "800";
    QTest::newRow("empty balloon") << 4 << ""
                                   << "300";
    QTest::newRow("blank balloon stays") << 4 << " "
                                         << " ";
}

void TestPmtCalc::inputStepRefillsFromTheSharedValues()
{
    QFETCH(int, box);
    QFETCH(QString, text);

    // QTEST compares the text after the input step with the "after" column of the row.
    withWindow([&](TfrmPmtCalc &window) { QTEST(refilledText(window, m_shared, box, text), "after"); });
}

void TestPmtCalc::failingBoxKeepsItsEarlierValue()
{
    withWindow([&](TfrmPmtCalc &window) {
        // The first step stores the whole default loan.
        tabIntoCalculate(window);
        // The second stores the new loan amount and rate, then stops at the
        // term; the term and the payment keep 60 and 0.
        fill(window, 0, {"50000", "6", "sixty", "999", "0.00"});
        pressCalculate(window);
        // The input step stops at the first box that fails, so 999 in the payment box is never
        // stored either.
        QCOMPARE(m_messages.all, QStringList{"Please enter a valid number!"});
        // The accelerator computes on what was stored: 50000 at 6 % for 60.
        QTest::keyClick(window.edtLoanAmt, Qt::Key_A, Qt::AltModifier);
        QCOMPARE(window.edtMoPmt->text(), QString("966.64"));
    });
}

void TestPmtCalc::tabIntoTheButtonRunsTheInputStep()
{
    withWindow([&](TfrmPmtCalc &window) {
        window.edtIntRate->setText("0");
        tabIntoCalculate(window);
        QCOMPARE(m_messages.all, QStringList{"Interest rate cannot be equal or less than 0!"});
        // With the default option the rate check fails, and the focus moves back to the rate box
        // instead of entering the button.
        QCOMPARE(QApplication::focusWidget(), window.edtIntRate);
        // No calculation ran, so the payment box keeps its default.
        QCOMPARE(window.edtMoPmt->text(), QString("0.00"));
    });
}

void TestPmtCalc::acceleratorOnAFreshWindowComputesFromZeros()
{
    withWindow([&](TfrmPmtCalc &window) {
        window.edtLoanAmt->setFocus();
        QTest::keyClick(window.edtLoanAmt, Qt::Key_A, Qt::AltModifier);
        // No input step has run on a fresh window, so the stored values are zeros; computing from
        // them raises this error and leaves the defaults shown.
        QCOMPARE(m_messages.all, QStringList{"Invalid floating point operation."});
        QCOMPARE(QApplication::focusWidget(), window.edtLoanAmt);
        QCOMPARE(textsOf(window), defaults);
    });
}

void TestPmtCalc::acceleratorClicksWithoutANewInputStep()
{
    withWindow([&](TfrmPmtCalc &window) {
        tabIntoCalculate(window);
        window.edtLoanAmt->setFocus();
        window.edtLoanAmt->setText("");
        QTest::keyClicks(window.edtLoanAmt, "50000");
        // The typed 50000 was never stored, so Alt+A computes on the stored 100000 and gives the
        // default payment 2224.44.
        QTest::keyClick(window.edtLoanAmt, Qt::Key_A, Qt::AltModifier);
        QCOMPARE(m_messages.all, QStringList());
        QCOMPARE(window.edtMoPmt->text(), QString("2224.44"));
        QCOMPARE(QApplication::focusWidget(), window.edtLoanAmt);
    });
}

void TestPmtCalc::spaceClicksWithoutANewInputStep()
{
    withWindow([&](TfrmPmtCalc &window) {
        tabIntoCalculate(window);
        QCOMPARE(QApplication::focusWidget(), window.btnCalc);
        window.edtIntRate->setText("6");
        // Space clicks the focused button without an input step, so the rate of 6 is ignored and
        // the stored 12 % gives 2224.44.
        QTest::keyClick(window.btnCalc, Qt::Key_Space);
        QCOMPARE(window.edtMoPmt->text(), QString("2224.44"));
    });
}

void TestPmtCalc::enterInABoxDoesNotCalculate()
{
    withWindow([&](TfrmPmtCalc &window) {
        window.edtMoPmt->setFocus();
        // Return in a box neither computes nor closes the window.
        QTest::keyClick(window.edtMoPmt, Qt::Key_Return);
        QCOMPARE(window.edtMoPmt->text(), QString("0.00"));
        QCOMPARE(boldBoxesOf(window), QList<int>());
        QVERIFY(window.isVisible());
        QCOMPARE(m_messages.all, QStringList());
    });
}

void TestPmtCalc::closeHandsTheBoxesOn_data()
{
    QTest::addColumn<Texts>("boxes");
    QTest::addColumn<Texts>("handedOn");

    // On closing, the term is rounded to whole months with ties going to the even month: 59.5
    // gives 60, 60.5 gives 60 and 61.5 gives 62.
    QTest::newRow("59.5 months become 60")
        << Texts{"5000", "8", "59.5", "100", "7"} << Texts{"5000", "8", "60", "100", "7"};
    QTest::newRow("60.5 months tie to even 60")
        << Texts{"5000", "8", "60.5", "100", "7"} << Texts{"5000", "8", "60", "100", "7"};
    QTest::newRow("61.5 months tie to even 62")
        << Texts{"5000", "8", "61.5", "100", "7"} << Texts{"5000", "8", "62", "100", "7"};
    // Texts that are not read as a term pass through unchanged, with blanks, an empty box and the
    // rate message included.
    QTest::newRow("texts pass unchanged, will not amortize included")
        << Texts{" 1e3", "will not amortize", "60", "", "abc"} << Texts{" 1e3", "will not amortize", "60", "", "abc"};
}

void TestPmtCalc::closeHandsTheBoxesOn()
{
    QFETCH(Texts, boxes);
    QFETCH(Texts, handedOn);

    // The body only fills the boxes; leaving withWindow closes the window, which hands the boxes
    // on to m_shared.
    withWindow([&](TfrmPmtCalc &window) { fill(window, 0, boxes); });
    QCOMPARE(
        (Texts{m_shared.LastLoanAmt, m_shared.LastRate, m_shared.LastTerm, m_shared.LastPayment, m_shared.LastBalloon}),
        handedOn);
    // The next opening starts from them, with its own first option.
    withWindow([&](TfrmPmtCalc &window) {
        QCOMPARE(textsOf(window), handedOn);
        // The option is not handed on, so the next opening starts again on option 0.
        QCOMPARE(window.rgCalcOptItems.checkedId(), 0);
    });
    QCOMPARE(m_messages.all, QStringList());
}

void TestPmtCalc::closeAfterInfiniteNumberStaysOpen()
{
    withWindow([&](TfrmPmtCalc &window) {
        fill(window, 2, {"90000", "12", "60", "900", "0.00"});
        pressCalculate(window);
        // Payment 900 is below the first month's interest of 90000 * 1 %, so the computed term is
        // this text.
        QCOMPARE(window.edtTerm->text(), QString("infinite number"));
        window.close();
        // Closing tries to read the term as a number, reports this error and keeps the window
        // open.
        QVERIFY(window.isVisible());
        QCOMPARE(m_messages.errors, QStringList{"'infinite number' is not a valid floating point value."});
        // The loan amount and rate are handed on before the term fails; the term and payment keep
        // their earlier shared values.
        QCOMPARE(m_shared.LastLoanAmt, QString("90000"));
        QCOMPARE(m_shared.LastRate, QString("12"));
        QCOMPARE(m_shared.LastTerm, QString("60"));
        QCOMPARE(m_shared.LastPayment, QString("0.00"));
        window.edtTerm->setText("24");
        // With a term that reads as a number, the close completes and hands on every box.
        window.close();
        QVERIFY(!window.isVisible());
    });
    QCOMPARE(m_shared.LastTerm, QString("24"));
    QCOMPARE(m_shared.LastPayment, QString("900"));
}

// Builds the application object and runs every private slot of TestPmtCalc as a test.
QTEST_MAIN(TestPmtCalc)
#include "pmtcalc_test.moc"
