/*
 * Walks the program's windows by pressing the buttons a user would press, starting at the main
 * window and going down through windows opened from inside other modal windows. Each modal window
 * is caught by a whenModal handler registered before the press that opens it. That handler visits
 * the window and can open further windows from inside it. Windows closed on the way are deleted
 * when the walk returns, before the main window that owns them.
 */
#include "everywindow.h"

#include "app/capsulebutton.h"
#include "app/clickablelabel.h"
#include "app/mainform.h"
#include "app/programinfo.h"

#include "amortization/amortbuiltin.h"
#include "amortization/amortchart.h"
#include "amortization/reportpreview.h"
#include "calculators/aprcalc.h"
#include "calculators/dbd.h"
#include "calculators/pmtcalc.h"
#include "scoring/pref.h"
#include "scoring/should_i.h"

#include "tests/support/modalwindow.h"

#include <QAction>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>

namespace {

using Visit = std::function<void(QWidget &)>;

// Runs open, which brings up a modal window of type Window; visits it, runs
// inside on it and closes it.
template<typename Window>
void visitModal(const std::function<void()> &open, const Visit &visit, const std::function<void(Window &)> &inside = {})
{
    // Records that the handler ran; if the window never opens, the check after open fails naming
    // the expected class.
    bool came = false;
    whenModal<Window>([&](Window &window) {
        came = true;
        // Waits until the window is shown on screen, so visit reads it as a user would see it.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        visit(window);
        if (inside)
            inside(window);
    });
    // The handler is already registered, so it catches the window that this press brings up.
    open();
    QVERIFY2(came, Window::staticMetaObject.className());
}

void visitPreview(TfrmAmortBuiltIn &schedule, const Visit &visit)
{
    // The chart opens from inside the preview, so it is visited while the schedule and the preview
    // are both still open.
    visitModal<ReportPreview>(
        [&] { schedule.BitBtnOK->click(); }, visit,
        [&](ReportPreview &preview) { visitModal<TfrmAmortChart>([&] { preview.actChart->trigger(); }, visit); });
}

void visitPreferences(TfrmShould_I &scoring, const Visit &visit)
{
    // The preferences button has no public member and is found by its object name.
    visitModal<TfrmPref>([&] { scoring.findChild<QPushButton *>(QStringLiteral("BitBtnPrefs"))->click(); }, visit);
}

}  // namespace

void visitEveryWindow(Messages &messages, const Visit &visit)
{
    TMainForm form(messages);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The closed windows go before the main window that owns them.
    const auto deleteClosedWindows =
        qScopeGuard([] { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); });
    // The main window is visited first, then the information window, then the tools in the order
    // the captions test expects.
    visit(form);
    visitModal<TfrmProgramInfo>([&] { QTest::mouseClick(form.BitBtnAdvert, Qt::LeftButton); }, visit);
    visitModal<TfrmPmtCalc>([&] { form.fcButtonGroupHousCalc->click(); }, visit);
    visitModal<TfrmAPRCalc>([&] { form.fcButtonGroupAprCalc->click(); }, visit);
    visitModal<TfrmDBD>([&] { form.fcButtonGroupdbd->click(); }, visit);
    // The preview and the chart are reached from inside the schedule window while it is open.
    visitModal<TfrmAmortBuiltIn>([&] { form.fcButtonGroupAmortSche->click(); }, visit,
                                 [&](TfrmAmortBuiltIn &window) { visitPreview(window, visit); });
    visitModal<TfrmShould_I>([&] { form.fcButtonGroupShould_I->click(); }, visit,
                             [&](TfrmShould_I &window) { visitPreferences(window, visit); });
}
