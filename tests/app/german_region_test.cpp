#include "app/capsulebutton.h"
#include "app/mainform.h"
#include "app/startup.h"

#include "amortization/amortbuiltin.h"
#include "amortization/reportpreview.h"
#include "calculators/aprcalc.h"
#include "calculators/dbd.h"
#include "calculators/pmtcalc.h"
#include "calcutils/dates.h"
#include "calcutils/numbertext.h"
#include "datastore/data.h"
#include "scoring/pref.h"
#include "scoring/should_i.h"
#include "ui/calcbutton.h"

#include "tests/support/dbfreadrecords.h"
#include "tests/support/filebytes.h"
#include "tests/support/modalwindow.h"
#include "tests/support/pdftools.h"
#include "tests/support/toolwindowtest.h"
#include "tests/support/typing.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include <clocale>
#include <cstdio>
#include <functional>
#include <memory>
#include <unistd.h>

namespace {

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

// The region the child process runs under: "." and ",".
const QString kOtherRegion = QStringLiteral("C.UTF-8");

// The preference boxes, in the order the child process prints them.
const QStringList kPrefBoxes{"DBEditAMT", "DBEditRATE", "DBEditTERM", "DBEditFEE"};

// Opens the scoring window, then the preference window from its button,
// and runs body on the preference window.
void inPreferences(SharedLoanValues &shared, Messages &messages, TData &data,
                   const std::function<void(TfrmPref &)> &body)
{
    whenModal<TfrmShould_I>([&](TfrmShould_I &scoring) {
        whenModal<TfrmPref>(body);
        scoring.findChild<QPushButton *>(QStringLiteral("BitBtnPrefs"))->click();
    });
    openModal<TfrmShould_I>(nullptr, shared, messages, data);
}

QStringList boxTexts(TfrmPref &prefs)
{
    QStringList texts;
    for (const QString &name : kPrefBoxes)
        texts << prefs.findChild<QLineEdit *>(name)->text();
    return texts;
}

// Types the rate and the fee into the preference window and leaves it by
// Continue, which saves them.
void savePreferences(TfrmPref &prefs, const QString &rate, const QString &fee)
{
    typeInto(prefs.findChild<QLineEdit *>(QStringLiteral("DBEditRATE")), rate);
    typeInto(prefs.findChild<QLineEdit *>(QStringLiteral("DBEditFEE")), fee);
    prefs.findChild<QPushButton *>(QStringLiteral("Button1"))->click();
}

// Runs in a child process of the test, under the other region, in the
// working directory given: prints what the preference boxes show, one line
// each, then saves the rate and the fee when they are given. No test runs
// in this process, so nothing here may verify.
int otherRegionRun(int argc, char **argv)
{
    if (chdir(argv[2]) != 0)
        return 4;
    QApplication app(argc, argv);
    prepareApplication();
    TData data;
    SharedLoanValues shared;
    RecordedMessages messages;
    inPreferences(shared, messages, data, [&](TfrmPref &prefs) {
        for (const QString &text : boxTexts(prefs))
            std::printf("%s\n", qPrintable(text));
        if (argc == 5)
            savePreferences(prefs, QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]));
    });
    for (const QString &text : messages.all)
        std::printf("message: %s\n", qPrintable(text));
    return 0;
}

}  // namespace

// The program as a German user starts it: CTest runs this with
// LC_ALL=de_DE.UTF-8, start-up takes the separators from the system locale
// as the program does, and each loan tool works from its untouched defaults.
// Typed numbers and the report follow the region ("," before the decimals,
// "." grouping thousands); the table files keep "." whatever the region, so
// that a file written under one region reads back under another.
class TestGermanRegion : public ToolWindowTest
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void separatorsComeFromTheRegion();
    void paymentOfTheDefaults();
    void aprOfTheDefaults();
    void scheduleOfTheDefaults();
    void scoreOfTheDefaults();
    void datePickersShowFourDigitYears();
    void typedNumbersReadAndShowCommas();
    void scheduleTableKeepsPointsAndReportShowsCommas();
    void preferencesSavedUnderOneRegionReadUnderTheOther();

private:
    // What the preference boxes show to a copy of the program running under
    // the other region; it saves the rate and the fee when they are given.
    QStringList underOtherRegion(const QStringList &rateAndFee = {});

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
}

void TestGermanRegion::init()
{
    ToolWindowTest::init();
    m_form = std::make_unique<TMainForm>(m_messages);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

void TestGermanRegion::cleanup()
{
    // The tools go first: their boxes reach into the main window's data.
    QTRY_COMPARE(QApplication::topLevelWidgets(), QWidgetList{m_form.get()});
    m_form.reset();
    ToolWindowTest::cleanup();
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

QStringList TestGermanRegion::underOtherRegion(const QStringList &rateAndFee)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LANG"), kOtherRegion);
    environment.insert(QStringLiteral("LC_ALL"), kOtherRegion);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                QStringList{QStringLiteral("--other-region-run"), QDir::currentPath()} + rateAndFee);
    if (!child.waitForFinished(20000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return {QStringLiteral("the child failed: ") + QString::fromLocal8Bit(child.readAllStandardError())};
    return QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void TestGermanRegion::typedNumbersReadAndShowCommas()
{
    withModalWindow<TfrmPmtCalc>(
        [](TfrmPmtCalc &window) {
            QCOMPARE(window.rgCalcOptItems.checkedId(), int(TfrmPmtCalc::AmortizedPayment));
            typeInto(window.edtLoanAmt, QStringLiteral("100000,00"));
            typeInto(window.edtIntRate, QStringLiteral("12,000"));
            typeInto(window.edtTerm, QStringLiteral("60"));
            typeInto(window.edtMoPmt, QStringLiteral("0"));
            typeInto(window.edtBallAmt, QStringLiteral("0"));
            window.edtLoanAmt->setFocus();
            QTest::mouseClick(window.btnCalc, Qt::LeftButton);
            // The worked example: 100,000.00 at 12 % over 60 months pays
            // 2,224.44 a month.
            QCOMPARE(window.edtMoPmt->text(), QStringLiteral("2224,44"));
        },
        m_shared, m_messages);
    QCOMPARE(m_messages.all, QStringList());
}

void TestGermanRegion::scheduleTableKeepsPointsAndReportShowsCommas()
{
    const QString path = QDir::current().filePath(QStringLiteral("schedule.pdf"));
    bool saved = false;
    withModalWindow<TfrmAmortBuiltIn>(
        [&](TfrmAmortBuiltIn &window) {
            typeInto(window.edtLoanAmt, QStringLiteral("100000,00"));
            typeInto(window.edtRate, QStringLiteral("12,000"));
            typeInto(window.edtTerm, QStringLiteral("60"));
            typeInto(window.edtPmt, QStringLiteral("0,00"));
            typeInto(window.edtMo2Prn, QStringLiteral("60"));
            window.edt1stPmt->setDate(QDate(2024, 1, 15));
            whenModal<ReportPreview>([&](ReportPreview &preview) { saved = preview.saveReport(path); });
            window.BitBtnOK->click();
        },
        m_shared, m_messages, *m_data);
    QVERIFY(saved);
    QCOMPARE(m_messages.all, QStringList());

    // The first row of the worked example as the file holds it: the deleted
    // flag, the year, the date, then five numbers of width 12 with two
    // decimals after a ".".
    QCOMPARE(fileBytes(QStringLiteral("TEMPAMORT.DBF")).mid(257, 73), QByteArray(" 2024"
                                                                                 "20240115"
                                                                                 "        1.00"
                                                                                 "     2224.44"
                                                                                 "     1000.00"
                                                                                 "     1224.44"
                                                                                 "    98775.56"));
    const QList<QMap<QString, QString>> rows = dbfreadRecords(readWithDbfread("TEMPAMORT.DBF"));
    QCOMPARE(rows.size(), 60);
    QCOMPARE(rows.first().value("N_FLD2"), QStringLiteral("2224.44"));
    QCOMPARE(rows.last().value("N_FLD5"), QStringLiteral("0.43"));

    // The report: the figures of the worked example with "." grouping the
    // thousands and "," before the cents; the dates keep the program's own
    // format.
    const QList<QStringList> pages = pdfPages(path);
    QCOMPARE(pages.size(), 2);
    const QString today = QString::fromStdString(DateToStr(Today()));
    QCOMPARE(pages[0].value(0), QStringLiteral("%1 Amortization Schedule 1").arg(today));
    QCOMPARE(pages[0].value(1), QStringLiteral("Loan Amount: $100.000,00 Rate: 12,000% Term: 60 months "
                                               "Amortized Payment: $2.224,44"));
    QCOMPARE(pages[0].value(3), QStringLiteral("1 01/15/2024 2.224,44 1.000,00 1.224,44 98.775,56"));
    QVERIFY(pages[0].contains(QStringLiteral("Year End Total: 2024 26.693,28 11.164,32 15.528,96 84.471,04")));
    QCOMPARE(pages[1].constLast(), QStringLiteral("Grand Total: 133.466,40 33.466,83 99.999,57 0,43"));
    // Every number with a separator, on every line, is written the same way.
    const QRegularExpression separated(QStringLiteral("^[$]?[0-9.,]*[.,][0-9.,]*%?$"));
    const QRegularExpression german(QStringLiteral("^[$]?[0-9]{1,3}([.][0-9]{3})*,[0-9]{2,3}%?$"));
    for (const QStringList &page : pages) {
        for (const QString &line : page) {
            for (const QString &word : line.split(QLatin1Char(' '))) {
                if (separated.match(word).hasMatch())
                    QVERIFY2(german.match(word).hasMatch(), qPrintable(line));
            }
        }
    }
}

void TestGermanRegion::preferencesSavedUnderOneRegionReadUnderTheOther()
{
    // A new preference file is seeded from the shared values as a window
    // under this region has left them.
    m_shared.LastLoanAmt = QStringLiteral("250000,00");
    m_shared.LastRate = QStringLiteral("7,5");
    m_shared.LastTerm = QStringLiteral("360");
    inPreferences(m_shared, m_messages, *m_data, [](TfrmPref &prefs) {
        QCOMPARE(boxTexts(prefs), (QStringList{"250000", "7,500", "360", "1,000"}));
        savePreferences(prefs, QStringLiteral("7,125"), QStringLiteral("1,5"));
    });
    QCOMPARE(m_messages.all, QStringList());

    // The whole record: deleted flag, date of the seeding, the amount, the
    // debt to income, the fee with two decimals, the loan to value, the rate
    // with three, the score, the term, the ten weights and the result.
    const QString seeded = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
    QCOMPARE(fileBytes(QStringLiteral("ZIVORODI.DBF")).mid(641, 63), QByteArray(" ") + seeded.toLatin1()
                                                                         + QByteArray("        250000"
                                                                                      " 30"
                                                                                      " 1.50"
                                                                                      " 70"
                                                                                      "  7.125"
                                                                                      "600"
                                                                                      "360"
                                                                                      "2222222222"
                                                                                      " 0.0"));
    const QList<QMap<QString, QString>> records = dbfreadRecords(readWithDbfread("ZIVORODI.DBF"));
    QCOMPARE(records.size(), 1);
    QCOMPARE(records[0].value("AVG_RATE"), QStringLiteral("7.125"));
    QCOMPARE(records[0].value("AVG_FEE"), QStringLiteral("1.5"));

    // Read back under "." as the decimal separator, then saved there.
    QCOMPARE(underOtherRegion(), (QStringList{"250000", "7.125", "360", "1.500"}));
    QCOMPARE(underOtherRegion({QStringLiteral("8.25"), QStringLiteral("0.75")}),
             (QStringList{"250000", "7.125", "360", "1.500"}));

    // And read back here.
    QStringList shown;
    inPreferences(m_shared, m_messages, *m_data, [&](TfrmPref &prefs) { shown = boxTexts(prefs); });
    QCOMPARE(shown, (QStringList{"250000", "8,250", "360", "0,750"}));
    QCOMPARE(m_messages.all, QStringList());
}

int main(int argc, char **argv)
{
    if ((argc == 3 || argc == 5) && qstrcmp(argv[1], "--other-region-run") == 0)
        return otherRegionRun(argc, argv);
    QApplication app(argc, argv);
    TestGermanRegion test;
    return QTest::qExec(&test, argc, argv);
}

#include "german_region_test.moc"
