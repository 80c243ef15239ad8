#pragma once

#include <QPageLayout>
#include <QPdfDocument>

#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPainter;

// Pages that are painted one at a time, on the screen or on paper.
class PageSource
{
public:
    virtual ~PageSource() = default;

    virtual int pageCount() const = 0;
    // The paper and the margins of every page.
    virtual QPageLayout pageLayout() const = 0;
    // Paints a page, counted from 0, at the resolution of the painter's
    // device, the painter's origin at the top-left corner of the layout's
    // printable area.
    virtual void paint(int index, QPainter &painter) const = 0;
};

// Every page of the source, by index.
std::vector<int> allPages(const PageSource &source);

// Gives the device the source's page layout and paints the pages, by index,
// one device page each. False when the device cannot be painted on.
bool paintPages(const PageSource &source, QPagedPaintDevice &device, const std::vector<int> &pages);

// The pages of a PDF file, drawn as pictures of the paper of its first page.
class PdfPages : public PageSource
{
public:
    // Null when the file cannot be read as a PDF document.
    static std::unique_ptr<PdfPages> open(const QString &path);

    int pageCount() const override;
    QPageLayout pageLayout() const override;
    void paint(int index, QPainter &painter) const override;

private:
    PdfPages() = default;

    // render() and pagePointSize() are not const, though they change nothing.
    mutable QPdfDocument m_document;
};
