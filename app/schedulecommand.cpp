#include "schedulecommand.h"

#include "commands.h"

#include "amortization/reportpainter.h"
#include "amortization/schedule.h"
#include "amortization/scheduleexport.h"
#include "calcutils/errors.h"
#include "datastore/data.h"
#include "ui/sharedvalues.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <array>
#include <filesystem>
#include <future>
#include <optional>
#include <system_error>

namespace {

enum class OutputFormat { Pdf, Csv, Xlsx, Dbf };

struct NamedFormat
{
    const char *name;  // also the file name's extension
    OutputFormat format;
};

constexpr std::array<NamedFormat, 4> kFormats{
    {{"pdf", OutputFormat::Pdf}, {"csv", OutputFormat::Csv}, {"xlsx", OutputFormat::Xlsx}, {"dbf", OutputFormat::Dbf}}};

// The loan's options, which are also the columns of a batch file.
const QStringList kLoanOptions{"amount", "rate", "term", "payment", "months", "first"};
// What the borrower pays beyond the schedule, for one schedule only.
const QStringList kWhatIfOptions{"extra", "extra-once", "close-last"};
const QString kNameColumn = QStringLiteral("name");

const NamedFormat *formatNamed(const QString &name)
{
    for (const NamedFormat &format : kFormats) {
        if (name.compare(QLatin1String(format.name), Qt::CaseInsensitive) == 0)
            return &format;
    }
    return nullptr;
}

OutputFormat formatOfFile(const QString &path)
{
    if (const NamedFormat *format = formatNamed(QFileInfo(path).suffix()))
        return format->format;
    throw BadInput(
        QStringLiteral("'%1' names no file to write: give it the extension .pdf, .csv, .xlsx or .dbf").arg(path));
}

// The schedule window's boxes for the options given; a left-out option is
// the box as the window opens.
ScheduleEntries entriesOf(const QMap<QString, QString> &given)
{
    const SharedLoanValues last;
    const auto text = [&](const char *option, const QString &opening) {
        return given.value(QLatin1String(option), opening).toStdString();
    };
    const QString first = given.value(QStringLiteral("first"));
    ScheduleEntries entries{text("amount", last.LastLoanAmt),
                            text("rate", last.LastRate),
                            text("term", last.LastTerm),
                            text("payment", last.LastPayment),
                            text("months", QString::fromLatin1(kMonthsToPrint)),
                            DecodeDate(first.isEmpty() ? Today() : dateArgument(first))};
    entries.extraMonthly = text("extra", QString::fromStdString(entries.extraMonthly));
    if (given.contains(QStringLiteral("extra-once"))) {
        // The payment number and the amount, in the window's two boxes.
        const QString once = given.value(QStringLiteral("extra-once"));
        if (!once.contains(QLatin1Char(':')))
            throw BadInput(
                QStringLiteral("--extra-once takes N:A, the payment number and the amount, not '%1'").arg(once));
        entries.extraOnceAt = once.section(QLatin1Char(':'), 0, 0).toStdString();
        entries.extraOnce = once.section(QLatin1Char(':'), 1).toStdString();
    }
    entries.closeWithLastPayment = given.contains(QStringLiteral("close-last"));
    return entries;
}

AppError cannotWrite(const QString &path, const std::string &reason)
{
    return AppError(QStringLiteral("Could not write '%1': %2").arg(path, QString::fromStdString(reason)).toStdString());
}

// A loan's schedule as the report shows it, and its pages for a PDF file.
struct GeneratedLoan
{
    ReportedSchedule schedule;
    std::vector<ReportPage> pages;
};

// Generates the loan's schedule into TEMPAMORT.DBF as the Preview button
// does and reads it back as the report does; for a .dbf file, copies the
// table to path. Needs no Qt, so that a batch can run it beside the writing
// of the loan before.
GeneratedLoan generateLoan(const ScheduleEntries &entries, TData &data, OutputFormat format, const QString &path)
{
    const CheckedEntries checked = checkScheduleEntries(entries);
    if (!checked.terms) {
        QStringList messages;
        for (const std::string &message : checked.messages)
            messages << QString::fromStdString(message);
        throw BadInput(messages.join(QLatin1Char('\n')));
    }
    TTable &table = data.tblAmort;
    createScheduleTable(table);
    const ScheduleTerms &terms = *checked.terms;
    GenerateSchedule(terms.term, terms.months, terms.loan, terms.rate, terms.payment, terms.firstDue, table,
                     terms.options);

    GeneratedLoan loan;
    if (format == OutputFormat::Dbf) {
        std::error_code error;
        std::filesystem::copy_file(table.fileName(), QFile::encodeName(path).toStdString(),
                                   std::filesystem::copy_options::overwrite_existing, error);
        if (error)
            throw cannotWrite(path, error.message());
        return loan;
    }
    // What the report's before-print step does.
    loan.schedule = readReportedSchedule(loanHeader(entries.loan, entries.rate, entries.term), terms, table);
    table.close();
    if (format == OutputFormat::Pdf)
        loan.pages = layoutReport(loan.schedule);
    return loan;
}

// Writes the report as the preview saves it, or the schedule as the preview
// exports it.
void writeLoan(const GeneratedLoan &loan, OutputFormat format, const QString &path)
{
    switch (format) {
    case OutputFormat::Pdf:
        if (!saveReportPdf(ReportPages(loan.pages), path))
            throw AppError(QStringLiteral("Could not write '%1'").arg(path).toStdString());
        break;
    case OutputFormat::Csv:
    case OutputFormat::Xlsx:
        try {
            exportSchedule(loan.schedule, format == OutputFormat::Csv ? ExportFormat::Csv : ExportFormat::Xlsx,
                           QFile::encodeName(path).toStdString());
        } catch (const AppError &error) {
            throw cannotWrite(path, error.what());
        }
        break;
    case OutputFormat::Dbf:
        break;
    }
}

// The cells of one line of a CSV file: separated by commas, a cell in double
// quotes may hold commas and doubled quotes; blanks around a cell go.
QStringList csvCells(const QString &line)
{
    QStringList cells;
    QString cell;
    bool quoted = false;
    for (qsizetype at = 0; at < line.size(); ++at) {
        const QChar c = line[at];
        if (quoted && c == QLatin1Char('"') && at + 1 < line.size() && line[at + 1] == QLatin1Char('"')) {
            cell += c;
            ++at;
        } else if (c == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (c == QLatin1Char(',') && !quoted) {
            cells << cell.trimmed();
            cell.clear();
        } else {
            cell += c;
        }
    }
    if (quoted)
        throw BadInput(QStringLiteral("A quoted cell does not end on its line"));
    cells << cell.trimmed();
    return cells;
}

QStringList batchColumns(const QString &header, const QString &batch)
{
    QStringList columns = csvCells(header);
    // A spreadsheet may start its file with a byte order mark.
    if (!columns.isEmpty() && columns.first().startsWith(QChar(0xFEFF)))
        columns.first().remove(0, 1);
    for (qsizetype at = 0; at < columns.size(); ++at) {
        if (!kLoanOptions.contains(columns[at]) && columns[at] != kNameColumn)
            throw BadInput(QStringLiteral("%1: unknown column '%2'; the columns are %3 and %4")
                               .arg(batch, columns[at], kLoanOptions.join(QStringLiteral(", ")), kNameColumn));
        if (columns.indexOf(columns[at]) != at)
            throw BadInput(QStringLiteral("%1: the column '%2' is named twice").arg(batch, columns[at]));
    }
    return columns;
}

// A name that stays inside the output folder.
void checkFileName(const QString &name)
{
    if (name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QLatin1Char('/'))
        || name.contains(QChar(0)))
        throw BadInput(QStringLiteral("The name '%1' cannot name a file").arg(name));
}

// A loan of a batch file: its line, and where it goes or why it cannot go.
struct BatchLoan
{
    int line = 0;
    ScheduleEntries entries;
    QString path;
    std::optional<QString> refusal;
};

QString failureText(const std::exception &failure)
{
    const bool input = dynamic_cast<const BadInput *>(&failure) != nullptr;
    return QString::fromStdString(input ? failure.what() : errorReportText(failure.what()));
}

std::vector<BatchLoan> readBatch(QTextStream &lines, const QStringList &columns, const QDir &folder,
                                 const char *extension)
{
    std::vector<BatchLoan> loans;
    QMap<QString, int> named;  // the line that took each name
    for (int number = 2; !lines.atEnd(); ++number) {
        const QString line = lines.readLine();
        if (line.trimmed().isEmpty())
            continue;
        BatchLoan &loan = loans.emplace_back();
        loan.line = number;
        try {
            const QStringList cells = csvCells(line);
            if (cells.size() != columns.size())
                throw BadInput(
                    QStringLiteral("%1 cells where the header names %2 columns").arg(cells.size()).arg(columns.size()));
            QMap<QString, QString> given;
            for (qsizetype at = 0; at < cells.size(); ++at) {
                // An empty cell leaves the option out.
                if (!cells[at].isEmpty())
                    given.insert(columns[at], cells[at]);
            }
            const QString name = given.take(kNameColumn);
            const QString fileName = name.isEmpty() ? QString::number(number) : name;
            checkFileName(fileName);
            if (named.contains(fileName))
                throw BadInput(QStringLiteral("The name '%1' is taken by line %2").arg(fileName).arg(named[fileName]));
            named.insert(fileName, number);
            loan.entries = entriesOf(given);
            loan.path = folder.filePath(fileName + QLatin1Char('.') + QLatin1String(extension));
        } catch (const std::exception &failure) {
            loan.refusal = failureText(failure);
        }
    }
    return loans;
}

void batchCommand(CommandCall &call)
{
    for (const QString &option : kLoanOptions + kWhatIfOptions + QStringList{"out"}) {
        if (call.options.contains(option))
            throw BadInput(QStringLiteral("--batch takes the loans from its file: --%1 is not for it").arg(option));
    }
    const QString outDir = call.options.value(QStringLiteral("out-dir"));
    if (outDir.isEmpty())
        throw BadInput(QStringLiteral("--batch needs --out-dir DIR"));
    const QString formatName = call.options.value(QStringLiteral("format"), QStringLiteral("pdf"));
    const NamedFormat *format = formatNamed(formatName);
    if (!format)
        throw BadInput(QStringLiteral("Unknown format '%1': give pdf, csv, xlsx or dbf").arg(formatName));

    const QString batch = call.options.value(QStringLiteral("batch"));
    QFile file(batch);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw AppError(QStringLiteral("Could not read '%1': %2").arg(batch, file.errorString()).toStdString());
    QTextStream lines(&file);
    const QStringList columns = batchColumns(lines.readLine(), batch);
    const QDir folder(outDir);
    if (!folder.mkpath(QStringLiteral(".")))
        throw AppError(QStringLiteral("Could not create the folder '%1'").arg(outDir).toStdString());
    const std::vector<BatchLoan> loans = readBatch(lines, columns, folder, format->name);

    // Each loan's schedule is generated while the one before is written,
    // so that waiting for the disk to take the table overlaps waiting for
    // it to take the file.
    std::future<GeneratedLoan> next;
    const auto generateAfter = [&](std::size_t at) {
        for (++at; at < loans.size(); ++at) {
            if (!loans[at].refusal) {
                next = std::async(std::launch::async, generateLoan, std::cref(loans[at].entries), std::ref(call.data),
                                  format->format, loans[at].path);
                return;
            }
        }
    };
    generateAfter(std::size_t(-1));
    bool failed = false;
    for (std::size_t at = 0; at < loans.size(); ++at) {
        const BatchLoan &loan = loans[at];
        std::optional<QString> failure = loan.refusal;
        if (!failure) {
            std::optional<GeneratedLoan> generated;
            try {
                generated = next.get();
            } catch (const std::exception &error) {
                failure = failureText(error);
            }
            generateAfter(at);
            try {
                if (generated)
                    writeLoan(*generated, format->format, loan.path);
            } catch (const std::exception &error) {
                failure = failureText(error);
            }
        }
        if (failure) {
            for (const QString &part : failure->split(QLatin1Char('\n')))
                call.err << batch << ':' << loan.line << ": " << part << '\n';
            failed = true;
        }
    }
    // Every failure has been told with its line.
    if (failed)
        throw SilentAbort();
}

}  // namespace

void scheduleCommand(CommandCall &call)
{
    call.takesNoArguments();
    if (call.options.contains(QStringLiteral("batch"))) {
        batchCommand(call);
        return;
    }
    for (const QString &option : {QStringLiteral("out-dir"), QStringLiteral("format")}) {
        if (call.options.contains(option))
            throw BadInput(QStringLiteral("--%1 is for --batch; give one schedule its file with --out").arg(option));
    }
    const QString out = call.options.value(QStringLiteral("out"));
    if (out.isEmpty())
        throw BadInput(QStringLiteral("schedule needs --out FILE, or --batch LOANS.csv and --out-dir DIR"));
    const OutputFormat format = formatOfFile(out);
    writeLoan(generateLoan(entriesOf(call.options), call.data, format, out), format, out);
}
