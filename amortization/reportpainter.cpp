/*
 * Draws laid-out report pages onto any paint device and writes them to PDF. ReportPages serves the
 * pages to views and printers through the PageSource interface, always with a fixed Letter layout.
 * paint scales each page's millimetre positions with a DeviceScale built from the device's logical
 * resolution, then draws its texts, rules and boxes, in that order. The fitted font condenses each
 * text until it fits its room.
 */
#include "reportpainter.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>

#include <algorithm>
#include <cmath>

using namespace ReportMetrics;

namespace {

// Millimetres on the page to the device's units.
class DeviceScale
{
public:
    // Logical dots per inch divided by 25.4 millimetres per inch; for example, 1200 dpi gives
    // about 47.24 device units per millimetre.
    explicit DeviceScale(const QPaintDevice &device)
        : m_x(device.logicalDpiX() / 25.4)
        , m_y(device.logicalDpiY() / 25.4)
    {
    }

    QRectF rect(double x, double y, double width, double height) const
    {
        return QRectF(x * m_x, y * m_y, width * m_x, height * m_y);
    }
    QPointF point(double x, double y) const { return QPointF(x * m_x, y * m_y); }
    qreal width(double millimetres) const { return millimetres * m_x; }

private:
    double m_x;
    double m_y;
};

// The font narrowed until the text is no wider than room on the device.
QFont fitted(QFont font, const QString &text, qreal room, const QPaintDevice &device)
{
    int stretch = QFont::Unstretched;
    qreal width = QFontMetricsF(font, &device).horizontalAdvance(text);
    // Each pass scales the stretch by room over width, stepping down at least 1 and never below 1.
    // For example, a text 110 wide in a room of 100 goes from a stretch of 100 to 90 and is then
    // measured again; at a stretch of 1 the loop stops, however wide the text still is.
    while (width > room && stretch > 1) {
        stretch = std::clamp(static_cast<int>(std::floor(stretch * room / width)), 1, stretch - 1);
        font.setStretch(stretch);
        width = QFontMetricsF(font, &device).horizontalAdvance(text);
    }
    return font;
}

void paintPage(const ReportPage &page, QPainter &painter, const DeviceScale &scale)
{
    QFont font(QStringLiteral("Arial"), 10);
    for (const TextItem &item : page.texts) {
        font.setBold(item.bold);
        const QString text = QString::fromStdString(item.text);
        const int align = (item.align == TextAlign::Right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop;
        const QRectF box = scale.rect(item.x, item.y, item.width, kTextHeight);
        // A fit width of 0 means the room is the text's own box.
        painter.setFont(
            fitted(font, text, item.fitWidth > 0 ? scale.width(item.fitWidth) : box.width(), *painter.device()));
        // TextDontClip keeps a text that still overflows its box visible.
        painter.drawText(box, align | Qt::TextDontClip, text);
    }
    // No brush, so the boxes are drawn as outlines only.
    painter.setBrush(Qt::NoBrush);
    for (const LineItem &line : page.lines) {
        painter.setPen(QPen(Qt::black, scale.width(line.penWidth)));
        painter.drawLine(scale.point(line.x, line.y), scale.point(line.x + line.length, line.y));
    }
    for (const RectItem &rect : page.rects) {
        painter.setPen(QPen(Qt::black, scale.width(rect.penWidth)));
        painter.drawRect(scale.rect(rect.x, rect.y, rect.width, rect.height));
    }
}

}  // namespace

ReportPages::ReportPages(const std::vector<ReportPage> &pages)
    : m_pages(pages)
{
}

int ReportPages::pageCount() const
{
    return static_cast<int>(m_pages.size());
}

QPageLayout ReportPages::pageLayout() const
{
    return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                       QMarginsF(kMargin, kMargin, kMargin, kMargin), QPageLayout::Millimeter);
}

void ReportPages::paint(int index, QPainter &painter) const
{
    // at throws for an index outside the pages.
    paintPage(m_pages.at(static_cast<std::size_t>(index)), painter, DeviceScale(*painter.device()));
}

bool saveReportPdf(const PageSource &pages, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QPdfWriter pdf(&file);
    pdf.setTitle(QString::fromLatin1(kReportTitle));
    pdf.setCreator(QStringLiteral("Quillmont Calculator"));
    // Also false when painting fails or the final flush fails.
    return paintPages(pages, pdf, allPages(pages)) && file.flush();
}
