/*
 * Runs poppler's pdftotext and pdfinfo on a PDF file and turns what they print into plain text,
 * per-page lines, a title or word boxes. Every reader goes through run. Run gives an empty string
 * when the tool cannot start, fails or takes over 20 seconds, so an unreadable file yields an
 * empty text, list or title rather than an error.
 */
#include "pdftext.h"

#include <QProcess>
#include <QRegularExpression>

namespace {

// pdftotext gives boxes in points, 72 to the inch; for example 72 pt times 25.4 / 72 is 25.4 mm.
constexpr double kMillimetresPerPoint = 25.4 / 72.0;

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A tool that is missing, exits with a nonzero code or runs past 20 seconds gives an empty
    // string, and whatever it printed is dropped.
    if (!process.waitForFinished(20000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

QString pdfLayoutText(const QString &path)
{
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
}

QList<QStringList> pdfPages(const QString &path)
{
    QList<QStringList> pages;
    QStringList pageTexts = pdfLayoutText(path).split(QLatin1Char('\f'));
    // The text ends with a form feed after the last page.
    if (!pageTexts.isEmpty() && pageTexts.constLast().trimmed().isEmpty())
        pageTexts.removeLast();
    for (const QString &page : pageTexts) {
        QStringList lines;
        for (const QString &line : page.split(QLatin1Char('\n'))) {
            const QString simple = line.simplified();
            if (!simple.isEmpty())
                lines << simple;
        }
        pages << lines;
    }
    return pages;
}

QString pdfInfo(const QString &path)
{
    return run(QStringLiteral("pdfinfo"), {path});
}

QString pdfTitle(const QString &path)
{
    // With no Title line the match fails and captured(1) is empty, so the title is empty.
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^Title:\\s*(.*)$"), QRegularExpression::MultilineOption)
            .match(pdfInfo(path));
    return match.captured(1).trimmed();
}

QList<PdfWord> pdfWords(const QString &path, int page)
{
    const QString number = QString::number(page);
    // The same number for -f and -l keeps the output to that one page.
    const QString html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), number,
                                                           QStringLiteral("-l"), number, path, QStringLiteral("-")});
    static const QRegularExpression word(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<PdfWord> words;
    for (const QRegularExpressionMatch &match : word.globalMatch(html)) {
        const auto mm = [&](int field) { return match.captured(field).toDouble() * kMillimetresPerPoint; };
        words.append({match.captured(5), QRectF(QPointF(mm(1), mm(2)), QPointF(mm(3), mm(4)))});
    }
    return words;
}
