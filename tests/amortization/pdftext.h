#pragma once

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

// What poppler's pdftotext reads from a PDF file: the independent reader of
// the reports the program writes.

// The text as pdftotext -layout gives it, one form feed after each page;
// empty when the file cannot be read.
QString pdfLayoutText(const QString &path);
// The same split into pages, each line with its runs of blanks collapsed, so
// the columns compare as single-spaced text.
QList<QStringList> pdfPages(const QString &path);
// What pdfinfo says of the file: its title, page count, page size ...
QString pdfInfo(const QString &path);
QString pdfTitle(const QString &path);

struct PdfWord
{
    QString text;
    QRectF box;  // millimetres from the top-left corner of the paper
};
// The words of one page, counted from 1, with their boxes.
QList<PdfWord> pdfWords(const QString &path, int page);
