#pragma once

#include "reportlayout.h"

#include <optional>
#include <string>
#include <string_view>

enum class ExportFormat { Xlsx, Csv };

// The format that a file name's extension names (".xlsx", ".csv", in any
// case); nothing for another extension or none.
std::optional<ExportFormat> exportFormatOf(std::string_view fileName);

// Writes the schedule as the report shows it into the file at path:
// - XLSX: a sheet "Schedule" with the loan's header texts above the column
//   captions, a row per payment, a bold total row after each year and a bold
//   grand total; a sheet "Chart" with the balance over the due dates.
// - CSV (RFC 4180): the caption line and a line per payment, amounts with a
//   "." and no grouping, dates as YYYY-MM-DD.
// The file is written under a temporary name in the same folder that then
// replaces path. A failure throws AppError with the reason and leaves neither
// the temporary file nor anything new under path.
void exportSchedule(const ReportedSchedule &schedule, ExportFormat format, const std::string &path);
