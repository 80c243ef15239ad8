#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The text of a PDF file page by page as poppler's pdftotext lays it out,
// each line with its runs of blanks collapsed so that columns compare as
// single-spaced text; empty lines are dropped.
QList<QStringList> pdfPages(const QString &path);

// A field of what poppler's pdfinfo says of a PDF file, such as "Pages",
// "Page size" or "Title"; empty when it does not name it.
QString pdfInfo(const QString &path, const QString &field);
