#include "app/capsulebutton.h"
#include "app/mainform.h"
#include "app/startup.h"

#include "amortization/amortbuiltin.h"
#include "amortization/reportpreview.h"
#include "calculators/aprcalc.h"
#include "calculators/dbd.h"
#include "calculators/pmtcalc.h"
#include "calcutils/numbertext.h"
#include "scoring/should_i.h"
#include "ui/calcbutton.h"

#include "tests/support/modalwindow.h"
#include "tests/support/recordedmessages.h"
#include "tests/support/workdir.h"

#include <QApplication>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <clocale>
#include <functional>
#include <memory>

namespace {

QByteArray fileBytes(const QString &name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Presses a menu button and runs body on the tool window it opens, then
// closes the window; the modal showing returns once it has.
template<typename Window>
void inTool(CapsuleButton *button, const std::function<void(Window &)> &body)
{
    bool ran = false;
    whenModal<Window>([&](Window &window) {
        body(window);
        ran = true;
    });
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(ran);
}

// A press on Calculate while a box has the focus: the input step, then the
// calculation.
void pressCalculate(QLineEdit *box, QPushButton *button)
{
    box->setFocus();
    QTest::mouseClick(button, Qt::LeftButton);
}

}  // namespace

// The program as a German user starts it: CTest runs this with
// LC_ALL=de_DE.UTF-8, start-up takes the separators from the system locale
// as the program does, and each loan tool works from its untouched defaults.
class TestGermanRegion : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void separatorsComeFromTheRegion();
    void paymentOfTheDefaults();
    void aprOfTheDefaults();
    void scheduleOfTheDefaults();
    void scoreOfTheDefaults();
    void datePickersShowFourDigitYears();

private:
    std::unique_ptr<TemporaryWorkDir> m_dir;
    RecordedMessages m_messages;
    std::unique_ptr<TMainForm> m_form;
};

void TestGermanRegion::initTestCase()
{
    // The application object has already asked the C library for the
    // region of the environment; it falls back to "C" when none is there.
    if (QByteArray(std::setlocale(LC_ALL, nullptr)) != "de_DE.UTF-8")
        QSKIP(
            "the de_DE.UTF-8 locale is not available here (generate it with locale-gen and run under "
            "LC_ALL=de_DE.UTF-8); the German region test did not run");
    prepareApplication();
    m_dir = std::make_unique<TemporaryWorkDir>();
    m_form = std::make_unique<TMainForm>(m_messages);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

void TestGermanRegion::init()
{
    m_messages.clear();
}

void TestGermanRegion::cleanupTestCase()
{
    m_form.reset();
    m_dir.reset();
}

void TestGermanRegion::separatorsComeFromTheRegion()
{
    QCOMPARE(numberSeparators().decimal, ',');
    QCOMPARE(numberSeparators().thousands, '.');
    const SharedLoanValues &shared = m_form->sharedValues();
    QCOMPARE(shared.LastLoanAmt, QStringLiteral("100000,00"));
    QCOMPARE(shared.LastRate, QStringLiteral("12,000"));
    QCOMPARE(shared.LastTerm, QStringLiteral("60"));
    QCOMPARE(shared.LastPayment, QStringLiteral("0,00"));
    QCOMPARE(shared.LastBalloon, QStringLiteral("0,00"));
}

void TestGermanRegion::paymentOfTheDefaults()
{
    QString payment;
    inTool<TfrmPmtCalc>(m_form->fcButtonGroupHousCalc, [&](TfrmPmtCalc &window) {
        pressCalculate(window.edtLoanAmt, window.btnCalc);
        payment = window.edtMoPmt->text();
    });
    QCOMPARE(m_messages.all, QStringList());
    QCOMPARE(payment, QStringLiteral("2224,44"));
}

void TestGermanRegion::aprOfTheDefaults()
{
    QStringList results;
    inTool<TfrmAPRCalc>(m_form->fcButtonGroupAprCalc, [&](TfrmAPRCalc &window) {
        // The payment calculator handed its payment on; blank it again.
        window.edtMoPmt->setText(QStringLiteral("0,00"));
        pressCalculate(window.edtLoanAmt, window.btnCalc);
        results = QStringList{window.edtExCost->text(), window.lblAdjPV->text(), window.lblFinCharge->text(),
                              window.lblAPR->text()};
    });
    QCOMPARE(m_messages.all, QStringList());
    QCOMPARE(results, (QStringList{"1000,00", "$99.000,00", "$34.466,69", "12,443%"}));
}

void TestGermanRegion::scheduleOfTheDefaults()
{
    bool previewed = false;
    inTool<TfrmAmortBuiltIn>(m_form->fcButtonGroupAmortSche, [&](TfrmAmortBuiltIn &window) {
        // No fixed payment, as on a fresh start.
        window.edtPmt->setText(QStringLiteral("0,00"));
        window.edt1stPmt->setDate(QDate(2024, 1, 15));
        whenModal<ReportPreview>([&](ReportPreview &preview) {
            previewed = true;
            preview.reject();
        });
        window.BitBtnOK->click();
    });
    QCOMPARE(m_messages.all, QStringList());
    QVERIFY(previewed);
    // The worked schedule's payment, in the file's own writing.
    const QByteArray table = fileBytes(QStringLiteral("TEMPAMORT.DBF"));
    QVERIFY(table.contains("2224.44"));
    QVERIFY(!table.contains(','));
}

void TestGermanRegion::scoreOfTheDefaults()
{
    QString fees;
    QString score;
    inTool<TfrmShould_I>(m_form->fcButtonGroupShould_I, [&](TfrmShould_I &window) {
        fees = window.findChild<QLineEdit *>(QStringLiteral("edtFees"))->text();
        QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("CalcBtn")), Qt::LeftButton);
        score = window.findChild<QLabel *>(QStringLiteral("fcLabelScore"))->text();
    });
    QCOMPARE(m_messages.all, QStringList());
    QCOMPARE(fees, QStringLiteral("1,000"));
    QCOMPARE(score, QStringLiteral("50"));
    // Seeded from the shared values: AVG_RATE is N(7,3), AVG_FEE N(5,2).
    const QByteArray preferences = fileBytes(QStringLiteral("ZIVORODI.DBF"));
    QVERIFY(preferences.contains(" 12.000"));
    QVERIFY(preferences.contains(" 1.00"));
    QVERIFY(!preferences.contains(','));
}

void TestGermanRegion::datePickersShowFourDigitYears()
{
    // The region writes dd.MM.yy; the pickers give the year all four digits.
    const QDate date(2026, 12, 11);
    QStringList shown;
    inTool<TfrmDBD>(m_form->fcButtonGroupdbd, [&](TfrmDBD &window) {
        for (DatePicker *picker : {window.dStart, window.dEnd}) {
            picker->setDate(date);
            shown << picker->text();
        }
    });
    inTool<TfrmAmortBuiltIn>(m_form->fcButtonGroupAmortSche, [&](TfrmAmortBuiltIn &window) {
        window.edt1stPmt->setDate(date);
        shown << window.edt1stPmt->text();
    });
    QCOMPARE(m_messages.all, QStringList());
    QCOMPARE(shown, QStringList(3, QStringLiteral("11.12.2026")));
}

QTEST_MAIN(TestGermanRegion)
#include "german_region_test.moc"
