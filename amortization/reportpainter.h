#pragma once

#include "reportlayout.h"

#include <vector>

class QPagedPaintDevice;
class QPrinter;
class QString;

// US Letter, portrait, 12.7 mm margins on every side.
void setReportPageLayout(QPagedPaintDevice &device);

// Paints the pages onto a device whose page layout is the report's, one
// device page per report page. False when the device cannot be painted on.
bool paintReport(const std::vector<ReportPage> &pages, QPagedPaintDevice &device);

// Readies a printer for the report: its document name, one copy of every
// page, no duplex, the report's page layout.
void prepareForReport(QPrinter &printer);

// Writes the report as a PDF file; false when it cannot be written.
bool saveReportPdf(const std::vector<ReportPage> &pages, const QString &path);
