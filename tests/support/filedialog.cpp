/*
 * Answers a file dialog by setting its folder, file type and typed name and then accepting it,
 * repeated through QTRY for up to five seconds until the dialog is hidden; answerNextFileDialog
 * hands the same answer to whenModal for the next file dialog.
 */
#include "filedialog.h"

#include "modalwindow.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

void answerFileDialog(QFileDialog &dialog, const QString &path, const QString &filter)
{
    const QFileInfo file(path);
    const auto answered = [&] {
        dialog.setDirectory(file.absolutePath());
        auto *types = dialog.findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        if (types && !filter.isEmpty()) {
            // As the user's choice of a file type does, which the dialog tells.
            types->setCurrentIndex(types->findText(filter));
            // setCurrentIndex emits neither activated signal, since only user interaction raises
            // them, so both are emitted here for the dialog's own handlers to apply the filter.
            emit types->activated(types->currentIndex());
            emit types->textActivated(filter);
        }
        if (auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            name->setText(file.fileName());
        static_cast<QDialog &>(dialog).accept();
        return !dialog.isVisible();
    };
    QTRY_VERIFY_WITH_TIMEOUT(answered(), 5000);
}

void answerNextFileDialog(const QString &path, const QString &filter)
{
    whenModal<QFileDialog>([path, filter](QFileDialog &dialog) { answerFileDialog(dialog, path, filter); });
}
