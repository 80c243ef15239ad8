#pragma once

#include "reportlayout.h"

#include <vector>

class Messages;
class QWidget;
class TTable;

// The schedule report: the rows of the schedule table under a header built
// from the loan's texts, with what the terms' payment options changed.
class ScheduleReport
{
public:
    // The header's print date is set each time the report is produced.
    ScheduleReport(ReportHeader header, const ScheduleTerms &terms, TTable &table);

    // Opens the table when it is closed, reads the rows, adds up their
    // totals, compares them with the loan without extra when there is one,
    // and lays out the pages. Table errors pass to the caller.
    void qRepBeforePrint();
    // Produces the report and shows it in the modal preview until the user
    // closes it.
    void preview(QWidget *parent, Messages &messages);

private:
    ReportHeader m_header;
    ScheduleTerms m_terms;
    TTable &m_table;
    ReportedSchedule m_schedule;
    std::vector<ReportPage> m_pages;
};

// Holds the report for one preview; never shown itself.
class TfrmAmortRpt
{
public:
    TfrmAmortRpt(ReportHeader header, const ScheduleTerms &terms, TTable &table);

    ScheduleReport qRep;
};
