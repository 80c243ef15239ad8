/*
 * Shows a PageSource's pages in one scrolling column, each page rendered into a cached image at a
 * DPI set by the zoom mode and the viewport size. relayout recomputes that DPI, the page size in
 * pixels and the scroll ranges on every resize and zoom change; paintEvent draws the pages
 * reaching the viewport and keeps only their images. The current page, counted from 1, follows
 * scrolling through pageInView and is announced by currentPageChanged, while m_paging stops
 * scrolls made by the code itself from replacing the page it set.
 */
#include "pageview.h"

#include "pagesource.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

// Pixels around each page.
constexpr int kGap = 10;
// relayout never goes below this DPI, so a tiny viewport still gives each page a few pixels.
constexpr int kCoarsestDpi = 4;
constexpr double kMetresPerInch = 0.0254;

}  // namespace

PageView::PageView(const PageSource &pages, QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_pages(pages)
    , m_layout(pages.pageLayout())
{
    setAccessibleName(tr("Report pages"));
    setFocusPolicy(Qt::StrongFocus);
    // A fixed width for the pages to fit, whatever the page count.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setAccessibleName(tr("Scroll through the pages"));
    horizontalScrollBar()->setAccessibleName(tr("Scroll across the page"));
}

int PageView::pageCount() const
{
    return m_pages.pageCount();
}

void PageView::setCurrentPage(int page)
{
    // Out-of-range pages are clamped; an empty source still gives page 1.
    page = std::clamp(page, 1, std::max(1, pageCount()));
    // m_paging stops scrollContentsBy from putting pageInView in place of the requested page.
    m_paging = true;
    // Puts the page's top kGap below the viewport's top: page 3 with 1100-pixel pages scrolls to 2
    // × 1110 = 2220.
    verticalScrollBar()->setValue((page - 1) * (m_pageSize.height() + kGap));
    m_paging = false;
    setCurrent(page);
}

void PageView::setZoom(Zoom zoom)
{
    m_zoom = zoom;
    relayout();
}

QRect PageView::pageRect(int page) const
{
    const int contentWidth = m_pageSize.width() + 2 * kGap;
    // A page narrower than the viewport is centred; a wider one starts kGap in and follows the
    // horizontal bar.
    const int x = contentWidth <= viewport()->width() ? (viewport()->width() - m_pageSize.width()) / 2
                                                      : kGap - horizontalScrollBar()->value();
    // Example: page 2, height 1100, scrolled to 500 gives y = 10 + 1110 - 500 = 620.
    const int y = kGap + (page - 1) * (m_pageSize.height() + kGap) - verticalScrollBar()->value();
    return QRect(QPoint(x, y), m_pageSize);
}

void PageView::paintEvent(QPaintEvent *event)
{
    if (m_pageSize.isEmpty())
        return;
    QPainter painter(viewport());
    const int stride = m_pageSize.height() + kGap;
    // First page that can reach the view: scrolled to 2300 with stride 1110 gives (2300 - 10) /
    // 1110 = 2, that is page 3.
    const int first = std::max(0, (verticalScrollBar()->value() - kGap) / std::max(1, stride));
    std::map<int, QImage> inView;
    for (int index = first; index < pageCount(); ++index) {
        const QRect area = pageRect(index + 1);
        if (area.top() >= viewport()->height())
            break;
        auto drawn = m_drawn.find(index);
        // Pages missing from the cache are drawn even outside the repaint rectangle, so they enter
        // the cache.
        QImage image = drawn != m_drawn.end() ? drawn->second : drawPage(index);
        if (area.intersects(event->rect())) {
            painter.drawImage(area.topLeft(), image);
            painter.setPen(palette().color(QPalette::Shadow));
            // The frame lies one pixel outside the page's top and left edges.
            painter.drawRect(area.adjusted(-1, -1, 0, 0));
        }
        inView.emplace(index, std::move(image));
    }
    // Pages scrolled out of view are drawn again when they come back.
    m_drawn = std::move(inView);
}

void PageView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

void PageView::scrollContentsBy(int, int)
{
    viewport()->update();
    if (!m_paging)
        setCurrent(pageInView());
}

void PageView::relayout()
{
    const QSizeF inches = m_layout.fullRect(QPageLayout::Inch).size();
    const QSize room = viewport()->size() - QSize(2 * kGap, 2 * kGap);
    // A zoom other than WholePage or PageWidth uses the screen's own DPI.
    double dpi = logicalDpiY();
    if (m_zoom == Zoom::WholePage)
        dpi = std::min(room.width() / inches.width(), room.height() / inches.height());
    else if (m_zoom == Zoom::PageWidth)
        dpi = room.width() / inches.width();
    // Truncated to a whole DPI: PageWidth with 850 pixels of room and 8.5-inch paper gives 100. A
    // changed DPI drops the cached images made at the old size.
    const int fitted = std::max(kCoarsestDpi, static_cast<int>(std::floor(dpi)));
    if (fitted != m_dpi)
        m_drawn.clear();
    m_dpi = fitted;
    m_pageSize = QSize(qRound(inches.width() * m_dpi), qRound(inches.height() * m_dpi));

    // The page in view stays in view, whatever the new ranges do to the bars.
    m_paging = true;
    // kGap above the first page, then each page's height plus one gap.
    const int contentHeight = pageCount() * (m_pageSize.height() + kGap) + kGap;
    verticalScrollBar()->setRange(0, std::max(0, contentHeight - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    const int contentWidth = m_pageSize.width() + 2 * kGap;
    horizontalScrollBar()->setRange(0, std::max(0, contentWidth - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    m_paging = false;
    // Setting the kept page again scrolls back to it under the new ranges.
    setCurrentPage(m_current);
    viewport()->update();
}

QImage PageView::drawPage(int index) const
{
    QImage image(m_pageSize, QImage::Format_RGB32);
    // Fonts given in points take their size from the image's resolution.
    const int dotsPerMetre = qRound(m_dpi / kMetresPerInch);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // Moves the origin to the printable area's corner, where PageSource::paint starts.
    painter.translate(m_layout.paintRect(QPageLayout::Inch).topLeft() * m_dpi);
    m_pages.paint(index, painter);
    return image;
}

int PageView::pageInView() const
{
    const QScrollBar *bar = verticalScrollBar();
    // The ends of the range map to the first and last pages, so a last page shorter than the
    // viewport can still become current.
    if (bar->value() == bar->minimum())
        return 1;
    if (bar->value() == bar->maximum())
        return pageCount();
    const int middle = bar->value() + viewport()->height() / 2;
    // Otherwise the page under the viewport's middle line is current.
    return std::clamp((middle - kGap / 2) / (m_pageSize.height() + kGap) + 1, 1, std::max(1, pageCount()));
}

void PageView::setCurrent(int page)
{
    // No signal when the page has not changed.
    if (page == m_current)
        return;
    m_current = page;
    emit currentPageChanged(page);
}
