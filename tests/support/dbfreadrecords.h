#pragma once

#include "dbfread.h"

#include <QList>
#include <QMap>
#include <QString>

// The live records dbfread read (see readWithDbfread), as Qt text; empty,
// after a warning with the reader's output, when it could not read the file.
QList<QMap<QString, QString>> dbfreadRecords(const DbfreadTable &table);
