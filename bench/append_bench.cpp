#include "amortization/schedulerows.h"
#include "calcutils/currency.h"
#include "calcutils/dates.h"
#include "datastore/fielddefs.h"
#include "datastore/numerictext.h"
#include "datastore/table.h"
#include "tests/support/workdir.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 10000;
constexpr int kRepetitions = 5;

struct Row
{
    TDateTime due;
    long long number;
    long long payment;
    long long interest;
    long long principal;
    long long balance;
};

// The same rows as append_with_dbf.py: a level payment on 100,000.00 at 1 %
// a month, in whole cents, one day apart from 15 January 2024; a paid-off
// loan starts again, so every amount fits its field.
std::vector<Row> scheduleRows(int count)
{
    std::vector<Row> rows;
    long long balance = 10000000;
    const long long payment = 222444;
    const TDateTime first = EncodeDate(2024, 1, 15);
    for (int number = 1; number <= count; ++number) {
        const long long interest = (balance + 50) / 100;
        const long long principal = payment - interest;
        balance -= principal;
        rows.push_back({first + (number - 1), number, payment, interest, principal, balance});
        if (balance <= 0)
            balance = 10000000;
    }
    return rows;
}

Currency cents(long long value)
{
    return Currency::fromCount(value * 100);
}

// Fills the schedule table's fields with a row.
void setRow(const ScheduleFields &fields, const Row &row)
{
    fields.year.setAsString(fourDigitYear(DecodeDate(row.due).year));
    fields.dueDate.setAsDate(row.due);
    fields.number.setAsCurrency(cents(row.number * 100));
    fields.payment.setAsCurrency(cents(row.payment));
    fields.interest.setAsCurrency(cents(row.interest));
    fields.principal.setAsCurrency(cents(row.principal));
    fields.balance.setAsCurrency(cents(row.balance));
}

// A fresh schedule table with every row, added in one batch, as the
// schedule generator writes it.
void appendInBulk(TTable &table, const std::vector<Row> &rows)
{
    table.createTable(kAmortFieldDefinitions);
    table.open();
    const ScheduleFields fields(table);
    table.appendRecords(rows.size(), [&](std::size_t i) { setRow(fields, rows[i]); });
    table.close();
}

std::string fileBytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every writer starts on a fresh file, as python3-dbf does, so that the
// cost of freeing the last round's blocks falls on none of them.
void removeUntimed(benchmark::State &state, const char *fileName)
{
    state.PauseTiming();
    std::filesystem::remove(fileName);
    state.ResumeTiming();
}

// One post per row, as the schedule generator wrote them before batches.
void postOneByOne(TTable &table, const std::vector<Row> &rows)
{
    table.createTable(kAmortFieldDefinitions);
    table.open();
    const ScheduleFields fields(table);
    for (const Row &row : rows) {
        table.insert();
        setRow(fields, row);
        table.post();
    }
    table.close();
}

// Each iteration writes the rows into a fresh schedule table.
void timeWrites(benchmark::State &state, void (*write)(TTable &, const std::vector<Row> &))
{
    TemporaryWorkDir dir;
    const std::vector<Row> rows = scheduleRows(kRows);
    TTable table("TEMPAMORT.DBF");
    for (auto _ : state) {
        removeUntimed(state, "TEMPAMORT.DBF");
        write(table, rows);
    }
}

void BM_AppendRows(benchmark::State &state)
{
    timeWrites(state, appendInBulk);
}

void BM_PostRows(benchmark::State &state)
{
    timeWrites(state, postOneByOne);
}

// The bytes of the schedule file as the table layer writes them.
std::string scheduleFileBytes()
{
    TTable table("TEMPAMORT.DBF");
    appendInBulk(table, scheduleRows(kRows));
    return fileBytes("TEMPAMORT.DBF");
}

constexpr std::size_t kHeaderLength = 257;
constexpr std::size_t kRecordLength = 73;

// The floor of one write per row: the same bytes, header, rows and end mark,
// one pwrite each, into a file opened afresh.
void BM_OnePwritePerRow(benchmark::State &state)
{
    TemporaryWorkDir dir;
    const std::string bytes = scheduleFileBytes();
    for (auto _ : state) {
        removeUntimed(state, "REFERENCE.DBF");
        const int fd = open("REFERENCE.DBF", O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        bool written = pwrite(fd, bytes.data(), kHeaderLength, 0) == static_cast<ssize_t>(kHeaderLength);
        for (std::size_t offset = kHeaderLength; offset + kRecordLength < bytes.size(); offset += kRecordLength)
            written &= pwrite(fd, bytes.data() + offset, kRecordLength, static_cast<off_t>(offset))
                       == static_cast<ssize_t>(kRecordLength);
        written &= pwrite(fd, &bytes.back(), 1, static_cast<off_t>(bytes.size() - 1)) == 1;
        close(fd);
        if (!written) {
            state.SkipWithError("a reference write failed");
            break;
        }
    }
    if (fileBytes("REFERENCE.DBF") != bytes)
        state.SkipWithError("the reference file differs from the table layer's");
}

// The floor of a durable batch: the whole file in one pwrite, then
// fdatasync; with syncOnly, the time of the fdatasync alone.
void BM_OneWriteAndSync(benchmark::State &state, bool syncOnly)
{
    TemporaryWorkDir dir;
    const std::string bytes = scheduleFileBytes();
    for (auto _ : state) {
        std::filesystem::remove("REFERENCE.DBF");
        const auto start = std::chrono::steady_clock::now();
        const int fd = open("REFERENCE.DBF", O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        const bool written = pwrite(fd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size());
        const auto syncStart = std::chrono::steady_clock::now();
        const bool synced = fdatasync(fd) == 0;
        close(fd);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - (syncOnly ? syncStart : start)).count());
        if (!written || !synced) {
            state.SkipWithError("the reference write failed");
            break;
        }
    }
}

// The seconds python-dbf reports for writing the same rows into a fresh
// table; the interpreter's start is not counted.
double pythonSeconds(const std::string &path)
{
    int output[2];
    if (pipe(output) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        dup2(output[1], STDOUT_FILENO);
        close(output[0]);
        close(output[1]);
        const std::string rows = std::to_string(kRows);
        // Debian's python3-dbf lives with the system Python, not with
        // whatever python3 comes first on the path.
        execl("/usr/bin/python3", "python3", APPEND_WITH_DBF_SCRIPT, path.c_str(), rows.c_str(),
              static_cast<char *>(nullptr));
        _exit(127);
    }
    close(output[1]);
    std::string text;
    char buffer[64];
    ssize_t n;
    while ((n = read(output[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(n));
    close(output[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (child < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || text.empty())
        return -1;
    return std::strtod(text.c_str(), nullptr);
}

void BM_AppendRowsPythonDbf(benchmark::State &state)
{
    TemporaryWorkDir dir;
    const std::string path = (dir.path() / "TEMPAMORT.DBF").string();
    for (auto _ : state) {
        std::filesystem::remove(path);
        const double seconds = pythonSeconds(path);
        if (seconds <= 0) {
            state.SkipWithError("python3-dbf did not write the table");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

}  // namespace

// Repeated, and interleaved by scripts/bench, so that the figures set side
// by side come from the same stretches of a loaded machine.
BENCHMARK(BM_AppendRows)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_PostRows)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_OnePwritePerRow)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK_CAPTURE(BM_OneWriteAndSync, whole, false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions);
BENCHMARK_CAPTURE(BM_OneWriteAndSync, fdatasync_alone, true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions);
BENCHMARK(BM_AppendRowsPythonDbf)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
