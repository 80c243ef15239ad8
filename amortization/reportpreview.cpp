/*
 * A dialog that previews report pages in a PageView and lets the user zoom, page through, print,
 * save to PDF and load a saved PDF. When it is given a schedule, it can also export the schedule's
 * rows or chart them. Every constructor ends in the one that takes a Kind: Produced shows all
 * tools, while Loaded hides save, load, export and chart. The printer is created on first use and
 * reset to the report's settings around the print dialogs. Printing paints the page indexes that
 * chosenPages picks from the print range, repeated by withCopies. Failures are reported through
 * Messages.
 */
#include "reportpreview.h"

#include "amortchart.h"
#include "pageview.h"
#include "reportpainter.h"
#include "savedialog.h"

#include "calcutils/errors.h"

#include "ui/messages.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kTitle = QString::fromLatin1(kReportTitle);
const QString kPdfFilter = QStringLiteral("PDF files (*.pdf)");
const QString kXlsxFilter = QStringLiteral("Excel workbook (*.xlsx)");
const QString kCsvFilter = QStringLiteral("CSV file (*.csv)");

// A tool whose caption's "&" letter works with Alt, whose shortcut works
// anywhere in the window, and which Tab reaches.
template<typename Owner, typename Handler>
QAction *addTool(QToolBar *bar, const QString &text, const QKeySequence &shortcut, Owner *owner, Handler handler)
{
    QAction *action = bar->addAction(text);
    // Tool buttons show the icon text, which drops the "&" unless it is given.
    action->setIconText(text);
    action->setShortcut(shortcut);
    // The tooltip and the accessible name drop the "&", so "P&revious Page" reads as "Previous
    // Page".
    const QString caption = QString(text).remove(QLatin1Char('&'));
    action->setToolTip(QStringLiteral("%1 (%2)").arg(caption, shortcut.toString(QKeySequence::NativeText)));
    QWidget *button = bar->widgetForAction(action);
    // With tab focus only, clicking a tool leaves the keyboard focus where it was, usually on the
    // page view.
    button->setFocusPolicy(Qt::TabFocus);
    button->setAccessibleName(caption);
    // The owner is the connection's context, so the handler is disconnected when the owner is
    // destroyed; a lambda or a member pointer works.
    QObject::connect(action, &QAction::triggered, owner, handler);
    return action;
}

void prepareForReport(QPrinter &printer, const PageSource &pages)
{
    printer.setDocName(kTitle);
    // Each call resets the copies, duplex, paper source, range and layout, so choices from an
    // earlier print do not carry into the next dialog.
    printer.setCopyCount(1);
    printer.setDuplex(QPrinter::DuplexNone);
    printer.setPaperSource(QPrinter::Auto);
    // The print dialog takes page lists only within these pages.
    printer.setFromTo(1, pages.pageCount());
    printer.setPrintRange(QPrinter::AllPages);
    printer.setPageLayout(pages.pageLayout());
}

// The pages, by index, that the print range names: all, the one in view or
// the ranges typed, as far as the report goes.
std::vector<int> chosenPages(const QPrinter &printer, const PageSource &source, int currentPage)
{
    // The page in view is counted from 1, while the result holds indexes.
    if (printer.printRange() == QPrinter::CurrentPage)
        return {currentPage - 1};
    if (printer.printRange() != QPrinter::PageRange)
        return allPages(source);
    std::vector<int> pages;
    for (const QPageRanges::Range &range : printer.pageRanges().toRangeList()) {
        // Each range is clipped to 1 through the page count. For example, 3-9 on a five-page
        // report gives indexes 2, 3 and 4, and a range wholly outside the report gives nothing.
        for (int page = std::max(1, range.from); page <= std::min(range.to, source.pageCount()); ++page)
            pages.push_back(page - 1);
    }
    return pages;
}

// The pages repeated for each copy, where the printer makes no copies itself.
std::vector<int> withCopies(const std::vector<int> &pages, const QPrinter &printer)
{
    // With fewer than two copies, or a printer that makes copies itself, the list is returned
    // unchanged.
    if (printer.supportsMultipleCopies() || printer.copyCount() < 2)
        return pages;
    std::vector<int> copies;
    // Collated copies repeat the whole list, so pages 0,1 printed twice give 0,1,0,1; uncollated
    // copies repeat each page, giving 0,0,1,1.
    if (printer.collateCopies()) {
        for (int copy = 0; copy < printer.copyCount(); ++copy)
            copies.insert(copies.end(), pages.begin(), pages.end());
    } else {
        for (int page : pages)
            copies.insert(copies.end(), static_cast<std::size_t>(printer.copyCount()), page);
    }
    return copies;
}

}  // namespace

ReportPreview::ReportPreview(const std::vector<ReportPage> &pages, Messages &messages, QWidget *parent)
    : ReportPreview(Kind::Produced, nullptr, std::make_unique<ReportPages>(pages), kTitle, messages, parent)
{
}

ReportPreview::ReportPreview(const ReportedSchedule &schedule, const std::vector<ReportPage> &pages, Messages &messages,
                             QWidget *parent)
    : ReportPreview(Kind::Produced, &schedule, std::make_unique<ReportPages>(pages), kTitle, messages, parent)
{
}

ReportPreview::ReportPreview(Kind kind, const ReportedSchedule *schedule, std::unique_ptr<PageSource> pages,
                             const QString &title, Messages &messages, QWidget *parent)
    : QDialog(parent)
    , m_schedule(schedule)
    , m_pages(std::move(pages))
    , m_messages(messages)
{
    setWindowTitle(title);
    auto *bar = new QToolBar(tr("Report tools"), this);
    // The view keeps a reference to the source, which m_pages owns for the dialog's lifetime.
    m_view = new PageView(*m_pages, this);
    actWholePage = addTool(bar, tr("&Whole Page"), QKeySequence(Qt::CTRL | Qt::Key_0), this,
                           [this] { m_view->setZoom(PageView::Zoom::WholePage); });
    actActualSize = addTool(bar, tr("&100 %"), QKeySequence(Qt::CTRL | Qt::Key_1), this,
                            [this] { m_view->setZoom(PageView::Zoom::ActualSize); });
    actPageWidth = addTool(bar, tr("Page Wi&dth"), QKeySequence(Qt::CTRL | Qt::Key_2), this,
                           [this] { m_view->setZoom(PageView::Zoom::PageWidth); });
    bar->addSeparator();
    actFirstPage = addTool(bar, tr("&First Page"), QKeySequence(Qt::CTRL | Qt::Key_Home), this,
                           [this] { m_view->setCurrentPage(1); });
    // Previous and Next may ask for a page past either end; setCurrentPage keeps the view at that
    // end.
    actPriorPage = addTool(bar, tr("P&revious Page"), QKeySequence(Qt::Key_PageUp), this,
                           [this] { m_view->setCurrentPage(m_view->currentPage() - 1); });
    lblPage = new QLabel(this);
    lblPage->setContentsMargins(6, 0, 6, 0);
    bar->addWidget(lblPage);
    actNextPage = addTool(bar, tr("&Next Page"), QKeySequence(Qt::Key_PageDown), this,
                          [this] { m_view->setCurrentPage(m_view->currentPage() + 1); });
    actLastPage = addTool(bar, tr("&Last Page"), QKeySequence(Qt::CTRL | Qt::Key_End), this,
                          [this] { m_view->setCurrentPage(m_view->pageCount()); });
    bar->addSeparator();
    actPrinterSetup = addTool(bar, tr("Printer &Setup..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), this,
                              &ReportPreview::printerSetup);
    actPrint = addTool(bar, tr("&Print..."), QKeySequence::Print, this, &ReportPreview::print);
    actSave = addTool(bar, tr("Sa&ve..."), QKeySequence::Save, this, &ReportPreview::save);
    actLoad = addTool(bar, tr("L&oad..."), QKeySequence::Open, this, &ReportPreview::load);
    bar->addSeparator();
    actExport = addTool(bar, tr("&Export..."), QKeySequence(Qt::CTRL | Qt::Key_E), this, &ReportPreview::exportRows);
    actChart = addTool(bar, tr("Char&t..."), QKeySequence(Qt::CTRL | Qt::Key_T), this, &ReportPreview::showChart);
    // Export and chart use the schedule, so they are disabled when none is given.
    actExport->setEnabled(m_schedule);
    actChart->setEnabled(m_schedule);
    bar->addSeparator();
    actClose = addTool(bar, tr("&Close"), QKeySequence::Close, this, &QDialog::reject);
    // A loaded report is only looked at and printed.
    for (QAction *action : {actSave, actLoad, actExport, actChart})
        action->setVisible(kind == Kind::Produced);

    connect(m_view, &PageView::currentPageChanged, this, &ReportPreview::showPageNumber);
    // Sets the first label now; later labels follow currentPageChanged.
    showPageNumber(m_view->currentPage());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_view, 1);
    // The button for the tools that a narrower window cannot show is Qt's own.
    if (auto *more = bar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button")))
        more->setAccessibleName(tr("More tools"));
    // Wide enough for every tool in the bar.
    resize(std::max(960, bar->sizeHint().width()), 700);
    m_view->setFocus();
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::showPageNumber(int page)
{
    lblPage->setText(tr("Page %1 of %2").arg(page).arg(m_view->pageCount()));
}

QPrinter &ReportPreview::printer()
{
    // The printer is created once, in high resolution, and is prepared for the report when it is
    // created.
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        prepareForReport(*m_printer, *m_pages);
    }
    return *m_printer;
}

bool ReportPreview::havePrinter()
{
    // With no printer installed, the user is pointed to saving as PDF instead, and no dialog
    // opens.
    if (!QPrinterInfo::availablePrinters().isEmpty())
        return true;
    m_messages.showMessage(tr("No printer is installed. Save the report as a PDF file instead."));
    return false;
}

void ReportPreview::printerSetup()
{
    if (!havePrinter())
        return;
    QPrintDialog dialog(&printer(), this);
    dialog.setWindowTitle(tr("Printer Setup"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The layout of the report is fixed; only the printer and its options change.
    prepareForReport(printer(), *m_pages);
}

void ReportPreview::print()
{
    QPrinter &printer = this->printer();
    // Prepared again before the dialog, so the range, copies and layout start from the report's
    // settings.
    prepareForReport(printer, *m_pages);
    QPrintDialog dialog(&printer, this);
    // Offers the "current page" choice, which chosenPages maps to the page in view.
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage);
    // Bounds the page numbers the dialog accepts to the report's pages.
    dialog.setMinMax(1, m_pages->pageCount());
    // A list of pages typed there also goes to the print server, which would
    // then pick its pages among the ones printed; "Pages from ... to" stays.
    for (const char *name : {"pagesRadioButton", "pagesLineEdit"}) {
        if (auto *pageList = dialog.findChild<QWidget *>(QLatin1String(name)))
            pageList->hide();
    }
    if (dialog.exec() == QDialog::Accepted)
        printChosenPages(printer);
}

void ReportPreview::printChosenPages(QPrinter &printer)
{
    printer.setDocName(kTitle);
    // The page indexes come from the range and copies chosen in the dialog; when painting fails,
    // the user is told.
    if (paintPages(*m_pages, printer, withCopies(chosenPages(printer, *m_pages, m_view->currentPage()), printer)))
        return;
    m_messages.showMessage(tr("Could not print the report."));
}

void ReportPreview::save()
{
    // With a single filter, the chosen index is never read.
    int chosen = 0;
    const QString path = askFileToWrite(this, tr("Save Report"), {{kPdfFilter, QStringLiteral("pdf")}}, chosen);
    if (!path.isEmpty())
        saveReport(path);
}

void ReportPreview::load()
{
    QFileDialog dialog(this, tr("Load Report"), QString(), kPdfFilter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The dialog allows one existing file; only the first selection is loaded.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        loadReport(dialog.selectedFiles().constFirst());
}

bool ReportPreview::saveReport(const QString &path)
{
    if (saveReportPdf(*m_pages, path))
        return true;
    m_messages.showMessage(tr("Could not save the report as %1.").arg(QDir::toNativeSeparators(path)));
    return false;
}

bool ReportPreview::loadReport(const QString &path)
{
    std::unique_ptr<PdfPages> pages = PdfPages::open(path);
    if (!pages) {
        m_messages.showMessage(tr("Could not open %1 as a saved report.").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    // The loaded report opens in a nested modal preview of the Loaded kind, with no schedule and
    // sized like this one; this call returns only after that preview closes.
    ReportPreview viewer(Kind::Loaded, nullptr, std::move(pages),
                         QStringLiteral("%1 - %2").arg(kTitle, QFileInfo(path).fileName()), m_messages, this);
    viewer.resize(size());
    viewer.exec();
    return true;
}

void ReportPreview::exportRows()
{
    int chosen = 0;
    const QString path =
        askFileToWrite(this, tr("Export Schedule"),
                       {{kXlsxFilter, QStringLiteral("xlsx")}, {kCsvFilter, QStringLiteral("csv")}}, chosen);
    if (path.isEmpty())
        return;
    // A format read from the path's name takes precedence; the filter's choice applies only when
    // the path gives none.
    const ExportFormat type = chosen == 0 ? ExportFormat::Xlsx : ExportFormat::Csv;
    exportTo(path, exportFormatOf(QFile::encodeName(path).toStdString()).value_or(type));
}

bool ReportPreview::exportTo(const QString &path, ExportFormat format)
{
    try {
        // Only AppError is caught and reported; any other exception passes to the caller.
        exportSchedule(*m_schedule, format, QFile::encodeName(path).toStdString());
        return true;
    } catch (const AppError &e) {
        m_messages.showMessage(
            tr("Could not export the schedule to %1: %2")
                .arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(errorReportText(e.what()).c_str())));
        return false;
    }
}

void ReportPreview::showChart()
{
    // A modal chart of the same schedule; its action is disabled when there is no schedule.
    TfrmAmortChart chart(*m_schedule, m_messages, this);
    chart.exec();
}
