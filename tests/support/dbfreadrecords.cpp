/*
 * Copies dbfread's live records from standard strings into Qt text, one map per record in file
 * order, after warning with the reader's output if it failed.
 */
#include "dbfreadrecords.h"

#include <QtDebug>

QList<QMap<QString, QString>> dbfreadRecords(const DbfreadTable &table)
{
    if (table.status != 0)
        qWarning("dbfread failed: %s", table.output.c_str());
    QList<QMap<QString, QString>> records;
    for (const DbfreadRecord &record : table.records) {
        QMap<QString, QString> values;
        for (const auto &[field, value] : record)
            values.insert(QString::fromStdString(field), QString::fromStdString(value));
        records << values;
    }
    return records;
}
