#pragma once

#include "calcutils/loanscore.h"

#include <QWidget>

#include <array>

class QLabel;

// One factor as the panel lists it.
struct FactorLine
{
    QString name;
    QString value;
    QString average;  // empty for a choice
    int weight = 0;
    double term = 0;  // what the factor adds to the unscaled score
};

// A factor's effect drawn from a middle line: to the right in green when it
// raises the score, to the left in red when it lowers it. Every bar of the
// panel shares one scale, on which the largest effect fills half the width.
class EffectBar : public QWidget
{
public:
    explicit EffectBar(QWidget *parent = nullptr);
    void setTerm(double term, double largest);
    // The bar as it is drawn; empty when the term is 0.
    QRect barRect() const;
    QColor barColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_term = 0;
    double m_largest = 0;
};

// "Why this score": the factors of the last successful calculation, each
// with the loan's value, the lender's average and weight and its effect on
// the shown score; or "Press Calculate" while there is none.
class ScoreExplanation : public QWidget
{
    Q_OBJECT
public:
    explicit ScoreExplanation(QWidget *parent = nullptr);

    // Lists the factors in the order given; a non-empty clamp note goes below.
    void showFactors(const std::array<FactorLine, scoreFactorCount> &lines, const QString &clampNote);
    void showNothing();

    // What a listed line shows: name, value, average, weight and effect.
    QStringList lineTexts(int line) const;
    const EffectBar *bar(int line) const;
    QString clampText() const;
    bool asksForCalculate() const;

private:
    struct Row
    {
        QLabel *name;
        QLabel *value;
        QLabel *average;
        QLabel *weight;
        QLabel *effect;
        EffectBar *bar;
    };

    void showRows(bool shown);

    std::array<Row, scoreFactorCount> m_rows;
    QList<QLabel *> m_headings;
    QLabel *m_pressCalculate;
    QLabel *m_clamp;
    QLabel *m_baseline;
};
