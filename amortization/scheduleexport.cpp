/*
 * Exports a schedule as CSV or XLSX so that the target name never holds a half-written file.
 * exportSchedule creates a fresh file beside the target through TemporaryFile and writes into it,
 * either the CSV text or, through writeScheduleWorkbook, a workbook at that path. It then syncs
 * the file and renames it over the target; a throw before that lets the destructor close and
 * delete the file. CSV amounts and dates are built by hand, so the locale cannot change them.
 */
#include "scheduleexport.h"

#include "scheduleworkbook.h"

#include "calcutils/currency.h"
#include "calcutils/errors.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

bool endsWithNoCase(std::string_view text, std::string_view lowerEnd)
{
    // Only text is lowered, so lowerEnd must already be lower case: "Report.CSV" matches ".csv".
    return text.size() >= lowerEnd.size()
           && std::equal(lowerEnd.begin(), lowerEnd.end(), text.end() - lowerEnd.size(),
                         [](char lower, char c) { return std::tolower(static_cast<unsigned char>(c)) == lower; });
}

[[noreturn]] void throwSystemError()
{
    throw AppError(std::strerror(errno));
}

// A new file beside the target, removed again unless it replaces the target.
class TemporaryFile
{
public:
    explicit TemporaryFile(const std::string &target)
        : m_target(target)
    {
        // O_EXCL refuses a name that already exists, which moves on to the next attempt; any other
        // error, or a taken name at attempt 100, throws.
        for (int attempt = 0; m_handle < 0; ++attempt) {
            m_path = target + ".tmp" + std::to_string(getpid()) + "-" + std::to_string(attempt);
            m_handle = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (m_handle < 0 && (errno != EEXIST || attempt == 100))
                throwSystemError();
        }
    }
    ~TemporaryFile()
    {
        if (m_handle >= 0) {
            ::close(m_handle);
            ::unlink(m_path.c_str());
        }
    }
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    const std::string &path() const { return m_path; }

    void write(std::string_view data)
    {
        while (!data.empty()) {
            const ssize_t written = ::write(m_handle, data.data(), data.size());
            // A write may be interrupted or may take only part of the data, so the loop keeps
            // going until every byte is written.
            if (written < 0 && errno == EINTR)
                continue;
            if (written < 0)
                throwSystemError();
            data.remove_prefix(static_cast<std::size_t>(written));
        }
    }

    // On the disk before it takes the target's name, so that a crash leaves
    // the old file or the whole new one.
    void replaceTarget()
    {
        if (::fsync(m_handle) != 0)
            throwSystemError();
        const int handle = m_handle;
        // Cleared first so that the destructor neither closes the handle twice nor removes the
        // renamed file.
        m_handle = -1;
        if (::close(handle) != 0 || ::rename(m_path.c_str(), m_target.c_str()) != 0) {
            // errno is saved across unlink so that the reason reported is the failure of close or
            // rename.
            const int error = errno;
            ::unlink(m_path.c_str());
            errno = error;
            throwSystemError();
        }
    }

private:
    std::string m_target;
    std::string m_path;
    int m_handle = -1;
};

// Whole cents from their digits: "." whatever the region, no grouping.
std::string plainAmount(double value)
{
    // The count is in ten-thousandths; dividing by 100 truncates toward zero to cents: 12.3456
    // gives 1234 cents, written as "12.34".
    const long long cents = Currency::fromReal(value).count() / 100;
    // Taken unsigned so that even the most negative count negates: -1234 cents gives "-12.34".
    const unsigned long long magnitude = cents < 0 ? 0ULL - cents : cents;
    std::string text = cents < 0 ? "-" : "";
    text += std::to_string(magnitude / 100);
    text += '.';
    text += static_cast<char>('0' + magnitude % 100 / 10);
    text += static_cast<char>('0' + magnitude % 10);
    return text;
}

std::string isoDate(TDateTime date)
{
    const DateParts parts = DecodeDate(date);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", parts.year, parts.month, parts.day);
    return text;
}

std::string csvText(const ReportedSchedule &schedule)
{
    std::string text;
    for (std::string_view caption : kScheduleCaptions) {
        text += caption;
        text += caption == kScheduleCaptions.back() ? "\r\n" : ",";
    }
    for (const ScheduleRow &row : schedule.rows) {
        // The number is a whole count held as a double; llround prints 3.0 as "3".
        text += std::to_string(std::llround(row.number));
        text += ',';
        text += isoDate(row.dueDate);
        for (double amount : {row.payment, row.interest, row.principal, row.balance}) {
            text += ',';
            text += plainAmount(amount);
        }
        text += "\r\n";
    }
    return text;
}

}  // namespace

std::optional<ExportFormat> exportFormatOf(std::string_view fileName)
{
    if (endsWithNoCase(fileName, ".xlsx"))
        return ExportFormat::Xlsx;
    if (endsWithNoCase(fileName, ".csv"))
        return ExportFormat::Csv;
    return std::nullopt;
}

void exportSchedule(const ReportedSchedule &schedule, ExportFormat format, const std::string &path)
{
    TemporaryFile file(path);
    if (format == ExportFormat::Csv)
        file.write(csvText(schedule));
    else
        writeScheduleWorkbook(schedule, file.path());
    file.replaceTarget();
}
