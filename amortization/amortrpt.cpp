#include "amortrpt.h"

#include "reportpreview.h"

#include "datastore/table.h"

ScheduleReport::ScheduleReport(ReportHeader header, const ScheduleTerms &terms, TTable &table)
    : m_header(std::move(header))
    , m_terms(terms)
    , m_table(table)
{
}

void ScheduleReport::qRepBeforePrint()
{
    m_schedule = readReportedSchedule(m_header, m_terms, m_table);
    m_pages = layoutReport(m_schedule);
}

void ScheduleReport::preview(QWidget *parent, Messages &messages)
{
    qRepBeforePrint();
    ReportPreview window(m_schedule, m_pages, messages, parent);
    window.exec();
}

TfrmAmortRpt::TfrmAmortRpt(ReportHeader header, const ScheduleTerms &terms, TTable &table)
    : qRep(std::move(header), terms, table)
{
}
