#pragma once

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

// The text of a PDF file as poppler's pdftotext lays it out, a form feed
// after each page.
QString pdfLayoutText(const QString &path);

// The text of a PDF file page by page as poppler's pdftotext lays it out,
// each line with its runs of blanks collapsed so that columns compare as
// single-spaced text; empty lines are dropped.
QList<QStringList> pdfPages(const QString &path);

// A field of what poppler's pdfinfo says of a PDF file, such as "Pages",
// "Page size" or "Title"; empty when it does not name it.
QString pdfInfo(const QString &path, const QString &field);

struct PdfWord
{
    QString text;
    QRectF box;  // millimetres from the top-left corner of the paper
};
// The words of one page, counted from 1, where pdftotext finds them.
QList<PdfWord> pdfWords(const QString &path, int page);
