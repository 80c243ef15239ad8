#include "messages.h"

#include <QApplication>
#include <QMessageBox>

namespace {

// The application's title, the caption of every message box. It is not the
// application's display name, which Qt appends to every window's caption.
const QString kApplicationTitle = QStringLiteral("Quillmont Calculator");

}  // namespace

void MessageBoxes::showMessage(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, kApplicationTitle, text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

void MessageBoxes::showError(const QString &text)
{
    QMessageBox box(QMessageBox::Critical, kApplicationTitle, text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}
