#pragma once

#include "pagesource.h"
#include "reportlayout.h"

#include <vector>

class QString;

// The pages of a laid-out report on US Letter, portrait, with 12.7 mm
// margins on every side. A text wider than its fit width is drawn condensed
// until it fits.
class ReportPages : public PageSource
{
public:
    explicit ReportPages(const std::vector<ReportPage> &pages);

    int pageCount() const override;
    QPageLayout pageLayout() const override;
    void paint(int index, QPainter &painter) const override;

private:
    const std::vector<ReportPage> &m_pages;
};

// Writes the pages as a PDF file under the report's title; false when it
// cannot be written. The preview's Save and the command line both use it.
bool saveReportPdf(const PageSource &pages, const QString &path);
