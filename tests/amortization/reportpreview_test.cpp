/*
 * Drives the report preview as a user would and checks what it shows and writes: the default
 * schedule saved through the schedule window and read back, header lines from the boxes, paging,
 * zoom, keys, tab order, accessible names and the failure messages. runPreview lays out the
 * default schedule under a fixed header and runs the preview modally, while saveThroughWindow goes
 * through the real window and its Save button. Each handler is queued with whenModal before the
 * call that blocks, and results are copied out of it and compared after the preview closes.
 */
#include "amortization/amortbuiltin.h"
#include "amortization/pageview.h"
#include "amortization/reportpreview.h"
#include "reporttest.h"
#include "scheduletable.h"

#include "calcutils/dates.h"
#include "ui/sharedvalues.h"

#include "tests/support/filedialog.h"
#include "tests/support/modalwindow.h"
#include "tests/support/pdftools.h"

#include <QAccessible>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <functional>

namespace {

// Runs body on the preview of a loaded report once it shows.
void whenLoaded(const std::function<void(ReportPreview &)> &body)
{
    // The title ending in .pdf tells a loaded report's viewer apart from the preview that loaded
    // it, whose title is plain. body is copied into the handler because the handler runs after
    // whenLoaded has returned.
    whenModal(
        [](QWidget &window) {
            return qobject_cast<ReportPreview *>(&window) && window.windowTitle().endsWith(QLatin1String(".pdf"));
        },
        [body](QWidget &loaded) { body(static_cast<ReportPreview &>(loaded)); });
}

// The tool buttons of the preview's tool bar that show.
QList<QToolButton *> toolButtons(ReportPreview &preview)
{
    QList<QToolButton *> buttons;
    // Only the first tool bar is searched. Buttons without a default action are skipped, as are
    // buttons for hidden actions, so a loaded report's viewer yields fewer buttons.
    for (QToolButton *button : preview.findChild<QToolBar *>()->findChildren<QToolButton *>()) {
        if (button->defaultAction() && button->isVisibleTo(&preview))
            buttons << button;
    }
    return buttons;
}

// Makes the preview the active window, as the user's click would.
bool activate(ReportPreview &preview)
{
    // Shortcuts and mnemonics reach only the active window. The wait fails if the window is not
    // activated in time, and the tests check that result before sending keys.
    QApplication::setActiveWindow(&preview);
    return QTest::qWaitForWindowActive(&preview);
}

}  // namespace

class TestReportPreview : public ScheduleReportTest
{
    Q_OBJECT

private slots:
    void defaultScheduleAsPdf();
    void headerFromTheBoxes_data();
    void headerFromTheBoxes();
    void paging_data();
    void paging();
    void zoom_data();
    void zoom();
    void shortcuts_data();
    void shortcuts();
    void everyToolHasItsOwnShortcut();
    void mnemonics_data();
    void mnemonics();
    void everyToolHasItsOwnMnemonic();
    void tabReachesTheToolBar();
    void everyControlHasAName();
    void printerSetupWithoutPrinter();
    void savedReportLoadsBack();
    void loadingSomethingElseFails();
    void savingWhereNothingCanBeWritten();

private:
    // Runs the schedule window with its defaults and a first payment on
    // 15 January 2024, lets setup change boxes, and saves the preview
    // through its Save button and file dialog.
    void saveThroughWindow(const QString &path, const std::function<void(TfrmAmortBuiltIn &)> &setup = {});
    // Runs body inside the modal preview of the default schedule.
    void runPreview(const std::function<void(ReportPreview &)> &body);
};

// The fixed first payment date makes the due dates on the pages known. setup runs after the date
// is set and before the OK click.
void TestReportPreview::saveThroughWindow(const QString &path, const std::function<void(TfrmAmortBuiltIn &)> &setup)
{
    SharedLoanValues shared;
    withModalWindow<TfrmAmortBuiltIn>(
        [&](TfrmAmortBuiltIn &w) {
            w.edt1stPmt->setDate(QDate(2024, 1, 15));
            if (setup)
                setup(w);
            // Queued before the click because the click opens the preview and does not return
            // until it closes. Likewise the file dialog's answer is queued before Save triggers
            // the dialog.
            whenModal<ReportPreview>([&](ReportPreview &preview) {
                answerNextFileDialog(path);
                preview.actSave->trigger();
            });
            w.BitBtnOK->click();
        },
        shared, m_messages, m_table->data);
}

void TestReportPreview::runPreview(const std::function<void(ReportPreview &)> &body)
{
    // The header texts are fixed here, so the pages do not depend on the loan boxes or today's
    // date.
    m_table->generate(Loan());
    const std::vector<ReportPage> pages =
        layoutReport({"01/15/2024", "Loan Amount: $100,000.00", "Rate: 12.000%", "Term: 60 months"}, m_table->rows());
    // exec blocks until the preview closes, so the handler must be queued first.
    whenModal<ReportPreview>(body);
    ReportPreview(pages, m_messages).exec();
}

void TestReportPreview::defaultScheduleAsPdf()
{
    const QString path = QDir(QDir::currentPath()).filePath(QStringLiteral("schedule.pdf"));
    saveThroughWindow(path);
    QVERIFY(m_messages.all.isEmpty());
    const QList<QStringList> pages = pdfPages(path);
    QCOMPARE(pages.size(), 2);
    // The window prints the date it prints on, not the first payment date, so the expected header
    // takes today's date.
    const QString today = QString::fromStdString(DateToStr(Today()));
    for (int i = 0; i < pages.size(); ++i) {
        const QStringList &page = pages[i];
        QVERIFY(page.size() > 3);
        QCOMPARE(page[0], QStringLiteral("%1 Amortization Schedule %2").arg(today).arg(i + 1));
        QCOMPARE(page[1], QStringLiteral("Loan Amount: $100,000.00 Rate: 12.000% Term: 60 months "
                                         "Amortized Payment: $2,224.44"));
        QCOMPARE(page[2], QStringLiteral("Payment # Due Date Monthly Payment To Interest To Principal New Balance"));
    }
    // 100,000.00 at 12 % a year is 1 % a month, so the interest is 1,000.00. The principal is
    // 2,224.44 − 1,000.00 = 1,224.44, leaving 98,775.56.
    QCOMPARE(pages[0][3], QStringLiteral("1 01/15/2024 2,224.44 1,000.00 1,224.44 98,775.56"));
    // Twelve payments of 2,224.44 make 26,693.28, which splits as 11,164.32 interest plus
    // 15,528.96 principal.
    QVERIFY(pages[0].contains(QStringLiteral("Year End Total: 2024 26,693.28 11,164.32 15,528.96 84,471.04")));
    // Rows 36 and 37 computed by hand from the worked example's recurrence.
    QVERIFY(pages[0].contains(QStringLiteral("36 12/15/2026 2,224.44 489.90 1,734.54 47,254.97")));
    // Sixty payments from January 2024 end in December 2028. Their five year ends are split as
    // 2024 to 2026 on the first page and 2027 and 2028 on the second.
    QCOMPARE(pages[0].filter(QStringLiteral("Year End Total:")).size(), 3);
    // Row 37: 1 % of 47,254.97 is 472.5497, which rounds to 472.55. 2,224.44 − 472.55 = 1,751.89,
    // leaving 45,503.08.
    QCOMPARE(pages[1][3], QStringLiteral("37 01/15/2027 2,224.44 472.55 1,751.89 45,503.08"));
    QCOMPARE(pages[1].filter(QStringLiteral("Year End Total:")).size(), 2);
    QVERIFY(pages[1].contains(QStringLiteral("Year End Total: 2028 26,693.28 1,657.09 25,036.19 0.43")));
    // 60 × 2,224.44 = 133,466.40 = 33,466.83 + 99,999.57. The 0.43 balance is 100,000.00 −
    // 99,999.57, the same as in the last year end.
    QCOMPARE(pages[1].constLast(), QStringLiteral("Grand Total: 133,466.40 33,466.83 99,999.57 0.43"));
    QCOMPARE(pdfInfo(path, QStringLiteral("Title")), QStringLiteral("Amortization Schedule Report"));
}

void TestReportPreview::headerFromTheBoxes_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("term");
    QTest::addColumn<QString>("loanLine");
    // Half to even: 1234.565 keeps its 6 because 6 is even, and 1234.575 turns its odd 7 into 8.
    // The rate gets three decimals, and the term keeps its leading zeros.
    QTest::newRow("amount half down to even, rate padded") << "1234.565"
                                                           << "7.5"
                                                           << "12"
                                                           << "Loan Amount: $1,234.56 Rate: 7.500% Term: 12 months";
    QTest::newRow("amount half up to even, term as typed") << "1234.575"
                                                           << "12.000"
                                                           << "0012"
                                                           << "Loan Amount: $1,234.58 Rate: 12.000% Term: 0012 months";
}

void TestReportPreview::headerFromTheBoxes()
{
    QFETCH(QString, amount);
    QFETCH(QString, rate);
    QFETCH(QString, term);
    QFETCH(QString, loanLine);
    const QString path = QDir(QDir::currentPath()).filePath(QStringLiteral("header.pdf"));
    saveThroughWindow(path, [&](TfrmAmortBuiltIn &w) {
        w.edtLoanAmt->setText(amount);
        w.edtRate->setText(rate);
        w.edtTerm->setText(term);
    });
    const QList<QStringList> pages = pdfPages(path);
    QVERIFY(!pages.isEmpty());
    QVERIFY(pages[0].size() > 1);
    // startsWith because the line goes on with the amortized payment; on failure the message shows
    // the line actually read.
    QVERIFY2(pages[0][1].startsWith(loanLine), qPrintable(pages[0][1]));
}

void TestReportPreview::paging_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("page");
    // The default schedule has two pages, so steps past either end stay put.
    QTest::newRow("opens on the first page") << QStringList{} << 1;
    QTest::newRow("next page") << QStringList{"next"} << 2;
    QTest::newRow("next stops at the last page") << QStringList{"next", "next"} << 2;
    QTest::newRow("last page") << QStringList{"last"} << 2;
    QTest::newRow("first after last") << QStringList{"last", "first"} << 1;
    QTest::newRow("previous stops at the first page") << QStringList{"prior"} << 1;
    QTest::newRow("previous after last") << QStringList{"last", "prior"} << 1;
}

void TestReportPreview::paging()
{
    QFETCH(QStringList, steps);
    QFETCH(int, page);
    // QVERIFY and QCOMPARE inside the handler return only from the lambda, so the results are
    // copied into these and checked after the preview closes.
    int current = 0;
    int count = 0;
    QString counter;
    QRect pageInView;
    QRect viewport;
    runPreview([&](ReportPreview &preview) {
        const QHash<QString, QAction *> actions{{"next", preview.actNextPage},
                                                {"prior", preview.actPriorPage},
                                                {"first", preview.actFirstPage},
                                                {"last", preview.actLastPage}};
        for (const QString &step : steps)
            actions.value(step)->trigger();
        current = preview.pageView()->currentPage();
        count = preview.pageView()->pageCount();
        counter = preview.lblPage->text();
        pageInView = preview.pageView()->pageRect(current);
        viewport = preview.pageView()->viewport()->rect();
    });
    QCOMPARE(count, 2);
    QCOMPARE(current, page);
    QCOMPARE(counter, QStringLiteral("Page %1 of 2").arg(page));
    // The whole page fits in the view, so the page named is the one shown.
    QVERIFY2(viewport.contains(pageInView),
             qPrintable(QStringLiteral("page at %1,%2").arg(pageInView.top()).arg(pageInView.bottom())));
}

void TestReportPreview::zoom_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<int>("zoom");
    // The zoom is stored as an int and cast back to PageView::Zoom in the test.
    QTest::newRow("whole page") << "actWholePage" << int(PageView::Zoom::WholePage);
    QTest::newRow("page width") << "actPageWidth" << int(PageView::Zoom::PageWidth);
    QTest::newRow("100 percent") << "actActualSize" << int(PageView::Zoom::ActualSize);
}

void TestReportPreview::zoom()
{
    QFETCH(QString, tool);
    QFETCH(int, zoom);
    int zoomSet = -1;
    QRect page;
    QRect viewport;
    int screenDpi = 0;
    runPreview([&](ReportPreview &preview) {
        PageView &view = *preview.pageView();
        // Start from another zoom so that each tool has to change it.
        view.setZoom(zoom == int(PageView::Zoom::ActualSize) ? PageView::Zoom::WholePage : PageView::Zoom::ActualSize);
        const QHash<QString, QAction *> actions{{"actWholePage", preview.actWholePage},
                                                {"actPageWidth", preview.actPageWidth},
                                                {"actActualSize", preview.actActualSize}};
        actions.value(tool)->trigger();
        zoomSet = int(view.zoom());
        page = view.pageRect(view.currentPage());
        viewport = view.viewport()->rect();
        screenDpi = view.logicalDpiX();
    });
    QCOMPARE(zoomSet, zoom);
    // US Letter is 8.5 by 11 inches; a page is drawn at whole dots per inch,
    // so it may fall short of the room by up to one inch's worth.
    switch (PageView::Zoom(zoom)) {
    case PageView::Zoom::WholePage:
        QVERIFY(viewport.contains(page));
        // Dropping one dot per inch shortens a Letter page by 11 pixels in height and 8.5 in
        // width. That is the slack of 11 and 9 pixels beyond the 20 the view leaves, on whichever
        // side limits the fit.
        QVERIFY(page.height() > viewport.height() - 20 - 11 || page.width() > viewport.width() - 20 - 9);
        break;
    case PageView::Zoom::PageWidth:
        QVERIFY(page.width() <= viewport.width() - 20);
        QVERIFY(page.width() > viewport.width() - 20 - 9);
        break;
    case PageView::Zoom::ActualSize:
        // For example, at 96 dots per inch the page is 816 by 1056 pixels.
        QCOMPARE(page.width(), qRound(8.5 * screenDpi));
        QCOMPARE(page.height(), 11 * screenDpi);
        break;
    }
}

void TestReportPreview::shortcuts_data()
{
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<int>("page");
    QTest::newRow("page down to the next page") << QKeySequence(Qt::Key_PageDown) << 2;
    QTest::newRow("ctrl end to the last page") << QKeySequence(Qt::CTRL | Qt::Key_End) << 2;
    QTest::newRow("page up stays on the first") << QKeySequence(Qt::Key_PageUp) << 1;
}

void TestReportPreview::shortcuts()
{
    QFETCH(QKeySequence, keys);
    QFETCH(int, page);
    int current = 0;
    bool closedByKey = false;
    runPreview([&](ReportPreview &preview) {
        QVERIFY(activate(preview));
        QTest::keySequence(&preview, keys);
        current = preview.pageView()->currentPage();
        // QKeySequence::Close is the platform's close key. The preview must be hidden right after
        // it, and closing the preview also ends exec.
        QTest::keySequence(&preview, QKeySequence::Close);
        closedByKey = !preview.isVisible();
    });
    QCOMPARE(current, page);
    QVERIFY(closedByKey);
}

void TestReportPreview::everyToolHasItsOwnShortcut()
{
    QStringList shortcuts;
    QString title;
    runPreview([&](ReportPreview &preview) {
        title = preview.windowTitle();
        for (QAction *action : {preview.actWholePage, preview.actActualSize, preview.actPageWidth, preview.actFirstPage,
                                preview.actPriorPage, preview.actNextPage, preview.actLastPage, preview.actPrinterSetup,
                                preview.actPrint, preview.actSave, preview.actLoad, preview.actClose})
            shortcuts << action->shortcut().toString();
    });
    QCOMPARE(title, QStringLiteral("Amortization Schedule Report"));
    QCOMPARE(shortcuts.size(), 12);
    // An empty string means an action has no shortcut. The count staying at 12 after removing
    // duplicates means no two actions share one.
    QVERIFY(!shortcuts.contains(QString()));
    shortcuts.removeDuplicates();
    QCOMPARE(shortcuts.size(), 12);
}

void TestReportPreview::mnemonics_data()
{
    QTest::addColumn<QList<Qt::Key>>("letters");
    QTest::addColumn<int>("page");
    QTest::newRow("alt L to the last page") << QList<Qt::Key>{Qt::Key_L} << 2;
    QTest::newRow("alt N to the next page") << QList<Qt::Key>{Qt::Key_N} << 2;
    // Alt F and Alt R each start after a step away from page 1, because every letter must change
    // the page or the wait below times out.
    QTest::newRow("alt F back to the first page") << QList<Qt::Key>{Qt::Key_L, Qt::Key_F} << 1;
    QTest::newRow("alt R back to the previous page") << QList<Qt::Key>{Qt::Key_N, Qt::Key_R} << 1;
}

void TestReportPreview::mnemonics()
{
    QFETCH(QList<Qt::Key>, letters);
    QFETCH(int, page);
    int current = 0;
    QString counter;
    runPreview([&](ReportPreview &preview) {
        QVERIFY(activate(preview));
        for (Qt::Key letter : letters) {
            // The page before the key lets the wait detect the change, which comes only once the
            // pressed button is released.
            const int before = preview.pageView()->currentPage();
            QTest::keyClick(QApplication::focusWidget(), letter, Qt::AltModifier);
            // A button's letter presses it as a click does: shown down, then released.
            QTRY_VERIFY(preview.pageView()->currentPage() != before);
        }
        current = preview.pageView()->currentPage();
        counter = preview.lblPage->text();
    });
    QCOMPARE(current, page);
    QCOMPARE(counter, QStringLiteral("Page %1 of 2").arg(page));
}

void TestReportPreview::everyToolHasItsOwnMnemonic()
{
    QStringList mnemonics;
    QStringList shortcuts;
    int tools = 0;
    runPreview([&](ReportPreview &preview) {
        const QList<QToolButton *> buttons = toolButtons(preview);
        tools = int(buttons.size());
        for (QToolButton *button : buttons) {
            // QKeySequence::mnemonic gives Alt plus the letter after the ampersand, or an empty
            // sequence when the text has no ampersand.
            mnemonics << QKeySequence::mnemonic(button->text()).toString();
            shortcuts << button->defaultAction()->shortcut().toString();
        }
    });
    // Zoom three ways, page four ways, printer setup, print, save, load,
    // export, chart and close.
    QCOMPARE(tools, 14);
    QVERIFY2(!mnemonics.contains(QString()), qPrintable(mnemonics.join(QLatin1Char(' '))));
    QStringList distinct = mnemonics;
    distinct.removeDuplicates();
    // Equal lists after removing duplicates mean no two tools share a letter.
    QCOMPARE(distinct, mnemonics);
    // A letter that is also some tool's shortcut would give one key two tools.
    for (const QString &mnemonic : mnemonics)
        QVERIFY2(!shortcuts.contains(mnemonic), qPrintable(mnemonic));
}

void TestReportPreview::tabReachesTheToolBar()
{
    QWidget *first = nullptr;
    QSet<QString> reached;
    int tools = 0;
    int pageAfterSpace = 0;
    runPreview([&](ReportPreview &preview) {
        QVERIFY(activate(preview));
        // Taken before any Tab so that it shows where the focus starts when the preview opens.
        first = QApplication::focusWidget();
        // Export and Chart stay disabled without the schedule behind the pages.
        for (QToolButton *button : toolButtons(preview))
            tools += button->isEnabled() ? 1 : 0;
        // At most 30 Tabs, so a button missing from the focus chain ends the loop instead of
        // cycling forever. The set counts each button once even when a cycle passes it again.
        for (int k = 0; k < 30 && reached.size() < tools; ++k) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (auto *button = qobject_cast<QToolButton *>(QApplication::focusWidget()))
                reached << button->text();
            // Space presses the focused Next Page button. Passing it again on the last page leaves
            // page 2, as paging shows.
            if (QApplication::focusWidget() == preview.findChild<QToolBar *>()->widgetForAction(preview.actNextPage))
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        }
        pageAfterSpace = preview.pageView()->currentPage();
        // first stays set only if the focus started on the pages.
        first = first == preview.pageView() ? first : nullptr;
    });
    QVERIFY2(first, "the pages have the focus when the preview opens");
    QCOMPARE(int(reached.size()), tools);
    QCOMPARE(pageAfterSpace, 2);
}

void TestReportPreview::everyControlHasAName()
{
    QStringList unnamed;
    QStringList names;
    runPreview([&](ReportPreview &preview) {
        // A std::function lets the lambda call itself down the accessible tree.
        const std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *node) {
            const QAccessible::Role role = node->role();
            // Buttons, the page counter's static text, scroll bars and the page view itself count
            // as controls. Invisible ones are skipped, and class names are collected so a failure
            // lists what lacks a name.
            const bool control = role == QAccessible::Button || role == QAccessible::StaticText
                                 || role == QAccessible::ScrollBar || node->object() == preview.pageView();
            if (control && !node->state().invisible) {
                const QString name = node->text(QAccessible::Name);
                (name.isEmpty() ? unnamed : names) << QString::fromLatin1(node->object()->metaObject()->className());
            }
            for (int k = 0; k < node->childCount(); ++k)
                walk(node->child(k));
        };
        walk(QAccessible::queryAccessibleInterface(&preview));
    });
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char(' '))));
    // The fourteen tools, the page counter, the pages and their scroll bar.
    QCOMPARE(names.size(), 17);
}

void TestReportPreview::printerSetupWithoutPrinter()
{
    // The message appears only when no printer exists, so on a machine with one the test says
    // nothing.
    if (!QPrinterInfo::availablePrinters().isEmpty())
        QSKIP("a printer is installed here");
    runPreview([&](ReportPreview &preview) {
        preview.actPrinterSetup->trigger();
        // The preview stays open after the message.
        QVERIFY(preview.isVisible());
    });
    QCOMPARE(m_messages.messages, QStringList{"No printer is installed. Save the report as a PDF file instead."});
}

void TestReportPreview::savedReportLoadsBack()
{
    const QString path = QDir(QDir::currentPath()).filePath(QStringLiteral("saved.pdf"));
    int loadedPages = -1;
    QString viewerTitle;
    QStringList tools;
    QString counterAfterLast;
    runPreview([&](ReportPreview &preview) {
        QVERIFY(preview.saveReport(path));
        // Both the file dialog's answer and the viewer's handler are queued before Load, because
        // the dialog and then the viewer each block.
        answerNextFileDialog(path);
        whenLoaded([&](ReportPreview &loaded) {
            viewerTitle = loaded.windowTitle();
            loadedPages = loaded.pageView()->pageCount();
            for (QToolButton *button : toolButtons(loaded))
                tools << button->text();
            QVERIFY(activate(loaded));
            // Alt L is the Last Page button's letter.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::AltModifier);
            QTRY_COMPARE(loaded.pageView()->currentPage(), 2);
            counterAfterLast = loaded.lblPage->text();
        });
        preview.actLoad->trigger();
    });
    QCOMPARE(loadedPages, 2);
    QCOMPARE(viewerTitle, QStringLiteral("Amortization Schedule Report - saved.pdf"));
    // The loaded viewer shows ten of the fourteen tools, without Save, Load, Export and Chart.
    QCOMPARE(tools, (QStringList{"&Whole Page", "&100 %", "Page Wi&dth", "&First Page", "P&revious Page", "&Next Page",
                                 "&Last Page", "Printer &Setup...", "&Print...", "&Close"}));
    QCOMPARE(counterAfterLast, QStringLiteral("Page 2 of 2"));
    QVERIFY(m_messages.all.isEmpty());
}

void TestReportPreview::loadingSomethingElseFails()
{
    const QString path = QDir(QDir::currentPath()).filePath(QStringLiteral("notes.pdf"));
    // A file named .pdf whose bytes are not a PDF at all.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a report\n");
    file.close();
    bool loaded = true;
    runPreview([&](ReportPreview &preview) { loaded = preview.loadReport(path); });
    QVERIFY(!loaded);
    QCOMPARE(m_messages.messages,
             QStringList{QStringLiteral("Could not open %1 as a saved report.").arg(QDir::toNativeSeparators(path))});
}

void TestReportPreview::savingWhereNothingCanBeWritten()
{
    // The directory does not exist, and the save is expected to fail rather than create it.
    const QString path = QDir(QDir::currentPath()).filePath(QStringLiteral("missing/report.pdf"));
    bool saved = true;
    runPreview([&](ReportPreview &preview) { saved = preview.saveReport(path); });
    QVERIFY(!saved);
    QCOMPARE(m_messages.messages,
             QStringList{QStringLiteral("Could not save the report as %1.").arg(QDir::toNativeSeparators(path))});
}

QTEST_MAIN(TestReportPreview)
#include "reportpreview_test.moc"
