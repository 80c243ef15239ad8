#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <QPageLayout>

#include <map>

class PageSource;

// The pages of a source in a column, each drawn when it comes into view:
// zoomed to the whole page, its actual size or the page width.
class PageView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    enum class Zoom { WholePage, ActualSize, PageWidth };

    // The source must outlive the view.
    explicit PageView(const PageSource &pages, QWidget *parent = nullptr);

    int pageCount() const;
    // The page in view, counted from 1.
    int currentPage() const { return m_current; }
    // Scrolls the page, counted from 1, to the top of the view; a page
    // beyond either end goes to that end.
    void setCurrentPage(int page);
    Zoom zoom() const { return m_zoom; }
    void setZoom(Zoom zoom);
    // Where the page, counted from 1, stands in the viewport.
    QRect pageRect(int page) const;

signals:
    void currentPageChanged(int page);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // Fits the resolution to the zoom and the viewport, then the scroll bars
    // to the pages.
    void relayout();
    QImage drawPage(int index) const;
    // The page whose area holds the middle of the viewport, the first or
    // the last at either end of the scroll range.
    int pageInView() const;
    void setCurrent(int page);

    const PageSource &m_pages;
    const QPageLayout m_layout;
    Zoom m_zoom = Zoom::WholePage;
    int m_dpi = 0;
    QSize m_pageSize;
    int m_current = 1;
    bool m_paging = false;
    std::map<int, QImage> m_drawn;  // pages in view, by index
};
