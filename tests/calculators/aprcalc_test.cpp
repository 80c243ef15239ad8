/*
 * Qt Test suite for the APR calculator window TfrmAPRCalc and its actuarial check panel pnlCheck.
 * Each test opens the window modally through withWindow with the fixture's m_shared and
 * m_messages, acts on it inside a callback, and drives it with the shared helpers fillBoxes,
 * pressCalculate, tabIntoCalculate and refilledText. Those helpers reach the five input boxes
 * through boxesOf. Data-driven tests write inputs as a Boxes array in box order and expected
 * outputs as a Results array read by resultsOf; comparing whole arrays makes a failure print all
 * four texts at once. Tests about closing inspect m_shared after the callback returns, to see what
 * the window handed back.
 */
#include "calculators/aprcalc.h"
#include "calculators/aprcheck.h"

#include "ui/calcbutton.h"
#include "ui/sharedvalues.h"

#include "tests/calculators/calculatorwindowtest.h"
#include "tests/support/modalwindow.h"
#include "tests/support/region.h"
#include "tests/support/toolwindowtest.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <array>
#include <functional>

// Loan amount, rate, payment, term and fees, in the order of the boxes.
using Boxes = BoxTexts;
// Payment box, amount financed, finance charge and APR after a calculation.
using Results = std::array<QString, 4>;
// Registers Results as a metatype so it can serve as a QTest data column.
Q_DECLARE_METATYPE(Results)

namespace QTest {
// Used by QCOMPARE on two Results arrays to print both sides on a mismatch, through joinedTexts.
template<>
char *toString(const Results &results)
{
    return joinedTexts(results);
}
}  // namespace QTest

// Where the shared helpers find the boxes of the window, in box order.
std::array<QLineEdit *, 5> boxesOf(TfrmAPRCalc &window)
{
    // The order fixes the meaning of every index used in this file: 0 amount, 1 rate, 2 payment, 3
    // term, 4 fees. focusBox and refilledText's box refer to these positions.
    return {window.edtLoanAmt, window.edtIntRate, window.edtMoPmt, window.edtTerm, window.edtExCost};
}

namespace {

// What a window opened on default shared values shows: the shared amount, rate, payment and term,
// plus fees of 1000.00.
const Boxes defaults = {"100000.00", "12.000", "0.00", "60", "1000.00"};

// The payment box is part of the results because a calculation fills it when it is blank or zero
// and keeps a typed payment otherwise.
Results resultsOf(TfrmAPRCalc &window)
{
    return {window.edtMoPmt->text(), window.lblAdjPV->text(), window.lblFinCharge->text(), window.lblAPR->text()};
}

}  // namespace

class TestAprCalc : public ToolWindowTest
{
    Q_OBJECT
private slots:
    void opensWithTheSharedValues();
    void tabRunsDownTheBoxesToTheButton();
    void calculates_data();
    void calculates();
    void defaultsCalculateInACommaRegion_data();
    void defaultsCalculateInACommaRegion();
    void secondInputStepReadsTheShownPayment();
    void failingBoxKeepsTheEarlierValues();
    void inputStepRefuses_data();
    void inputStepRefuses();
    void inputStepRefills_data();
    void inputStepRefills();
    void acceleratorOnAFreshWindowComputesNothing();
    void enterOnTheButtonCalculatesButNotInABox();
    void hugeLoanEnds();
    void closeHandsTheBoxesOn_data();
    void closeHandsTheBoxesOn();
    void closeWithLettersInTheTermStaysOpen();

    void actuarialCheck_data();
    void actuarialCheck();
    void checkIsEmptyUntilACalculation();
    void verdictFollowsTheDisclosedBox();
    void failedCalculationLeavesTheCheck();
    void disclosedBoxComesAfterTheButton();

private:
    // Every window in a test reads and writes the same m_shared, so values handed on at close can
    // be checked afterwards.
    void withWindow(const std::function<void(TfrmAPRCalc &)> &body);
};

void TestAprCalc::withWindow(const std::function<void(TfrmAPRCalc &)> &body)
{
    withModalWindow<TfrmAPRCalc>(body, m_shared, m_messages);
}

// The shared payment and term are changed before the window opens to show that they are loaded
// from m_shared; amount and rate keep the shared defaults.
void TestAprCalc::opensWithTheSharedValues()
{
    m_shared.LastPayment = "1500";
    m_shared.LastTerm = "36";
    withWindow([](TfrmAPRCalc &window) {
        QCOMPARE(window.windowTitle(), QString("APR Calculator"));
        // The calculator keeps its own 267 by 263 and the check stands beside it.
        QCOMPARE(window.size(), QSize(520, 263));
        QCOMPARE(window.Panel1->geometry(), QRect(0, 0, 267, 222));
        QVERIFY(window.pnlCheck->geometry().left() >= 267);
        QCOMPARE(window.Label11->text(), QString("For Amortized Loans Only"));
        QCOMPARE(window.edtLoanAmt->text(), QString("100000.00"));
        QCOMPARE(window.edtIntRate->text(), QString("12.000"));
        QCOMPARE(window.edtMoPmt->text(), QString("1500"));
        QCOMPARE(window.edtTerm->text(), QString("36"));
        QCOMPARE(window.edtExCost->text(), QString("1000.00"));
        QCOMPARE(window.lblAPR->text(), QString());
        QCOMPARE(window.edtMoPmt->toolTip(), QString("Leave blank to calculate"));
        // Because the button is not autoDefault, Return typed in a box does not press it;
        // enterOnTheButtonCalculatesButNotInABox depends on this.
        QVERIFY(!window.btnCalc->autoDefault());
    });
}

// Focus starts in the loan amount box and Tab walks the five boxes in boxesOf order before
// reaching the button.
void TestAprCalc::tabRunsDownTheBoxesToTheButton()
{
    withWindow([&](TfrmAPRCalc &window) {
        QCOMPARE(QApplication::focusWidget(), window.edtLoanAmt);
        const QList<QWidget *> order = {window.edtIntRate, window.edtMoPmt, window.edtTerm, window.edtExCost,
                                        window.btnCalc};
        for (QWidget *next : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
    });
}

void TestAprCalc::calculates_data()
{
    QTest::addColumn<Boxes>("boxes");
    QTest::addColumn<Results>("results");

    // Amount financed is 100000 - 1000 = 99000. Finance charge is 133466.69 of payments less 99000
    // = 34466.69. The APR of 12.443% is the rate at which 2224.44 a month repays 99000 over 60
    // months.
    QTest::newRow("defaults with fees of 1000")
        << defaults << Results{"2224.44", "$99,000.00", "$34,466.69", "12.443%"};
    // With nothing deducted, amount financed equals the loan, so the APR comes out at the note
    // rate of 12.000% and the charge is 133466.69 - 100000 = 33466.69.
    QTest::newRow("no fees give the note rate") << Boxes{"100000.00", "12.000", "0.00", "60", "0"}
                                                << Results{"2224.44", "$100,000.00", "$33,466.69", "12.000%"};
    // The payment is 88.8488; 12 of them less 990 is 76.1855.
    QTest::newRow("1000 at 12 for 12 months with fees of 10")
        << Boxes{"1000.00", "12.000", "", "12", "10.00"} << Results{"88.85", "$990.00", "$76.19", "13.903%"};
    // With fees of 100000 nothing is left to finance, so amount and charge stay blank and the APR
    // label reads "Check Parameters". The payment is still computed.
    QTest::newRow("fees equal to the loan")
        << Boxes{"100000.00", "12.000", "", "60", "100000"} << Results{"2224.44", "", "", "Check Parameters"};
    QTest::newRow("fees above the loan") << Boxes{"100000.00", "12.000", "0", "60", "150000"}
                                         << Results{"2224.44", "", "", "Check Parameters"};
    // 133466.69 of payments less 101000 financed.
    QTest::newRow("negative fees run the search away") << Boxes{"100000.00", "12.000", "0.00", "60", "-1000"}
                                                       << Results{"2224.44", "$101,000.00", "$32,466.69", "0.000%"};
    // A payment of only blanks counts as empty, so it is computed as in the defaults row.
    QTest::newRow("payment of blanks only is computed") << Boxes{"100000.00", "12.000", "   ", "60", "1000.00"}
                                                        << Results{"2224.44", "$99,000.00", "$34,466.69", "12.443%"};
    // 60 * 2500 - 99000
    QTest::newRow("typed payment changes the charge, not the APR")
        << Boxes{"100000.00", "12.000", "2500", "60", "1000.00"}
        << Results{"2500", "$99,000.00", "$51,000.00", "12.443%"};
    // 60 × 1000 = 60000 is less than 99000 financed, so no charge is shown. The APR stays 12.443%
    // because, as in the row above, it rests on the note-rate payment and not on the typed one.
    QTest::newRow("payment too small for a finance charge")
        << Boxes{"100000.00", "12.000", "1000", "60", "1000.00"} << Results{"1000", "$99,000.00", "", "12.443%"};
    // An empty fee box acts like 0 and matches the no-fees row.
    QTest::newRow("empty fees count as none")
        << Boxes{"100000.00", "12.000", "0.00", "60", ""} << Results{"2224.44", "$100,000.00", "$33,466.69", "12.000%"};
}

// After a successful calculation no message is shown and focus stays on the button.
void TestAprCalc::calculates()
{
    QFETCH(Boxes, boxes);
    QFETCH(Results, results);

    withWindow([&](TfrmAPRCalc &window) {
        fillBoxes(window, boxes);
        pressCalculate(window);
        QCOMPARE(m_messages.all, QStringList());
        QCOMPARE(resultsOf(window), results);
        QCOMPARE(QApplication::focusWidget(), window.btnCalc);
    });
}

void TestAprCalc::defaultsCalculateInACommaRegion_data()
{
    // When true, the fee box is cleared before the calculation; the window then refills it with
    // "0".
    QTest::addColumn<bool>("emptyFees");
    QTest::addColumn<Boxes>("boxes");
    QTest::addColumn<Results>("results");

    // The worked examples of the defaults, with fees 1000.00 and with an
    // emptied fee box refilled with 0, which keeps the note rate.
    QTest::newRow("fee default 1000,00") << false << Boxes{"100000,00", "12,000", "2224,44", "60", "1000,00"}
                                         << Results{"2224,44", "$99.000,00", "$34.466,69", "12,443%"};
    QTest::newRow("emptied fees refilled with 0") << true << Boxes{"100000,00", "12,000", "2224,44", "60", "0"}
                                                  << Results{"2224,44", "$100.000,00", "$33.466,69", "12,000%"};
}

void TestAprCalc::defaultsCalculateInACommaRegion()
{
    QFETCH(bool, emptyFees);
    QFETCH(Boxes, boxes);
    QFETCH(Results, results);

    // Kept alive for the whole test, so the window parses and formats with a comma as decimal
    // separator. The results then show '.' between thousands, as in "$99.000,00".
    const RegionSeparators region(',');
    // Resets to default shared values, so the window opens on the defaults this test's expected
    // numbers are worked from.
    m_shared = SharedLoanValues();
    withWindow([&](TfrmAPRCalc &window) {
        if (emptyFees)
            window.edtExCost->clear();
        pressCalculate(window);
        QCOMPARE(m_messages.all, QStringList());
        for (size_t at = 0; at < boxes.size(); ++at)
            QCOMPARE(boxesOf(window)[at]->text(), boxes[at]);
        QCOMPARE(resultsOf(window), results);
    });
}

// Two ways to calculate are compared here. A mouse click on the already focused button reuses the
// unrounded payment, while entering the button again makes the input step re-read the rounded
// 2224.44 shown in the box.
void TestAprCalc::secondInputStepReadsTheShownPayment()
{
    withWindow([&](TfrmAPRCalc &window) {
        pressCalculate(window);
        // A press on the focused button keeps the full computed payment.
        QTest::mouseClick(window.btnCalc, Qt::LeftButton);
        QCOMPARE(window.lblFinCharge->text(), QString("$34,466.69"));
        // Entering the button again reads 2224.44 from the box: 60 * 2224.44 - 99000.
        pressCalculate(window);
        QCOMPARE(resultsOf(window), (Results{"2224.44", "$99,000.00", "$34,466.40", "12.443%"}));
        QCOMPARE(m_messages.all, QStringList());
    });
}

// The first calculation, triggered by tabbing into the button, stores the default values,
// including 99000 financed.
void TestAprCalc::failingBoxKeepsTheEarlierValues()
{
    withWindow([&](TfrmAPRCalc &window) {
        tabIntoCalculate(window);
        // The loan amount is stored, the rate fails; the amount financed
        // keeps 99000 from the first step.
        fillBoxes(window, {"50000", "twelve", "0.00", "60", "1000.00"});
        pressCalculate(window);
        QCOMPARE(m_messages.all, QStringList{"Please enter a valid number!"});
        QCOMPARE(QApplication::focusWidget(), window.edtLoanAmt);
        // Alt+A fires the button without running the input step again. It works from the stored
        // values: the 50000 amount stored before the rate failed, the rate of 12 kept from the
        // first step, and the 99000 amount financed.
        QTest::keyClick(window.edtLoanAmt, Qt::Key_A, Qt::AltModifier);
        // Half the default payment; 99000 financed on a 50000 loan climbs away.
        QCOMPARE(resultsOf(window), (Results{"1112.22", "$99,000.00", "", "0.000%"}));
    });
}

// Each row gives the boxes, the messages expected in order, and the boxesOf index that holds focus
// afterwards. Any unreadable number sends focus to the loan amount box, even when the bad text is
// in another box. A range failure sends focus to the last failing box, so with both rate and term
// at zero focus ends on the term.
void TestAprCalc::inputStepRefuses_data()
{
    QTest::addColumn<Boxes>("boxes");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<int>("focusBox");

    const QString badRate = "Interest rate cannot be equal or less than 0!";
    const QString badTerm = "Term cannot be equal or less than 0!";
    const QString badNumber = "Please enter a valid number!";
    QTest::newRow("rate 0") << Boxes{"100000", "0", "", "60", "1000"} << QStringList{badRate} << 1;
    // "0.0" is kept and refused, while the refill rows below show a bare "0" in the term being
    // replaced.
    QTest::newRow("term 0.0 is not replaced") << Boxes{"100000", "12", "", "0.0", "1000"} << QStringList{badTerm} << 3;
    QTest::newRow("term -5") << Boxes{"100000", "12", "", "-5", "1000"} << QStringList{badTerm} << 3;
    QTest::newRow("rate 0 and term 0.0 both, the rate first")
        << Boxes{"100000", "0", "", "0.0", "1000"} << QStringList{badRate, badTerm} << 3;
    // A comma is not accepted as part of a number in the default region, so "1,000" counts as no
    // number.
    QTest::newRow("thousands separator in the fees")
        << Boxes{"100000", "12", "", "60", "1,000"} << QStringList{badNumber} << 0;
    QTest::newRow("thousands separator in the loan amount")
        << Boxes{"1,000", "12", "", "60", "10"} << QStringList{badNumber} << 0;
    QTest::newRow("loan amount of blanks only") << Boxes{"   ", "12", "", "60", "10"} << QStringList{badNumber} << 0;
    QTest::newRow("bad number stops before the checks")
        << Boxes{"100000", "0", "x", "0.0", "10"} << QStringList{badNumber} << 0;
}

void TestAprCalc::inputStepRefuses()
{
    QFETCH(Boxes, boxes);
    QFETCH(QStringList, shown);
    QFETCH(int, focusBox);

    withWindow([&](TfrmAPRCalc &window) {
        fillBoxes(window, boxes);
        pressCalculate(window);
        QCOMPARE(m_messages.all, shown);
        QCOMPARE(QApplication::focusWidget(), boxesOf(window)[focusBox]);
        // On a refusal the payment box keeps what was typed and the other three results stay
        // blank.
        QCOMPARE(resultsOf(window), (Results{boxes[2], "", "", ""}));
    });
}

// Each row names a box by its boxesOf index, the text put in it, and what the box holds once
// refilledText has run. An empty payment stays empty, empty fees become "0", and "00" in the term
// survives, while empty, "0" and unreadable terms are replaced.
void TestAprCalc::inputStepRefills_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("after");

    QTest::newRow("empty loan amount") << 0 << ""
                                       << "90000";
    QTest::newRow("empty rate") << 1 << ""
                                << "7.5";
    QTest::newRow("empty payment stays empty") << 2 << ""
                                               << "";
    QTest::newRow("empty term") << 3 << ""
                                << "48";
    QTest::newRow("term 0") << 3 << "0"
                            << "48";
    QTest::newRow("term infinite number") << 3 << "infinite number"
                                          << "48";
    QTest::newRow("term 00 stays") << 3 << "00"
                                   << "00";
    QTest::newRow("empty fees become 0") << 4 << ""
                                         << "0";
}

void TestAprCalc::inputStepRefills()
{
    QFETCH(int, box);
    QFETCH(QString, text);

    // QTEST compares against the current row's "after" column.
    withWindow([&](TfrmAPRCalc &window) { QTEST(refilledText(window, m_shared, box, text), "after"); });
}

// On a fresh window the accelerator skips the input step, so nothing has been stored yet. The
// calculation fails with the floating point message, and the payment box shows 0.00.
void TestAprCalc::acceleratorOnAFreshWindowComputesNothing()
{
    withWindow([&](TfrmAPRCalc &window) {
        window.edtLoanAmt->setFocus();
        QTest::keyClick(window.edtLoanAmt, Qt::Key_A, Qt::AltModifier);
        QCOMPARE(m_messages.all, QStringList{"Invalid floating point operation."});
        QCOMPARE(QApplication::focusWidget(), window.edtLoanAmt);
        QCOMPARE(resultsOf(window), (Results{"0.00", "", "", ""}));
    });
}

// Return in the fee box does nothing because the button is not autoDefault. Once Tab has moved
// focus to the button, Return calculates the defaults.
void TestAprCalc::enterOnTheButtonCalculatesButNotInABox()
{
    withWindow([&](TfrmAPRCalc &window) {
        window.edtExCost->setFocus();
        QTest::keyClick(window.edtExCost, Qt::Key_Return);
        QCOMPARE(resultsOf(window), (Results{"0.00", "", "", ""}));
        QTest::keyClick(window.edtExCost, Qt::Key_Tab);
        QTest::keyClick(window.btnCalc, Qt::Key_Return);
        QCOMPARE(resultsOf(window), (Results{"2224.44", "$99,000.00", "$34,466.69", "12.443%"}));
        QCOMPARE(m_messages.all, QStringList());
    });
}

void TestAprCalc::hugeLoanEnds()
{
    withWindow([&](TfrmAPRCalc &window) {
        // The search gives up; the amount financed is then too large to show.
        fillBoxes(window, {"1e15", "12", "", "60", "1000"});
        pressCalculate(window);
        QCOMPARE(m_messages.all, QStringList{"Invalid floating point operation."});
        // The APR label stays empty because the calculation stops before writing results.
        QCOMPARE(window.lblAPR->text(), QString());
    });
}

void TestAprCalc::closeHandsTheBoxesOn_data()
{
    QTest::addColumn<Boxes>("boxes");
    QTest::addColumn<QString>("lastTerm");

    QTest::newRow("59.5 months become 60") << Boxes{"5000", "8", "100", "59.5", "10"} << "60";
    QTest::newRow("60.5 months tie to even 60") << Boxes{"5000", "8", "100", "60.5", "10"} << "60";
    QTest::newRow("61.5 months tie to even 62") << Boxes{"5000", "8", "100", "61.5", "10"} << "62";
    QTest::newRow("term 0 leaves the shared term") << Boxes{"5000", "8", "100", "0", "10"} << "36";
    QTest::newRow("negative term leaves the shared term") << Boxes{"5000", "8", "100", "-5", "10"} << "36";
    QTest::newRow("empty payment is handed on empty") << Boxes{"5000", "x", "", "12", "10"} << "12";
}

void TestAprCalc::closeHandsTheBoxesOn()
{
    QFETCH(Boxes, boxes);
    QFETCH(QString, lastTerm);

    // Preset so that the rows that leave the shared term alone can be told apart from the window's
    // default. LastBalloon has no box in this window and must come back unchanged.
    m_shared.LastTerm = "36";
    m_shared.LastBalloon = "77";
    withWindow([&](TfrmAPRCalc &window) { fillBoxes(window, boxes); });
    // Closing with these texts shows no message, even with a rate of "x".
    QCOMPARE(m_messages.all, QStringList());
    QCOMPARE(m_shared.LastLoanAmt, boxes[0]);
    QCOMPARE(m_shared.LastRate, boxes[1]);
    QCOMPARE(m_shared.LastPayment, boxes[2]);
    QCOMPARE(m_shared.LastTerm, lastTerm);
    QCOMPARE(m_shared.LastBalloon, QString("77"));
}

// Letters in the term make the close fail and the window stay open, with an error recorded. The
// amount and payment are already written back at that point, while the term keeps its default of
// 60. A close after a valid term of 12 succeeds and hands 12 on.
void TestAprCalc::closeWithLettersInTheTermStaysOpen()
{
    withWindow([&](TfrmAPRCalc &window) {
        fillBoxes(window, {"5000", "8", "100", "abc", "10"});
        window.close();
        QVERIFY(window.isVisible());
        QCOMPARE(m_messages.errors, QStringList{"'abc' is not a valid floating point value."});
        QCOMPARE(m_shared.LastLoanAmt, QString("5000"));
        QCOMPARE(m_shared.LastPayment, QString("100"));
        QCOMPARE(m_shared.LastTerm, QString("60"));
        window.edtTerm->setText("12");
        window.close();
        QVERIFY(!window.isVisible());
    });
    QCOMPARE(m_shared.LastTerm, QString("12"));
}

// Each row gives the input boxes and a disclosed APR typed into the check panel, then the expected
// APR label, whether lblNoRate is visible, the actuarial line, the joined verdict and whether the
// verdict is red. When a disclosed APR is given it is judged; otherwise the searched APR label is.
// The actuarial APR is shown to four decimals and the difference to three.
void TestAprCalc::actuarialCheck_data()
{
    QTest::addColumn<Boxes>("boxes");
    QTest::addColumn<QString>("disclosed");
    QTest::addColumn<QString>("apr");
    QTest::addColumn<bool>("noRate");
    QTest::addColumn<QString>("actuarial");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<bool>("red");

    // Actuarial APRs from a bisection in 60-digit decimal arithmetic
    // (python3, decimal): 2224.44 for 60 months on 99,000.00 is 12.443263.
    // 12.443 - 12.443263 = -0.000263.
    QTest::newRow("defaults") << defaults << ""
                              << "12.443%" << false << "Actuarial APR: 12.4433%"
                              << "APR vs. actuarial: Within tolerance (0.000)" << false;
    // 88.85 for 12 months on 990.00 is 13.915736; 13.903 - 13.915736 = -0.012736.
    const Boxes thousandForAYear = {"1000.00", "12.000", "", "12", "10.00"};
    QTest::newRow("1000 for a year, searched APR within")
        << thousandForAYear << ""
        << "13.903%" << false << "Actuarial APR: 13.9157%"
        << "APR vs. actuarial: Within tolerance (0.013 below)" << false;
    // 14.000 - 13.915736 = 0.084264.
    QTest::newRow("disclosed 14.000 within") << thousandForAYear << "14.000"
                                             << "13.903%" << false << "Actuarial APR: 13.9157%"
                                             << "Disclosed APR vs. actuarial: Within tolerance (0.084 above)" << false;
    // 14.100 - 13.915736 = 0.184264.
    QTest::newRow("disclosed 14.100 overstated") << thousandForAYear << "14.100"
                                                 << "13.903%" << false << "Actuarial APR: 13.9157%"
                                                 << "Disclosed APR vs. actuarial: Overstated by 0.184" << true;
    // 13.700 - 13.915736 = -0.215736.
    QTest::newRow("disclosed 13.700 understated") << thousandForAYear << " 13.700 "
                                                  << "13.903%" << false << "Actuarial APR: 13.9157%"
                                                  << "Disclosed APR vs. actuarial: Understated by 0.216" << true;
    // "14%" is not read as a number; the verdict says so in red.
    QTest::newRow("disclosed text that is no number") << thousandForAYear << "14%"
                                                      << "13.903%" << false << "Actuarial APR: 13.9157%"
                                                      << "Disclosed APR vs. actuarial: Not a number" << true;
    // 2224.44 for 60 months on 101,000.00 is 11.562821; the search found nothing
    // to judge.
    QTest::newRow("negative fees: no searched rate") << Boxes{"100000.00", "12.000", "0.00", "60", "-1000"} << ""
                                                     << "0.000%" << true << "Actuarial APR: 11.5628%"
                                                     << "" << false;
    // 11.5 - 11.562821 = -0.062821.
    QTest::newRow("negative fees: disclosed 11.5 within")
        << Boxes{"100000.00", "12.000", "0.00", "60", "-1000"} << "11.5"
        << "0.000%" << true << "Actuarial APR: 11.5628%"
        << "Disclosed APR vs. actuarial: Within tolerance (0.063 below)" << false;
    // 20020002916411.60 for 60 months on 899,999,999,999,000 is 12.000000000049.
    QTest::newRow("9e14 with fees 1000: no searched rate") << Boxes{"900000000000000", "12", "", "60", "1000"} << ""
                                                           << "0.000%" << true << "Actuarial APR: 12.0000%"
                                                           << "" << false;
    // A typed 2000 for 60 months on 99,000.00 is 7.844424; the search keeps
    // the note-rate payment: 12.443 - 7.844424 = 4.598576.
    QTest::newRow("typed payment changes the actuarial APR only")
        << Boxes{"100000.00", "12.000", "2000", "60", "1000.00"} << ""
        << "12.443%" << false << "Actuarial APR: 7.8444%"
        << "APR vs. actuarial: Overstated by 4.599" << true;
    // 60 payments of 1000 are less than 99,000.00 even without interest.
    QTest::newRow("payment that never repays has no actuarial APR")
        << Boxes{"100000.00", "12.000", "1000", "60", "1000.00"} << "12"
        << "12.443%" << false << "Actuarial APR: \u2014"
        << "" << false;
    // When the parameters are refused there is no actuarial APR, only a dash, and no verdict.
    QTest::newRow("check parameters has no actuarial APR") << Boxes{"100000.00", "12.000", "", "60", "100000"} << ""
                                                           << "Check Parameters" << false << "Actuarial APR: \u2014"
                                                           << "" << false;
}

// Columns not fetched are read by QTEST against the current row. Prefix and verdict are joined
// with a space and trimmed, so an empty verdict compares as "". Redness is read from the verdict
// label's WindowText palette colour.
void TestAprCalc::actuarialCheck()
{
    QFETCH(Boxes, boxes);
    QFETCH(QString, disclosed);
    QFETCH(bool, red);

    withWindow([&](TfrmAPRCalc &window) {
        fillBoxes(window, boxes);
        window.pnlCheck->edtDisclosedAPR->setText(disclosed);
        pressCalculate(window);
        QCOMPARE(m_messages.all, QStringList());
        QTEST(window.lblAPR->text(), "apr");
        QTEST(window.lblNoRate->isVisibleTo(&window), "noRate");
        QTEST(window.pnlCheck->lblActuarialAPR->text(), "actuarial");
        QTEST(QString(window.pnlCheck->lblVerdictOf->text() + ' ' + window.pnlCheck->lblVerdict->text()).trimmed(),
              "verdict");
        QCOMPARE(window.pnlCheck->lblVerdict->palette().color(QPalette::WindowText) == QColor(Qt::red), red);
    });
}

// Typing a disclosed APR before any calculation leaves the actuarial line and the verdict empty,
// and lblNoRate hidden.
void TestAprCalc::checkIsEmptyUntilACalculation()
{
    withWindow([&](TfrmAPRCalc &window) {
        QCOMPARE(window.pnlCheck->edtDisclosedAPR->text(), QString());
        window.pnlCheck->edtDisclosedAPR->setText("12.5");
        QCOMPARE(window.pnlCheck->lblActuarialAPR->text(), QString());
        QCOMPARE(window.pnlCheck->lblVerdict->text(), QString());
        QCOMPARE(window.pnlCheck->lblVerdictOf->text(), QString());
        QVERIFY(window.lblNoRate->isHidden());
    });
}

// The verdict follows the disclosed box as it is typed in, without another calculation. Clearing
// the box goes back to judging the searched 13.903% against the same 13.9157 actuarial APR.
void TestAprCalc::verdictFollowsTheDisclosedBox()
{
    withWindow([&](TfrmAPRCalc &window) {
        fillBoxes(window, {"1000.00", "12.000", "", "12", "10.00"});
        pressCalculate(window);
        QLineEdit *box = window.pnlCheck->edtDisclosedAPR;
        box->setFocus();
        QTest::keyClicks(box, "14.1");
        QCOMPARE(window.pnlCheck->lblVerdictOf->text(), QString("Disclosed APR vs. actuarial:"));
        QCOMPARE(window.pnlCheck->lblVerdict->text(), QString("Overstated by 0.184"));
        box->clear();
        QCOMPARE(window.pnlCheck->lblVerdictOf->text(), QString("APR vs. actuarial:"));
        QCOMPARE(window.pnlCheck->lblVerdict->text(), QString("Within tolerance (0.013 below)"));
        QCOMPARE(window.lblAPR->text(), QString("13.903%"));
        QCOMPARE(m_messages.all, QStringList());
    });
}

// The default calculation fills the check first. The failing one then leaves both the APR label
// and the actuarial line from that first result.
void TestAprCalc::failedCalculationLeavesTheCheck()
{
    withWindow([&](TfrmAPRCalc &window) {
        pressCalculate(window);
        // The search gives up on 10^15 and the amount financed is too large
        // to show: the calculation stops before any result is written.
        fillBoxes(window, {"1e15", "12", "", "60", "1000"});
        pressCalculate(window);
        QCOMPARE(m_messages.all, QStringList{"Invalid floating point operation."});
        QCOMPARE(window.lblAPR->text(), QString("12.443%"));
        QCOMPARE(window.pnlCheck->lblActuarialAPR->text(), QString("Actuarial APR: 12.4433%"));
    });
}

// Tab from the calculate button moves into the disclosed APR box. Label13's buddy is that box, so
// the label's shortcut focuses it.
void TestAprCalc::disclosedBoxComesAfterTheButton()
{
    withWindow([&](TfrmAPRCalc &window) {
        window.btnCalc->setFocus();
        QTest::keyClick(window.btnCalc, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window.pnlCheck->edtDisclosedAPR);
        QCOMPARE(window.pnlCheck->Label13->buddy(), window.pnlCheck->edtDisclosedAPR);
    });
}

// QTEST_MAIN creates the QApplication and runs every private slot. The moc include is needed for
// the Q_OBJECT class declared in this file.
QTEST_MAIN(TestAprCalc)
#include "aprcalc_test.moc"
