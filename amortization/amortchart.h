#pragma once

#include "reportlayout.h"

#include <QDialog>

class Messages;
class QBarSet;
class QCategoryAxis;
class QChartView;
class QLineSeries;
class QPushButton;
class QStackedBarSeries;
class QValueAxis;

// The schedule as a picture: the balance as a line over the due dates and,
// per calendar year, the interest and the principal paid as stacked bars on
// a second axis; with an extra, the balance without it as a dashed line.
// Resting the pointer shows the figures under it.
class TfrmAmortChart : public QDialog
{
    Q_OBJECT
public:
    TfrmAmortChart(const ReportedSchedule &schedule, Messages &messages, QWidget *parent = nullptr);

    // Writes the chart as a PDF document when the name ends in ".pdf", as a
    // PNG image otherwise; false after telling the user why not.
    bool saveChart(const QString &path);
    // The figures under a point of the chart view: a year's bar or else the
    // payment nearest in time; empty outside the plot area.
    QString tipAt(QPoint viewPosition);

    QChartView *chartView;
    QLineSeries *serBalance;
    QLineSeries *serWithoutExtra;  // nullptr without an extra
    QStackedBarSeries *serYears;
    QBarSet *setInterest;
    QBarSet *setPrincipal;
    QCategoryAxis *axisYears;
    QValueAxis *axisBalance;
    QValueAxis *axisPaid;
    QPushButton *btnSave;
    QPushButton *btnClose;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void btnSaveClick();
    QString paymentTip(std::size_t row) const;
    QString yearTip(std::size_t year) const;

    const ReportedSchedule &m_schedule;
    Messages &m_messages;
};
