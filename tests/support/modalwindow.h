#pragma once

#include "ui/modal.h"

#include <QtTest>

#include <chrono>
#include <functional>

class QWidget;

// Runs body on the next modal window that matches, once it is the active
// modal widget and has the keyboard. Checks every 10 ms and gives up after
// patience, so a window that never comes cannot hang the test. A window the
// body left open is then closed, forced past a close handler that refuses,
// so a failed check cannot leave its modal loop running.
void whenModal(const std::function<bool(QWidget &)> &matches, const std::function<void(QWidget &)> &body,
               std::chrono::milliseconds patience = std::chrono::seconds(5));

// The same for the next modal window of type Window.
template<typename Window>
void whenModal(const std::function<void(Window &)> &body, std::chrono::milliseconds patience = std::chrono::seconds(5))
{
    whenModal([](QWidget &window) { return qobject_cast<Window *>(&window) != nullptr; },
              [body](QWidget &window) { body(static_cast<Window &>(window)); }, patience);
}

// Opens Window the way the main menu does and runs body in it as whenModal
// does. Fails the test when the window never came up.
template<typename Window, typename... Args>
void withModalWindow(const std::function<void(Window &)> &body, Args &...args)
{
    bool ran = false;
    whenModal<Window>([&](Window &window) {
        ran = true;
        body(window);
    });
    openModal<Window>(nullptr, args...);
    QVERIFY2(ran, "the window never came up");
}
