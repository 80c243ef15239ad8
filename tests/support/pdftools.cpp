/*
 * Runs poppler's pdftotext and pdfinfo as child processes through one helper that returns their
 * standard output, or empty text after a warning when the tool fails, runs past 20 seconds or
 * exits non-zero. pdfPages splits the layout text at form feeds and cleans each line, pdfInfo
 * looks for the line that starts with the field and a colon, and pdfWords parses the bounding-box
 * output into words measured in millimetres.
 */
#include "pdftools.h"

#include <QProcess>
#include <QRegularExpression>
#include <QtDebug>

namespace {

// What the tool printed; empty, after a warning, when it failed.
QString output(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning().noquote() << program << "failed:" << process.readAllStandardError();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

QString pdfLayoutText(const QString &path)
{
    return output(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
}

QList<QStringList> pdfPages(const QString &path)
{
    // When the tool failed, the empty output splits into one empty page, which the last-page check
    // removes, so the result has no pages.
    QStringList pageTexts = pdfLayoutText(path).split(QLatin1Char('\f'));
    // The text ends with a form feed after the last page.
    if (pageTexts.constLast().trimmed().isEmpty())
        pageTexts.removeLast();
    QList<QStringList> pages;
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

QString pdfInfo(const QString &path, const QString &field)
{
    const QString prefix = field + QLatin1Char(':');
    for (const QString &line : output(QStringLiteral("pdfinfo"), {path}).split(QLatin1Char('\n'))) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed();
    }
    return {};
}

QList<PdfWord> pdfWords(const QString &path, int page)
{
    // A point is 1/72 inch, so about 0.3528 mm: an xMin of 72 becomes 25.4 mm.
    constexpr double kMillimetresPerPoint = 25.4 / 72.0;
    const QString number = QString::number(page);
    const QString boxes =
        output(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), number,
                                             QStringLiteral("-l"), number, path, QStringLiteral("-")});
    static const QRegularExpression word(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<PdfWord> words;
    for (const QRegularExpressionMatch &match : word.globalMatch(boxes)) {
        const auto mm = [&](int field) { return match.captured(field).toDouble() * kMillimetresPerPoint; };
        words.append({match.captured(5), QRectF(QPointF(mm(1), mm(2)), QPointF(mm(3), mm(4)))});
    }
    return words;
}
