/*
 * Builds the "Why this score" panel: a title, then a grid with a heading row and one row per
 * factor (five labels and an EffectBar), a clamp note, a baseline line, and a centred "Press
 * Calculate" request. showFactors fills every row and scales all the bars against the largest
 * absolute term. showNothing clears them. Both finish in showRows, which shows either the grid or
 * the request, never both. The read-back accessors return what the labels currently show.
 */
#include "scoreexplanation.h"

#include "loanscoring.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

const QString kPressCalculate = QStringLiteral("Press Calculate");

QLabel *addLabel(QGridLayout *grid, int row, int column, Qt::Alignment alignment)
{
    auto *label = new QLabel(grid->parentWidget());
    label->setAlignment(alignment | Qt::AlignVCenter);
    grid->addWidget(label, row, column);
    return label;
}

}  // namespace

EffectBar::EffectBar(QWidget *parent)
    : QWidget(parent)
{
    setMinimumSize(64, 14);
}

void EffectBar::setTerm(double term, double largest)
{
    m_term = term;
    m_largest = largest;
    update();
}

QRect EffectBar::barRect() const
{
    // A zero largest also guards the division below; showNothing passes 0 and 0 so that no bar is
    // drawn.
    if (m_term == 0 || m_largest == 0)
        return {};
    const int middle = width() / 2;
    // The term's share of the largest term, times the half-width less one, rounded, at least 1
    // pixel. Example: width 64 gives middle 32; a term of -3 with largest 6 gives lround(0.5 × 31)
    // = 16, a 16-pixel bar. A tiny nonzero term still gets one pixel.
    const int length = std::max(1, static_cast<int>(std::lround(std::fabs(m_term) / m_largest * (middle - 1))));
    const int top = 3;
    const int height = this->height() - 6;
    // A positive bar starts at middle+1. A negative bar ends at middle-1. This leaves column
    // middle free for the centre line.
    return m_term > 0 ? QRect(middle + 1, top, length, height) : QRect(middle - length, top, length, height);
}

QColor EffectBar::barColor() const
{
    return m_term > 0 ? QColor(Qt::green) : QColor(Qt::red);
}

void EffectBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect bar = barRect();
    if (!bar.isEmpty()) {
        painter.fillRect(bar, barColor());
        painter.setPen(barColor().darker(160));
        // The outline is drawn one pixel in on the right and bottom so that it covers the same
        // pixels as the fill.
        painter.drawRect(bar.adjusted(0, 0, -1, -1));
    }
    // The centre line is drawn last, and it is drawn even when there is no bar.
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(width() / 2, 0, width() / 2, height() - 1);
}

ScoreExplanation::ScoreExplanation(QWidget *parent)
    : QWidget(parent)
{
    auto *panel = new QVBoxLayout(this);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setSpacing(8);

    // Headed like the window's own sections.
    auto *title = new QLabel(QStringLiteral("Why this score"), this);
    QFont titleFont = title->font();
    titleFont.setPointSize(10);
    titleFont.setBold(true);
    title->setFont(titleFont);
    panel->addWidget(title);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    panel->addLayout(grid);

    const struct
    {
        const char *text;
        Qt::Alignment alignment;
    } headings[] = {{"Factor", Qt::AlignLeft},    {"Loan", Qt::AlignLeft},    {"Average", Qt::AlignLeft},
                    {"Weight", Qt::AlignHCenter}, {"Effect", Qt::AlignRight}, {"", Qt::AlignHCenter}};
    // One label per column. The sixth heading is empty and sits over the bars.
    for (int column = 0; column < 6; ++column) {
        QLabel *heading = addLabel(grid, 0, column, headings[column].alignment);
        heading->setText(QString::fromLatin1(headings[column].text));
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        m_headings << heading;
    }
    const int firstRow = 1;
    for (int line = 0; line < scoreFactorCount; ++line) {
        const int row = firstRow + line;
        Row &r = m_rows[line];
        r.name = addLabel(grid, row, 0, Qt::AlignLeft);
        r.value = addLabel(grid, row, 1, Qt::AlignLeft);
        r.average = addLabel(grid, row, 2, Qt::AlignLeft);
        r.weight = addLabel(grid, row, 3, Qt::AlignHCenter);
        r.effect = addLabel(grid, row, 4, Qt::AlignRight);
        r.bar = new EffectBar(this);
        grid->addWidget(r.bar, row, 5);
    }
    // Only the bar column takes the panel's spare width, so the bars get whatever room is left.
    grid->setColumnStretch(5, 1);

    const int afterRows = firstRow + scoreFactorCount;
    m_clamp = new QLabel(this);
    // The clamp note and the baseline each span all six columns, below the last factor row.
    grid->addWidget(m_clamp, afterRows, 0, 1, 6);
    m_baseline = new QLabel(QString::fromLatin1(kEffectsBaseline), this);
    grid->addWidget(m_baseline, afterRows + 1, 0, 1, 6);

    // Only one of the list and the request is shown; the request takes the
    // middle of the panel.
    m_pressCalculate = new QLabel(kPressCalculate, this);
    m_pressCalculate->setAlignment(Qt::AlignCenter);
    panel->addWidget(m_pressCalculate, 1);
    panel->addStretch(0);

    // The panel starts with the request showing and the grid hidden.
    showNothing();
}

void ScoreExplanation::showFactors(const std::array<FactorLine, scoreFactorCount> &lines, const QString &clampNote)
{
    // The largest absolute term sets the scale for every bar. If all terms are 0, largest stays 0
    // and every bar is empty.
    double largest = 0;
    for (const FactorLine &line : lines)
        largest = std::max(largest, std::fabs(line.term));
    for (int at = 0; at < scoreFactorCount; ++at) {
        const Row &r = m_rows[at];
        const FactorLine &line = lines[at];
        r.name->setText(line.name);
        r.value->setText(line.value);
        r.average->setText(line.average);
        r.weight->setText(QString::number(line.weight));
        r.effect->setText(QString::fromStdString(effectText(line.weight, line.term)));
        r.bar->setTerm(line.term, largest);
    }
    // The note is set before showRows because showRows hides the clamp label when its text is
    // empty.
    m_clamp->setText(clampNote);
    showRows(true);
}

void ScoreExplanation::showNothing()
{
    for (const Row &r : m_rows) {
        for (QLabel *label : {r.name, r.value, r.average, r.weight, r.effect})
            label->clear();
        r.bar->setTerm(0, 0);
    }
    m_clamp->clear();
    showRows(false);
}

void ScoreExplanation::showRows(bool shown)
{
    for (QLabel *heading : m_headings)
        heading->setVisible(shown);
    for (const Row &r : m_rows) {
        for (QWidget *part : std::initializer_list<QWidget *>{r.name, r.value, r.average, r.weight, r.effect, r.bar})
            part->setVisible(shown);
    }
    // The clamp label shows only with the rows and only when a note was given.
    m_clamp->setVisible(shown && !m_clamp->text().isEmpty());
    m_baseline->setVisible(shown);
    m_pressCalculate->setVisible(!shown);
}

QStringList ScoreExplanation::lineTexts(int line) const
{
    const Row &r = m_rows[line];
    return {r.name->text(), r.value->text(), r.average->text(), r.weight->text(), r.effect->text()};
}

const EffectBar *ScoreExplanation::bar(int line) const
{
    return m_rows[line].bar;
}

QString ScoreExplanation::clampText() const
{
    return m_clamp->text();
}

bool ScoreExplanation::asksForCalculate() const
{
    // isHidden reflects only this label's own hide or show, so the answer holds even while the
    // panel itself is not on screen.
    return !m_pressCalculate->isHidden();
}
