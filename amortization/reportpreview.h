#pragma once

#include "reportlayout.h"
#include "scheduleexport.h"

#include <QDialog>

#include <memory>
#include <vector>

class Messages;
class PageSource;
class PageView;
class QAction;
class QLabel;
class QPrinter;

// The print preview of a produced report: zoom, paging, printer setup,
// printing, saving as PDF and loading a saved report, which shows in a
// preview of its own with zoom, paging, printing and closing; given the
// schedule the pages show, exporting it and showing it as a chart. The
// print server hears of the preview only once the user asks for printer
// setup or printing.
class ReportPreview : public QDialog
{
    Q_OBJECT
public:
    ReportPreview(const std::vector<ReportPage> &pages, Messages &messages, QWidget *parent = nullptr);
    ReportPreview(const ReportedSchedule &schedule, const std::vector<ReportPage> &pages, Messages &messages,
                  QWidget *parent = nullptr);
    ~ReportPreview() override;

    // Writes the report as a PDF file; false after telling the user why not.
    bool saveReport(const QString &path);
    // Shows a saved report in a preview of its own; false after telling why not.
    bool loadReport(const QString &path);
    // Writes the schedule as a spreadsheet or CSV file; false after telling
    // the user why not.
    bool exportTo(const QString &path, ExportFormat format);

    PageView *pageView() const { return m_view; }

    QAction *actWholePage;
    QAction *actActualSize;
    QAction *actPageWidth;
    QAction *actFirstPage;
    QAction *actPriorPage;
    QAction *actNextPage;
    QAction *actLastPage;
    QLabel *lblPage;  // "Page 3 of 9"
    QAction *actPrinterSetup;
    QAction *actPrint;
    QAction *actSave;
    QAction *actLoad;
    QAction *actExport;
    QAction *actChart;
    QAction *actClose;

private:
    enum class Kind { Produced, Loaded };

    ReportPreview(Kind kind, const ReportedSchedule *schedule, std::unique_ptr<PageSource> pages, const QString &title,
                  Messages &messages, QWidget *parent);
    // The printer, made on first use with the report's settings.
    QPrinter &printer();
    bool havePrinter();
    void printerSetup();
    void print();
    // Prints the pages the printer's print range and copy count name.
    void printChosenPages(QPrinter &printer);
    void save();
    void load();
    void exportRows();
    void showChart();
    void showPageNumber(int page);

    const ReportedSchedule *m_schedule;
    const std::unique_ptr<PageSource> m_pages;
    Messages &m_messages;
    std::unique_ptr<QPrinter> m_printer;
    PageView *m_view;
};
