/*
 * Tests TfrmAmortBuiltIn through its own window. Each test opens the window modally with the
 * fixture's shared values, messages and data, then drives the controls inside a body. When the
 * body returns, the test checks the messages, the shared values copied back, and the rows left in
 * TEMPAMORT.DBF. whenModal arranges for the ReportPreview that Preview opens to be caught,
 * measured and rejected, so the window's modal loop can go on. storedRows reopens the table to
 * count what was written. cleanup checks that no wait cursor was left set.
 */
#include "amortization/amortbuiltin.h"
#include "amortization/pageview.h"
#include "amortization/reportpreview.h"

#include "datastore/data.h"
#include "ui/sharedvalues.h"

#include "tests/support/modalwindow.h"
#include "tests/support/region.h"
#include "tests/support/toolwindowtest.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <functional>

class TestAmortBuiltIn : public ToolWindowTest
{
    Q_OBJECT

private slots:
    void cleanup();

    void opensWithSharedValues();
    void rowsLabelsAndHints_data();
    void rowsLabelsAndHints();
    void tabOrder();
    void previewShowsDefaultSchedule();
    void defaultsPreviewInTheCommaRegion();
    void enterPressesPreview_data();
    void enterPressesPreview();
    void rejectedEntries_data();
    void rejectedEntries();
    void zeroLoanClosesAfterPreview();
    void zeroLoanClosesAfterRejection();
    void negativeLoanPreviewsEmptyReport();
    void negativeTermAccepted();
    void generationErrors_data();
    void generationErrors();
    void tableThatCannotBeCreated();
    void secondPreviewReplacesSchedule();
    void closingCopiesValuesBack_data();
    void closingCopiesValuesBack();
    void termThatIsNoNumberKeepsWindowOpen();

private:
    // Opens the window the way the main menu does and runs body inside its
    // modal loop.
    void runWindow(const std::function<void(TfrmAmortBuiltIn &)> &body);
    // Presses Preview; returns the page count of the preview that opened, or
    // -1 when none did. Closes the preview.
    int previewPages(TfrmAmortBuiltIn &window);
    int storedRows();
};

void TestAmortBuiltIn::cleanup()
{
    // Every test must leave the override cursor restored; this is checked before the shared
    // cleanup runs.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    ToolWindowTest::cleanup();
}

void TestAmortBuiltIn::runWindow(const std::function<void(TfrmAmortBuiltIn &)> &body)
{
    withModalWindow<TfrmAmortBuiltIn>(body, m_shared, m_messages, *m_data);
}

int TestAmortBuiltIn::previewPages(TfrmAmortBuiltIn &window)
{
    int pages = -1;
    // The handler is registered before the click because the preview runs its own modal loop
    // inside the click. pages stays -1 if no preview opens.
    whenModal<ReportPreview>([&pages](ReportPreview &preview) {
        pages = preview.pageView()->pageCount();
        preview.reject();
    });
    window.BitBtnOK->click();
    return pages;
}

int TestAmortBuiltIn::storedRows()
{
    TTable &table = m_data->tblAmort;
    // The report may leave the table open, so the table is closed first and reopened to count the
    // rows on file.
    if (table.active())
        table.close();
    table.open();
    const int rows = table.recordCount();
    table.close();
    return rows;
}

void TestAmortBuiltIn::opensWithSharedValues()
{
    m_shared.LastLoanAmt = QStringLiteral("25000.00");
    m_shared.LastRate = QStringLiteral("7.5");
    m_shared.LastTerm = QStringLiteral("36");
    m_shared.LastPayment = QStringLiteral("800.00");
    runWindow([](TfrmAmortBuiltIn &w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Amortization Schedule"));
        QCOMPARE(w.edtLoanAmt->text(), QStringLiteral("25000.00"));
        QCOMPARE(w.edtRate->text(), QStringLiteral("7.5"));
        QCOMPARE(w.edtTerm->text(), QStringLiteral("36"));
        QCOMPARE(w.edtPmt->text(), QStringLiteral("800.00"));
        // No shared value feeds these two boxes: months to print starts at 60 and the first
        // payment date starts at today.
        QCOMPARE(w.edtMo2Prn->text(), QStringLiteral("60"));
        QCOMPARE(w.edt1stPmt->date(), QDate::currentDate());
        QVERIFY(w.edt1stPmt->calendarPopup());
        QCOMPARE(w.BitBtnOK->text(), QStringLiteral("&Preview"));
        QVERIFY(w.BitBtnOK->isDefault());
        QVERIFY(!w.BitBtnOK->icon().isNull());
    });
    // all holds no message or error of any kind.
    QVERIFY(m_messages.all.isEmpty());
}

void TestAmortBuiltIn::rowsLabelsAndHints_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("hint");
    QTest::newRow("loan amount") << "edtLoanAmt"
                                 << "Loan Amount"
                                 << "Enter loan amount";
    QTest::newRow("rate") << "edtRate"
                          << "Interest Rate (%)"
                          << "Enter interest rate in percent";
    QTest::newRow("term") << "edtTerm"
                          << "Term in Months"
                          << "loan term";
    QTest::newRow("payment") << "edtPmt"
                             << "Payment"
                             << "(only if not amortized)";
    QTest::newRow("months to print") << "edtMo2Prn"
                                     << "Print how many months"
                                     << "How many month to print";
    QTest::newRow("first payment date") << "edt1stPmt"
                                        << "First Payment Date"
                                        << "Enter first payment date";
    QTest::newRow("extra principal a month") << "edtExtraPmt"
                                             << "Extra principal a month"
                                             << "Added to the principal of every payment";
    QTest::newRow("extra once") << "edtExtraOnce"
                                << "Extra once"
                                << "Added once to the principal of one payment";
    QTest::newRow("payment number of the extra once") << "edtExtraOnceNo"
                                                      << "at payment number"
                                                      << "The number of the payment that takes the extra once";
}

void TestAmortBuiltIn::rowsLabelsAndHints()
{
    QFETCH(QString, control);
    QFETCH(QString, label);
    QFETCH(QString, hint);
    runWindow([&](TfrmAmortBuiltIn &w) {
        auto *widget = w.findChild<QWidget *>(control);
        QVERIFY(widget);
        QCOMPARE(widget->toolTip(), hint);
        QString caption;
        // The caption is the text of the label whose buddy is the widget. If no label has that
        // buddy, the caption stays empty and the comparison fails.
        for (QLabel *candidate : w.findChildren<QLabel *>()) {
            if (candidate->buddy() == widget)
                caption = candidate->text();
        }
        QCOMPARE(caption, label);
    });
}

void TestAmortBuiltIn::tabOrder()
{
    const QStringList controls{"edtLoanAmt",     "edtRate",      "edtTerm",     "edtPmt",
                               "edtMo2Prn",      "edt1stPmt",    "edtExtraPmt", "edtExtraOnce",
                               "edtExtraOnceNo", "chkCloseLoan", "BitBtnOK"};
    QStringList visited;
    runWindow([&](TfrmAmortBuiltIn &w) {
        // Walks the focus chain from the loan amount box, recording each listed control the first
        // time it is met and skipping unlisted widgets. The walk stops when all are seen or the
        // chain ends, so the order of first visits must equal the list.
        for (QWidget *next = w.edtLoanAmt; next && visited.size() < controls.size(); next = next->nextInFocusChain()) {
            if (controls.contains(next->objectName()) && !visited.contains(next->objectName()))
                visited << next->objectName();
        }
    });
    QCOMPARE(visited, controls);
}

void TestAmortBuiltIn::previewShowsDefaultSchedule()
{
    bool pointerRestored = false;
    QString title;
    int pages = -1;
    runWindow([&](TfrmAmortBuiltIn &w) {
        // A fixed first payment date makes the schedule the same whatever day the test runs.
        w.edt1stPmt->setDate(QDate(2024, 1, 15));
        whenModal<ReportPreview>([&](ReportPreview &preview) {
            // The wait cursor must already be gone by the time the preview is shown.
            pointerRestored = QApplication::overrideCursor() == nullptr;
            title = preview.windowTitle();
            pages = preview.pageView()->pageCount();
            preview.reject();
        });
        w.BitBtnOK->click();
        QVERIFY(w.isVisible());
        // The report opened the table to print and leaves it open.
        QVERIFY(m_data->tblAmort.active());
    });
    QCOMPARE(title, QStringLiteral("Amortization Schedule Report"));
    // The default 60 months to print fill two pages and store 60 rows.
    QCOMPARE(pages, 2);
    QVERIFY(pointerRestored);
    QVERIFY(m_messages.all.isEmpty());
    // Once the window has closed, the table it left open is closed too.
    QVERIFY(!m_data->tblAmort.active());
    QCOMPARE(storedRows(), 60);
}

void TestAmortBuiltIn::defaultsPreviewInTheCommaRegion()
{
    const RegionSeparators region(',');
    // Default shared values, so the boxes show the window's own defaults, written with ',' as the
    // separator.
    m_shared = SharedLoanValues();
    QString amount;
    int pages = -1;
    runWindow([&](TfrmAmortBuiltIn &w) {
        amount = w.edtLoanAmt->text();
        w.edt1stPmt->setDate(QDate(2024, 1, 15));
        pages = previewPages(w);
    });
    QCOMPARE(amount, QStringLiteral("100000,00"));
    QCOMPARE(pages, 2);
    QVERIFY(m_messages.all.isEmpty());
    QCOMPARE(storedRows(), 60);
    // The worked payment 2224.44, stored with the file's own ".".
    QFile file(QStringLiteral("TEMPAMORT.DBF"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.contains("2224.44"));
    // No ',' appears anywhere in the file.
    QVERIFY(!bytes.contains(','));
}

void TestAmortBuiltIn::enterPressesPreview_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("in the loan amount box") << "edtLoanAmt";
    QTest::newRow("in the months box") << "edtMo2Prn";
    QTest::newRow("in the date picker") << "edt1stPmt";
}

void TestAmortBuiltIn::enterPressesPreview()
{
    QFETCH(QString, control);
    int pages = -1;
    runWindow([&](TfrmAmortBuiltIn &w) {
        auto *widget = w.findChild<QWidget *>(control);
        QVERIFY(widget);
        widget->setFocus();
        whenModal<ReportPreview>([&pages](ReportPreview &preview) {
            pages = preview.pageView()->pageCount();
            preview.reject();
        });
        // Return in any of these boxes, the date picker included, presses Preview.
        QTest::keyClick(widget, Qt::Key_Return);
    });
    QCOMPARE(pages, 2);
}

void TestAmortBuiltIn::rejectedEntries_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    const QString invalid = QStringLiteral("Enter a valid entries!");
    const QString minus = QStringLiteral("Interest cannot be minus. Try again.");
    const QString months = QStringLiteral("Number of months cannot be less than 1. Try again.");
    QTest::newRow("empty loan amount") << "edtLoanAmt"
                                       << "" << QStringList{invalid};
    // Each row's expected list is the exact sequence of messages shown.
    QTest::newRow("loan amount with thousands separator") << "edtLoanAmt"
                                                          << "100,000.00" << QStringList{invalid};
    QTest::newRow("loan amount beyond currency") << "edtLoanAmt"
                                                 << "1e16" << QStringList{invalid};
    QTest::newRow("letters in the rate") << "edtRate"
                                         << "twelve" << QStringList{invalid};
    // A term written with a decimal part, even ".0", is refused.
    QTest::newRow("term 60.0 refused") << "edtTerm"
                                       << "60.0" << QStringList{invalid};
    QTest::newRow("empty term") << "edtTerm"
                                << "" << QStringList{invalid};
    QTest::newRow("payment with dollar sign") << "edtPmt"
                                              << "$500" << QStringList{invalid};
    QTest::newRow("months with decimal point") << "edtMo2Prn"
                                               << "12.5" << QStringList{invalid};
    // Rate and months checks show their own message before the general one.
    QTest::newRow("rate zero") << "edtRate"
                               << "0" << QStringList{minus, invalid};
    QTest::newRow("rate negative") << "edtRate"
                                   << "-1.5" << QStringList{minus, invalid};
    // A rate this small is refused as zero, like 0 itself.
    QTest::newRow("rate below four decimals is zero") << "edtRate"
                                                      << "0.00001" << QStringList{minus, invalid};
    QTest::newRow("months zero") << "edtMo2Prn"
                                 << "0" << QStringList{months, invalid};
    QTest::newRow("months negative") << "edtMo2Prn"
                                     << "-3" << QStringList{months, invalid};
}

void TestAmortBuiltIn::rejectedEntries()
{
    QFETCH(QString, control);
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    runWindow([&](TfrmAmortBuiltIn &w) {
        auto *edit = w.findChild<QLineEdit *>(control);
        QVERIFY(edit);
        edit->setText(text);
        // Focus is put on the rate first, so the check below shows that any refusal moves focus to
        // the loan amount box.
        w.edtRate->setFocus();
        w.BitBtnOK->click();
        QCOMPARE(m_messages.messages, expected);
        QCOMPARE(w.focusWidget(), w.edtLoanAmt);
        // The refused text stays in its box as typed.
        QCOMPARE(edit->text(), text);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        // Queued events get a moment to run; the window must still be open after them.
        QTest::qWait(20);
        QVERIFY(w.isVisible());
        // A term that is no number would keep the window from closing.
        w.edtTerm->setText(QStringLiteral("60"));
    });
    QVERIFY(m_messages.errors.isEmpty());
    // A refused entry writes no table file.
    QVERIFY(!QFile::exists(QStringLiteral("TEMPAMORT.DBF")));
}

void TestAmortBuiltIn::zeroLoanClosesAfterPreview()
{
    int pages = -1;
    bool openDuringPreview = false;
    bool openAfterClick = false;
    bool closedItself = false;
    runWindow([&](TfrmAmortBuiltIn &w) {
        w.edtLoanAmt->setText(QStringLiteral("0"));
        whenModal<ReportPreview>([&](ReportPreview &preview) {
            // Queued events run meanwhile: the close waits for the click.
            QTest::qWait(50);
            openDuringPreview = w.isVisible();
            pages = preview.pageView()->pageCount();
            preview.reject();
        });
        w.BitBtnOK->click();
        // Right after the click the window is still open; it then closes by itself within two
        // seconds.
        openAfterClick = w.isVisible();
        closedItself = QTest::qWaitFor([&w] { return !w.isVisible(); }, 2000);
    });
    QVERIFY(openDuringPreview);
    QVERIFY(openAfterClick);
    QVERIFY(closedItself);
    // A zero loan previews a single page, stores no rows, and is still copied back as "0" on
    // close.
    QCOMPARE(pages, 1);
    QVERIFY(m_messages.all.isEmpty());
    QCOMPARE(m_shared.LastLoanAmt, QStringLiteral("0"));
    QCOMPARE(storedRows(), 0);
}

void TestAmortBuiltIn::zeroLoanClosesAfterRejection()
{
    bool openAfterClick = false;
    bool closedItself = false;
    runWindow([&](TfrmAmortBuiltIn &w) {
        // A zero loan that is refused for its rate also closes by itself afterwards.
        w.edtLoanAmt->setText(QStringLiteral("0.00"));
        w.edtRate->setText(QStringLiteral("0"));
        w.BitBtnOK->click();
        openAfterClick = w.isVisible();
        closedItself = QTest::qWaitFor([&w] { return !w.isVisible(); }, 2000);
    });
    QVERIFY(openAfterClick);
    QVERIFY(closedItself);
    QCOMPARE(m_messages.messages, (QStringList{"Interest cannot be minus. Try again.", "Enter a valid entries!"}));
}

void TestAmortBuiltIn::negativeLoanPreviewsEmptyReport()
{
    int pages = -1;
    runWindow([&](TfrmAmortBuiltIn &w) {
        w.edtLoanAmt->setText(QStringLiteral("-5000"));
        // A negative loan previews one page with no rows, and the window stays open.
        pages = previewPages(w);
        QTest::qWait(20);
        QVERIFY(w.isVisible());
    });
    QCOMPARE(pages, 1);
    QCOMPARE(storedRows(), 0);
}

void TestAmortBuiltIn::negativeTermAccepted()
{
    int pages = -1;
    runWindow([&](TfrmAmortBuiltIn &w) {
        // A negative term is accepted: 12 months print and 12 rows are stored.
        w.edtTerm->setText(QStringLiteral("-60"));
        w.edtMo2Prn->setText(QStringLiteral("12"));
        pages = previewPages(w);
    });
    QCOMPARE(pages, 1);
    QVERIFY(m_messages.all.isEmpty());
    QCOMPARE(storedRows(), 12);
}

void TestAmortBuiltIn::generationErrors_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("term");
    QTest::addColumn<QString>("payment");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("rows");
    // rows is how many rows are on file when the error stops generation.
    QTest::newRow("term 0 divides by zero") << "100000.00"
                                            << "0"
                                            << "0.00"
                                            << "Floating point division by zero." << 0;
    // This balance passes the field's range after two rows, so two rows remain stored.
    QTest::newRow("balance over the field range after two rows") << "980000000.00"
                                                                 << "60"
                                                                 << "0.01"
                                                                 << "Numeric out of range." << 2;
    QTest::newRow("loan over the field range") << "1200000000.00"
                                               << "60"
                                               << "0.00"
                                               << "Numeric out of range." << 0;
}

void TestAmortBuiltIn::generationErrors()
{
    QFETCH(QString, amount);
    QFETCH(QString, term);
    QFETCH(QString, payment);
    QFETCH(QString, error);
    QFETCH(int, rows);
    int pages = -1;
    runWindow([&](TfrmAmortBuiltIn &w) {
        w.edtLoanAmt->setText(amount);
        w.edtTerm->setText(term);
        w.edtPmt->setText(payment);
        // A preview would be a failure; close it so the test can go on.
        whenModal<ReportPreview>(
            [&pages](ReportPreview &preview) {
                pages = preview.pageView()->pageCount();
                preview.reject();
            },
            std::chrono::milliseconds(200));
        w.BitBtnOK->click();
        // The 300 ms wait outlasts the handler's 200 ms.
        QTest::qWait(300);
        QVERIFY(w.isVisible());
        // After the error the window stays open and the table is closed.
        QVERIFY(!m_data->tblAmort.active());
    });
    QCOMPARE(pages, -1);
    QCOMPARE(m_messages.errors, QStringList{error});
    QVERIFY(m_messages.messages.isEmpty());
    QCOMPARE(storedRows(), rows);
}

void TestAmortBuiltIn::tableThatCannotBeCreated()
{
    // A directory of that name cannot be replaced by the table file.
    QVERIFY(QDir().mkdir(QStringLiteral("TEMPAMORT.DBF")));
    int pages = -1;
    runWindow([&](TfrmAmortBuiltIn &w) {
        whenModal<ReportPreview>(
            [&pages](ReportPreview &preview) {
                pages = preview.pageView()->pageCount();
                preview.reject();
            },
            std::chrono::milliseconds(200));
        w.BitBtnOK->click();
        QTest::qWait(300);
    });
    QCOMPARE(pages, -1);
    // The failure is shown as a message, not an error.
    QCOMPARE(m_messages.messages,
             QStringList{"Could not create temp table. Make sure no one else is running this tool now."});
    QVERIFY(m_messages.errors.isEmpty());
}

void TestAmortBuiltIn::secondPreviewReplacesSchedule()
{
    int first = -1;
    int second = -1;
    runWindow([&](TfrmAmortBuiltIn &w) {
        first = previewPages(w);
        w.edtMo2Prn->setText(QStringLiteral("12"));
        // The second preview, of 12 months, replaces the first: one page and 12 stored rows.
        second = previewPages(w);
    });
    QCOMPARE(first, 2);
    QCOMPARE(second, 1);
    QVERIFY(m_messages.all.isEmpty());
    QCOMPARE(storedRows(), 12);
}

void TestAmortBuiltIn::closingCopiesValuesBack_data()
{
    QTest::addColumn<QString>("term");
    QTest::addColumn<QString>("storedTerm");
    QTest::newRow("whole term kept") << "360"
                                     << "360";
    // The term copied back is rounded half to even: 61.5 becomes 62, and 60.5 becomes 60.
    QTest::newRow("61.5 rounds to even 62") << "61.5"
                                            << "62";
    QTest::newRow("60.5 rounds to even 60") << "60.5"
                                            << "60";
}

void TestAmortBuiltIn::closingCopiesValuesBack()
{
    QFETCH(QString, term);
    QFETCH(QString, storedTerm);
    // The window does not touch LastBalloon, so it must still read "77.00" after the close.
    m_shared.LastBalloon = QStringLiteral("77.00");
    runWindow([&](TfrmAmortBuiltIn &w) {
        w.edtLoanAmt->setText(QStringLiteral("5000"));
        // The rate is copied back exactly as typed, even when it is no number.
        w.edtRate->setText(QStringLiteral("will not amortize"));
        w.edtTerm->setText(term);
        w.edtPmt->setText(QStringLiteral("120.5"));
    });
    QCOMPARE(m_shared.LastLoanAmt, QStringLiteral("5000"));
    QCOMPARE(m_shared.LastRate, QStringLiteral("will not amortize"));
    QCOMPARE(m_shared.LastTerm, storedTerm);
    QCOMPARE(m_shared.LastPayment, QStringLiteral("120.5"));
    QCOMPARE(m_shared.LastBalloon, QStringLiteral("77.00"));
}

void TestAmortBuiltIn::termThatIsNoNumberKeepsWindowOpen()
{
    bool stayedOpen = false;
    runWindow([&](TfrmAmortBuiltIn &w) {
        w.edtLoanAmt->setText(QStringLiteral("5000"));
        w.edtTerm->setText(QStringLiteral("abc"));
        w.edtPmt->setText(QStringLiteral("99"));
        // Closing with the term "abc" reports the conversion error and keeps the window open. The
        // term is then set to "48" so the modal loop can end, and that later close copies "48"
        // back.
        w.close();
        stayedOpen = w.isVisible();
        w.edtTerm->setText(QStringLiteral("48"));
    });
    QVERIFY(stayedOpen);
    QCOMPARE(m_messages.errors, QStringList{"'abc' is not a valid floating point value."});
    QCOMPARE(m_shared.LastLoanAmt, QStringLiteral("5000"));
    QCOMPARE(m_shared.LastTerm, QStringLiteral("48"));
    QCOMPARE(m_shared.LastPayment, QStringLiteral("99"));
}

QTEST_MAIN(TestAmortBuiltIn)
#include "amortbuiltin_test.moc"
