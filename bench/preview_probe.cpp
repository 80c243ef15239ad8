// Runs the program's main window under an X server, opens the schedule
// window, asks for 480 months and presses Return, the Preview key, through
// the X server's test extension as a keyboard would. Prints, for each of the
// rounds asked for on the command line, the milliseconds from just before
// the key went to the X server until the first page of the preview was
// painted, put on the screen and the X server had answered a request sent
// after it; then quits. The first round is the first preview of the process.
#include "amortization/amortbuiltin.h"
#include "amortization/pageview.h"
#include "amortization/reportpreview.h"
#include "app/capsulebutton.h"
#include "app/mainform.h"
#include "app/startup.h"
#include "ui/messages.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr xcb_keysym_t kReturnKeysym = 0xff0d;

xcb_connection_t *xConnection()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// Waits until the X server has handled every request sent before.
void roundTrip()
{
    std::free(xcb_get_input_focus_reply(xConnection(), xcb_get_input_focus(xConnection()), nullptr));
}

xcb_keycode_t keycodeOf(xcb_keysym_t keysym)
{
    xcb_connection_t *connection = xConnection();
    const xcb_setup_t *setup = xcb_get_setup(connection);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t *mapping = xcb_get_keyboard_mapping_reply(
        connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, static_cast<uint8_t>(count)), nullptr);
    xcb_keycode_t found = 0;
    if (mapping) {
        const xcb_keysym_t *keysyms = xcb_get_keyboard_mapping_keysyms(mapping);
        for (int k = 0; k < count * mapping->keysyms_per_keycode && !found; ++k) {
            if (keysyms[k] == keysym)
                found = static_cast<xcb_keycode_t>(setup->min_keycode + k / mapping->keysyms_per_keycode);
        }
        std::free(mapping);
    }
    return found;
}

void pressKey(xcb_keycode_t keycode)
{
    for (uint8_t type : {uint8_t(XCB_KEY_PRESS), uint8_t(XCB_KEY_RELEASE)})
        xcb_test_fake_input(xConnection(), type, keycode, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(xConnection());
}

// Notes the end of the first window repaint that painted a page view: the
// window's handling of its exposure or update request, which puts what it
// painted on the screen before it returns.
class ProbeApplication : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        const bool result = QApplication::notify(receiver, event);
        if (event->type() == QEvent::Paint && qobject_cast<PageView *>(receiver->parent()))
            m_pagePainted = true;
        if (m_waiting && m_pagePainted && receiver->isWindowType()) {
            roundTrip();
            m_figures.push_back(std::chrono::duration<double, std::milli>(Clock::now() - m_keySent).count());
            m_waiting = false;
        }
        return result;
    }

    void pressAndTime(xcb_keycode_t keycode)
    {
        m_pagePainted = false;
        m_waiting = true;
        m_keySent = Clock::now();
        pressKey(keycode);
    }

    bool waiting() const { return m_waiting; }
    const std::vector<double> &figures() const { return m_figures; }

private:
    bool m_waiting = false;
    bool m_pagePainted = false;
    Clock::time_point m_keySent;
    std::vector<double> m_figures;
};

template<typename W>
W *activeModal()
{
    return qobject_cast<W *>(QApplication::activeModalWidget());
}

// Calls step every millisecond until it returns true.
void whenDone(const std::function<bool()> &step)
{
    QTimer::singleShot(1, [step] {
        if (!step())
            whenDone(step);
    });
}

}  // namespace

int main(int argc, char *argv[])
{
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 1;
    ProbeApplication application(argc, argv);
    prepareApplication();
    MessageBoxes messages;
    TMainForm MainForm(messages);
    MainForm.show();
    // Without a window manager nothing else gives the window the keyboard.
    if (!QTest::qWaitForWindowExposed(&MainForm))
        return 1;
    MainForm.activateWindow();
    if (!QTest::qWaitForWindowActive(&MainForm))
        return 1;
    const xcb_keycode_t returnKey = keycodeOf(kReturnKeysym);
    if (!returnKey)
        return 1;

    int done = 0;
    std::function<bool()> nextRound = [&] {
        auto *schedule = activeModal<TfrmAmortBuiltIn>();
        if (!schedule || !schedule->isVisible())
            return false;
        if (!schedule->isActiveWindow()) {
            schedule->activateWindow();
            return false;
        }
        if (done == rounds) {
            schedule->reject();
            QTimer::singleShot(0, &application, &QApplication::quit);
            return true;
        }
        schedule->edtTerm->setText(QStringLiteral("480"));
        schedule->edtMo2Prn->setText(QStringLiteral("480"));
        schedule->edtLoanAmt->setFocus();
        // The preview's modal loop runs inside the key's handling; this
        // round ends when it is closed.
        whenDone([&] {
            auto *preview = activeModal<ReportPreview>();
            if (!preview || application.waiting())
                return false;
            ++done;
            preview->reject();
            whenDone(nextRound);
            return true;
        });
        application.pressAndTime(returnKey);
        return true;
    };
    whenDone(nextRound);
    QTimer::singleShot(0, MainForm.fcButtonGroupAmortSche, [&] { MainForm.fcButtonGroupAmortSche->click(); });
    application.exec();
    if (int(application.figures().size()) != rounds)
        return 1;
    for (double figure : application.figures())
        std::printf("%.3f\n", figure);
    return 0;
}
