// The date pickers of the days-between-dates and the schedule windows: the
// year in four digits in every region, the program's whole date range, and
// a typed date outside it refused with a message.
#include "amortization/amortbuiltin.h"
#include "amortization/reportpreview.h"
#include "calculators/dbd.h"
#include "datastore/data.h"
#include "tests/support/modalwindow.h"
#include "tests/support/recordedmessages.h"
#include "tests/support/workdir.h"
#include "ui/sharedvalues.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Puts year into the picker's year field the way a user types it.
void typeYear(DatePicker *picker, const QString &year)
{
    // The picker takes the focus first, so a later Tab or Enter acts on it as it would for a user.
    picker->setFocus();
    // Only the year section is replaced, so day and month stay: 15 January 2024 with "1700" typed
    // becomes 15 January 1700, as yearsBefore1752AreKept expects.
    picker->setSelectedSection(QDateTimeEdit::YearSection);
    QTest::keyClicks(picker, year);
}

// Types the year 0050 into a picker that holds 15 January 2024, runs leave,
// and waits for the one message that refuses it.
void typeYearOutsideTheRange(DatePicker *picker, const std::function<void()> &leave, const RecordedMessages &messages)
{
    // A known valid date, so the test can check that the refusal puts this date back.
    picker->setDate(QDate(2024, 1, 15));
    typeYear(picker, QStringLiteral("0050"));
    // Year 50 lies before the minimum of 1/1/0100 checked in wholeDateRangeIsCounted, so the text
    // is not acceptable before the picker is left.
    QVERIFY(!picker->hasAcceptableInput());
    leave();
    // QTRY retries while events are processed, since the refusal may come after leave returns; it
    // passes only when exactly one message has been recorded.
    QTRY_COMPARE(messages.all.size(), 1);
}

using Leave = std::function<void(TfrmDBD &)>;

}  // namespace

// Registering Leave lets it be a data column in typedYearOutsideTheRangeIsRefused_data and be read
// back with QFETCH.
Q_DECLARE_METATYPE(Leave)

class TestDatePickers : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void fourDigitYearsInEveryRegion_data();
    void fourDigitYearsInEveryRegion();
    void wholeDateRangeIsCounted();
    void yearsBefore1752AreKept();
    void typedYearOutsideTheRangeIsRefused_data();
    void typedYearOutsideTheRangeIsRefused();
    void scheduleRefusesATypedYearOutsideTheRange();

private:
    std::unique_ptr<TemporaryWorkDir> m_dir;
    // Shared by every test and passed to each window, so each test starts by clearing it in init.
    RecordedMessages m_messages;
};

void TestDatePickers::init()
{
    m_dir = std::make_unique<TemporaryWorkDir>();
    m_messages.clear();
    // The region the messages below are written in.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestDatePickers::cleanup()
{
    // Waits for every window of the test to be gone, since closing may finish later, so no window
    // outlives the locale or directory it was built under.
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    // Undoes the default set in init or by fourDigitYearsInEveryRegion, so the next test starts
    // from the system's region.
    QLocale::setDefault(QLocale::system());
    m_dir.reset();
}

void TestDatePickers::fourDigitYearsInEveryRegion_data()
{
    QTest::addColumn<QLocale>("region");
    QTest::addColumn<QString>("shown");
    // 11 December 2026 in each region's short date, its "yy" made "yyyy".
    QTest::newRow("German dd.MM.yy") << QLocale(QLocale::German, QLocale::Germany) << "11.12.2026";
    QTest::newRow("US English M/d/yy") << QLocale(QLocale::English, QLocale::UnitedStates) << "12/11/2026";
    QTest::newRow("British English dd/MM/yyyy") << QLocale(QLocale::English, QLocale::UnitedKingdom) << "11/12/2026";
    QTest::newRow("Korean yy. M. d.") << QLocale(QLocale::Korean, QLocale::SouthKorea) << "2026. 12. 11.";
    QTest::newRow("Bulgarian d.MM.yy 'г'.") << QLocale(QLocale::Bulgarian, QLocale::Bulgaria) << "11.12.2026 г.";
    QTest::newRow("Japanese yyyy/MM/dd") << QLocale(QLocale::Japanese, QLocale::Japan) << "2026/12/11";
    QTest::newRow("C d MMM yyyy") << QLocale::c() << "11 Dec 2026";
}

void TestDatePickers::fourDigitYearsInEveryRegion()
{
    QFETCH(QLocale, region);
    QFETCH(QString, shown);
    // Set before the windows open, so the pickers they build take this region's short date format.
    QLocale::setDefault(region);
    const QDate date(2026, 12, 11);

    QStringList texts;
    withModalWindow<TfrmDBD>(
        [&](TfrmDBD &window) {
            for (DatePicker *picker : {window.dStart, window.dEnd}) {
                picker->setDate(date);
                texts << picker->text();
            }
        },
        m_messages);
    // The schedule window needs a data store and the shared loan values, passed after the
    // messages.
    TData data;
    SharedLoanValues shared;
    withModalWindow<TfrmAmortBuiltIn>(
        [&](TfrmAmortBuiltIn &window) {
            window.edt1stPmt->setDate(date);
            texts << window.edt1stPmt->text();
        },
        shared, m_messages, data);
    // Three texts are collected, start and end of the days window and the first payment, and each
    // must read the row's shown string.
    QCOMPARE(texts, QStringList(3, shown));
}

void TestDatePickers::wholeDateRangeIsCounted()
{
    QStringList counts;
    withModalWindow<TfrmDBD>(
        [&](TfrmDBD &window) {
            // Both bounds are read before any date is set, so they are the pickers' own limits.
            QCOMPARE(window.dStart->minimumDate(), QDate(100, 1, 1));
            QCOMPARE(window.dEnd->maximumDate(), QDate(9999, 12, 31));
            window.dStart->setDate(QDate(100, 1, 1));
            window.dEnd->setDate(QDate(9999, 12, 31));
            // Calculate fills the 360-day and 365-day labels read next.
            QTest::mouseClick(window.CalcBtn, Qt::LeftButton);
            counts << window.lbl360->text() << window.lbl365->text();
        },
        m_messages);
    QCOMPARE(m_messages.all, QStringList());
    // 360 * 9899 + 30 * 11 + 30 = 3564000. Days from 1 January of year 1:
    // to 1/1/0100 365 * 99 + 24 = 36159, to 12/31/9999
    // 365 * 9999 + 2499 - 99 + 24 - 1 = 3652058; the difference 3615899.
    QCOMPARE(counts, (QStringList{"3564000 days", "3615899 days"}));
}

void TestDatePickers::yearsBefore1752AreKept()
{
    QDate typed;
    withModalWindow<TfrmDBD>(
        [&](TfrmDBD &window) {
            window.dStart->setDate(QDate(2024, 1, 15));
            typeYear(window.dStart, QStringLiteral("1700"));
            // Tab leaves the picker and commits the typed year, so year 1700 is checked as the
            // stored date and no message is expected.
            QTest::keyClick(window.dStart, Qt::Key_Tab);
            typed = window.dStart->date();
        },
        m_messages);
    QCOMPARE(m_messages.all, QStringList());
    QCOMPARE(typed, QDate(1700, 1, 15));
}

void TestDatePickers::typedYearOutsideTheRangeIsRefused_data()
{
    // Each row leaves the picker a different way after the bad year, and each must give the same
    // refusal.
    QTest::addColumn<Leave>("leave");
    QTest::newRow("Tab to the next picker")
        << Leave([](TfrmDBD &window) { QTest::keyClick(window.dStart, Qt::Key_Tab); });
    QTest::newRow("click on Calculate") << Leave(
        [](TfrmDBD &window) { QTest::mouseClick(window.CalcBtn, Qt::LeftButton); });
    QTest::newRow("Alt+A presses Calculate in the picker")
        << Leave([](TfrmDBD &window) { QTest::keyClick(window.dStart, Qt::Key_A, Qt::AltModifier); });
    QTest::newRow("Enter in the picker") << Leave(
        [](TfrmDBD &window) { QTest::keyClick(window.dStart, Qt::Key_Return); });
}

void TestDatePickers::typedYearOutsideTheRangeIsRefused()
{
    QFETCH(Leave, leave);
    QDate kept;
    QString shown;
    bool pickerHasFocus = false;
    QStringList results;
    withModalWindow<TfrmDBD>(
        [&](TfrmDBD &window) {
            typeYearOutsideTheRange(
                window.dStart, [&] { leave(window); }, m_messages);
            kept = window.dStart->date();
            shown = window.dStart->text();
            // After the refusal the focus stays in the picker, so the user can correct the year.
            pickerHasFocus = window.dStart->hasFocus();
            // The labels are read to prove that no count ran after the refusal.
            results << window.lbl360->text() << window.lbl365->text();
        },
        m_messages);
    // The bounds appear in the US short format because init set that region.
    QCOMPARE(m_messages.all, QStringList{"Enter a date from 1/1/0100 to 12/31/9999."});
    QCOMPARE(kept, QDate(2024, 1, 15));
    QCOMPARE(shown, QStringLiteral("1/15/2024"));
    QVERIFY(pickerHasFocus);
    // Nothing was counted.
    QCOMPARE(results, QStringList(2, QString()));
}

void TestDatePickers::scheduleRefusesATypedYearOutsideTheRange()
{
    TData data;
    SharedLoanValues shared;
    bool previewed = false;
    QDate kept;
    withModalWindow<TfrmAmortBuiltIn>(
        [&](TfrmAmortBuiltIn &window) {
            // Registered before Enter, so a preview opened by Enter would set previewed.
            whenModal<ReportPreview>([&](ReportPreview &) { previewed = true; });
            // Enter also presses the default button, Preview.
            typeYearOutsideTheRange(
                window.edt1stPmt, [&] { QTest::keyClick(window.edt1stPmt, Qt::Key_Return); }, m_messages);
            // Gives a preview time to open if Enter had pressed Preview, so the check that
            // previewed is false means something.
            QTest::qWait(50);
            kept = window.edt1stPmt->date();
        },
        shared, m_messages, data);
    QCOMPARE(m_messages.all, QStringList{"Enter a date from 1/1/0100 to 12/31/9999."});
    QCOMPARE(kept, QDate(2024, 1, 15));
    QVERIFY(!previewed);
    // The working directory is new for each test, so a missing schedule table shows that Preview
    // never ran.
    QVERIFY(!QFile::exists(QStringLiteral("TEMPAMORT.DBF")));
}

QTEST_MAIN(TestDatePickers)
#include "datepickers_test.moc"
