/*
 * Shows a save dialog whose name filters are the types' filters in the same order, so a filter's
 * position in the list is also its type's index, which picks both the default suffix and the value
 * left in chosen.
 */
#include "savedialog.h"

#include <QFileDialog>
#include <QStringList>

#include <algorithm>

QString askFileToWrite(QWidget *parent, const QString &caption, const QList<FileType> &types, int &chosen)
{
    QStringList filters;
    for (const FileType &type : types)
        filters << type.filter;
    QFileDialog dialog(parent, caption, QString(), filters.join(QStringLiteral(";;")));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(types.constFirst().suffix);
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString &filter) {
        // A filter not found in the list counts as the first type.
        dialog.setDefaultSuffix(types.at(std::max<qsizetype>(0, filters.indexOf(filter))).suffix);
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    chosen = static_cast<int>(std::max<qsizetype>(0, filters.indexOf(dialog.selectedNameFilter())));
    return dialog.selectedFiles().constFirst();
}
