#include "modalwindow.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

namespace {

constexpr std::chrono::milliseconds kStep(10);

}  // namespace

void whenModal(const std::function<bool(QWidget &)> &matches, const std::function<void(QWidget &)> &body,
               std::chrono::milliseconds patience)
{
    QTimer::singleShot(kStep, [matches, body, patience] {
        const QPointer<QWidget> window = QApplication::activeModalWidget();
        if (!window || !matches(*window)) {
            if (patience > kStep)
                whenModal(matches, body, patience - kStep);
            return;
        }
        // The offscreen platform has no window manager to hand a new window
        // the keyboard; and the window system may call it active before the
        // application has moved the focus into it.
        window->activateWindow();
        if (QTest::qWaitFor([&] { return QApplication::activeWindow() == window; }))
            body(*window);
        else
            QTest::qFail("the modal window never became active", __FILE__, __LINE__);
        if (!window || !window->isVisible())
            return;
        window->close();
        if (auto *dialog = qobject_cast<QDialog *>(window.data()); dialog && dialog->isVisible())
            dialog->QDialog::done(QDialog::Rejected);
    });
}
