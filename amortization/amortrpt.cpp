#include "amortrpt.h"

#include "reportpreview.h"

#include "datastore/table.h"

ScheduleReport::ScheduleReport(ReportHeader header, TTable &table)
    : m_table(table)
{
    m_schedule.header = std::move(header);
}

void ScheduleReport::qRepBeforePrint()
{
    m_schedule = readReportedSchedule(m_schedule.header, m_table);
    m_pages = layoutReport(m_schedule);
}

void ScheduleReport::preview(QWidget *parent, Messages &messages)
{
    qRepBeforePrint();
    ReportPreview window(m_schedule, m_pages, messages, parent);
    window.exec();
}

TfrmAmortRpt::TfrmAmortRpt(ReportHeader header, TTable &table)
    : qRep(std::move(header), table)
{
}
