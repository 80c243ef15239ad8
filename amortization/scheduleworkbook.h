#pragma once

#include "reportlayout.h"

#include <string>

// The XLSX form of the export, written straight to path; throws AppError with
// the reason it failed.
void writeScheduleWorkbook(const ReportedSchedule &schedule, const std::string &path);
