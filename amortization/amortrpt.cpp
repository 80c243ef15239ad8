/*
 * Ties one schedule table to a report: qRepBeforePrint stamps today's print date, reads the
 * table's rows into a ReportedSchedule with the terms and lays out its pages; preview does that
 * first, then shows ReportPreview modally over them.
 */
#include "amortrpt.h"

#include "reportpreview.h"

#include "datastore/table.h"

ScheduleReport::ScheduleReport(ReportHeader header, const ScheduleTerms &terms, TTable &table, Messages &messages)
    : m_header(std::move(header))
    , m_terms(terms)
    , m_table(table)
    , m_messages(messages)
{
}

void ScheduleReport::qRepBeforePrint()
{
    if (!m_table.active())
        m_table.open();
    m_header.printDate = DateToStr(Today());
    m_schedule = reportedSchedule(m_header, readScheduleRows(m_table), m_terms);
    m_pages = layoutReport(m_schedule);
}

void ScheduleReport::preview(QWidget *parent)
{
    qRepBeforePrint();
    ReportPreview window(m_schedule, m_pages, m_messages, parent);
    window.exec();
}

TfrmAmortRpt::TfrmAmortRpt(ReportHeader header, const ScheduleTerms &terms, TTable &table, Messages &messages)
    : qRep(std::move(header), terms, table, messages)
{
}
