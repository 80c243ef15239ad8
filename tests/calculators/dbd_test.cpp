/*
 * Tests the days-between-dates window: each test opens it modally, sets the start and end dates,
 * presses Calculate and then reads the two result labels and the recorded messages. The 360-day
 * label counts every month as 30 days, and the 365-day label counts the real days elapsed, not
 * including the end day. The cleanup step waits until no top-level widget is left, so a window
 * that stays open fails that test and cannot carry into the next one.
 */
#include "calculators/dbd.h"

#include "ui/modal.h"

#include "tests/support/modalwindow.h"
#include "tests/support/recordedmessages.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// Runs body on a freshly opened window, with messages raised during the run recorded in messages
// so the test can compare them.
void withWindow(Messages &messages, const std::function<void(TfrmDBD &)> &body)
{
    withModalWindow<TfrmDBD>(body, messages);
}

// Both dates are set before the click, so the calculation always reads this pair and not whatever
// an earlier call left.
void calculate(TfrmDBD &window, QDate start, QDate end)
{
    window.dStart->setDate(start);
    window.dEnd->setDate(end);
    QTest::mouseClick(window.CalcBtn, Qt::LeftButton);
}

}  // namespace

class TestDbd : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void opensOnTodayAndTheEndOfTheMonth();
    void countsBothCalendars_data();
    void countsBothCalendars();
    void endBeforeStartKeepsTheResults();
    void acceleratorPressesCalculate();
};

void TestDbd::cleanup()
{
    // QTRY_VERIFY keeps polling, so a window that closes through the event loop after the body
    // still counts; it fails only if a window stays open.
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestDbd::opensOnTodayAndTheEndOfTheMonth()
{
    RecordedMessages messages;
    withWindow(messages, [](TfrmDBD &window) {
        const QDate today = QDate::currentDate();
        QCOMPARE(window.windowTitle(), QString("Days Between Dates Calculation"));
        QCOMPARE(window.size(), QSize(365, 185));
        QCOMPARE(window.dStart->date(), today);
        // The default end is the last day of the current month: in February 2024 daysInMonth gives
        // 29, so the end would be 2024-02-29.
        QCOMPARE(window.dEnd->date(), QDate(today.year(), today.month(), today.daysInMonth()));
        QVERIFY(window.dStart->calendarPopup());
        QVERIFY(window.dEnd->calendarPopup());
        QCOMPARE(window.lbl360->text(), QString());
        QCOMPARE(window.lbl365->text(), QString());
        QCOMPARE(window.lbl360->font().pointSize(), 10);
        QCOMPARE(window.Label3->text(), QString("360 Day Calendar:"));
        QCOMPARE(window.Label4->text(), QString("365 Day Calendar:"));
    });
}

void TestDbd::countsBothCalendars_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QString>("days360");
    QTest::addColumn<QString>("days365");

    QTest::newRow("same day") << QDate(2023, 6, 30) << QDate(2023, 6, 30) << "0 days"
                              << "0 days";
    // 30 * 2 + (1 - 31)
    QTest::newRow("31 January to 1 March 2023") << QDate(2023, 1, 31) << QDate(2023, 3, 1) << "30 days"
                                                << "29 days";
    // On the 360 calendar, months times 30 plus the day difference gives (3 - 2) * 30 + (1 - 28) =
    // 3; the real calendar gives 1, shown as "1 days" with no singular form.
    QTest::newRow("28 February to 1 March 2023") << QDate(2023, 2, 28) << QDate(2023, 3, 1) << "3 days"
                                                 << "1 days";
    // A leap year from 1 January to 31 December gives 11 * 30 + 30 = 360 on one calendar and 365
    // real days on the other; the common year below gives 364.
    QTest::newRow("whole leap year 2024") << QDate(2024, 1, 1) << QDate(2024, 12, 31) << "360 days"
                                          << "365 days";
    QTest::newRow("whole common year 2023") << QDate(2023, 1, 1) << QDate(2023, 12, 31) << "360 days"
                                            << "364 days";
}

void TestDbd::countsBothCalendars()
{
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QString, days360);
    QFETCH(QString, days365);

    RecordedMessages messages;
    withWindow(messages, [&](TfrmDBD &window) {
        calculate(window, start, end);
        QCOMPARE(messages.all, QStringList());
        QCOMPARE(window.lbl360->text(), days360);
        QCOMPARE(window.lbl365->text(), days365);
    });
}

void TestDbd::endBeforeStartKeepsTheResults()
{
    RecordedMessages messages;
    withWindow(messages, [&](TfrmDBD &window) {
        calculate(window, QDate(2023, 2, 28), QDate(2023, 3, 1));
        calculate(window, QDate(2023, 3, 2), QDate(2023, 3, 1));
        // A start date after the end date raises this one message and computes nothing, so the
        // labels keep the 3 and 1 from the first pair.
        QCOMPARE(messages.all, QStringList{"ERROR - Start Date is greater than End Date - Please fix"});
        QCOMPARE(window.lbl360->text(), QString("3 days"));
        QCOMPARE(window.lbl365->text(), QString("1 days"));
    });
}

void TestDbd::acceleratorPressesCalculate()
{
    RecordedMessages messages;
    withWindow(messages, [&](TfrmDBD &window) {
        window.dStart->setDate(QDate(2024, 1, 15));
        window.dEnd->setDate(QDate(2025, 1, 15));
        window.dStart->setFocus();
        // Alt+A presses Calculate through its accelerator while the focus stays in the date box.
        QTest::keyClick(window.dStart, Qt::Key_A, Qt::AltModifier);
        // From 15 January 2024 to 15 January 2025 is 12 * 30 = 360 days on one calendar, and 366
        // real days because the span holds 29 February 2024.
        QTRY_COMPARE(window.lbl360->text(), QString("360 days"));
        QCOMPARE(window.lbl365->text(), QString("366 days"));
    });
}

// Builds the application object and runs every private slot of TestDbd as a test.
QTEST_MAIN(TestDbd)
#include "dbd_test.moc"
