#pragma once

#include <QList>
#include <QString>

class QWidget;

struct FileType
{
    QString filter;  // "CSV file (*.csv)"
    QString suffix;  // "csv"
};

// Asks for a file to write, offering the types; a name typed without a
// suffix takes the chosen type's. Empty when the user cancels; otherwise
// chosen is the index of the type chosen.
QString askFileToWrite(QWidget *parent, const QString &caption, const QList<FileType> &types, int &chosen);
