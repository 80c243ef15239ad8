/*
 * Paints a PageSource onto a paged device, one device page per listed index, and adapts a loaded
 * PDF file to PageSource by rendering each page as an image. paintPages gives the device the
 * source's layout before beginning the painter and starts a new device page before every page but
 * the first.
 */
#include "pagesource.h"

#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <numeric>

namespace {

// Pictures finer than this add memory, not sharpness, on paper.
constexpr int kFinestPictureDpi = 300;
constexpr qreal kPointsPerInch = 72.0;

}  // namespace

std::vector<int> allPages(const PageSource &source)
{
    std::vector<int> pages(static_cast<std::size_t>(source.pageCount()));
    std::iota(pages.begin(), pages.end(), 0);
    return pages;
}

bool paintPages(const PageSource &source, QPagedPaintDevice &device, const std::vector<int> &pages)
{
    device.setPageLayout(source.pageLayout());
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0)
            device.newPage();
        source.paint(pages[i], painter);
    }
    return painter.end();
}

std::unique_ptr<PdfPages> PdfPages::open(const QString &path)
{
    std::unique_ptr<PdfPages> pages(new PdfPages);
    // A file that loads but has no pages also gives null, since pageLayout reads page 0.
    if (pages->m_document.load(path) != QPdfDocument::Error::None || pages->m_document.pageCount() < 1)
        return nullptr;
    return pages;
}

int PdfPages::pageCount() const
{
    return m_document.pageCount();
}

QPageLayout PdfPages::pageLayout() const
{
    const QSizeF points = m_document.pagePointSize(0);
    // Width and height go into portrait order, and the orientation records which way the first
    // page lay.
    const QSizeF portrait(std::min(points.width(), points.height()), std::max(points.width(), points.height()));
    QPageLayout layout(QPageSize(portrait, QPageSize::Point),
                       points.width() > points.height() ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
    // The file's pages carry their own margins.
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

void PdfPages::paint(int index, QPainter &painter) const
{
    const QPaintDevice &device = *painter.device();
    const QSizeF paper = pageLayout().fullRect(QPageLayout::Point).size();
    // Each page keeps its own aspect ratio inside the first page's paper.
    const QSizeF page = m_document.pagePointSize(index).scaled(paper, Qt::KeepAspectRatio);
    // Example: a 612 × 792-point page on a 600 dpi printer renders at 300 dpi, 2550 × 3300 pixels,
    // and is stretched over 5100 × 6600 device dots.
    const int dpi = std::min(device.logicalDpiX(), kFinestPictureDpi);
    const QImage picture = m_document.render(index, (page * dpi / kPointsPerInch).toSize());
    const QRectF target(0, 0, page.width() * device.logicalDpiX() / kPointsPerInch,
                        page.height() * device.logicalDpiY() / kPointsPerInch);
    painter.drawImage(target, picture);
}
