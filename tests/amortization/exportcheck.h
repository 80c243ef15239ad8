#pragma once

#include "amortization/reportlayout.h"

#include <string>
#include <vector>

// Reads a table and its two exports back with the system Python, where
// Debian's dbfread and openpyxl live, and compares every cell with the table
// and every total with the report's pages. Returns what the checker printed:
// "compared N rows and M year totals\n" when everything agrees, otherwise a
// line per difference before it; status is its exit status.
std::string checkExport(const std::string &table, const std::string &workbook, const std::string &csv,
                        const std::vector<ReportPage> &pages, int &status);

// Exports the schedule as schedule.xlsx and schedule.csv into the working
// directory and checks them as checkExport does, against TEMPAMORT.DBF there
// and the schedule's report.
std::string checkScheduleExport(const ReportedSchedule &schedule, int &status);
