/*
 * Benchmarks the amortization pipeline, stage by stage and as a whole. The stages are computing
 * rows in memory, writing them to the schedule table, reading them back with totals, and exporting
 * to CSV and XLSX. The whole-path cases are one-call generation and reading plus pagination, and a
 * raw pwrite-and-fdatasync floor covers the generated table's bytes. Each case works in a
 * TemporaryWorkDir with its own TData, and GeneratedSchedule builds the table before the timed
 * loop so the cases that need it don't time its creation. All terms come from levelTerms, so each
 * month asked for yields one row.
 */
#include "amortization/reportlayout.h"
#include "amortization/schedule.h"
#include "amortization/scheduleexport.h"

#include "calcutils/currency.h"
#include "datastore/data.h"
#include "tests/support/workdir.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// 100,000.00 at 12 % with a payment of exactly the monthly interest: the
// balance never drops, so every month asked for becomes a row.
ScheduleTerms levelTerms(int months)
{
    // Worked example: 100,000.00 at 12 % a year accrues 1,000.00 of interest a month, which equals
    // the payment, so principal stays zero. The braced order follows ScheduleTerms, whose fields
    // generate passes on by name.
    return {Currency::fromText("100000.00"), 12.0L, 60, Currency::fromText("1000.00"), months, EncodeDate(2024, 1, 15)};
}

void generate(TTable &table, int months)
{
    const ScheduleTerms terms = levelTerms(months);
    // The table is recreated from kAmortFieldDefinitions before GenerateSchedule fills it, and
    // BM_Generate times both steps.
    table.createTable(kAmortFieldDefinitions);
    GenerateSchedule(terms.term, terms.months, terms.loan, terms.rate, terms.payment, terms.firstDue, table);
}

// A fresh working folder whose schedule table holds the rows of months.
struct GeneratedSchedule
{
    explicit GeneratedSchedule(int months) { generate(data.tblAmort, months); }

    // The rows as the report reads them back.
    std::vector<ScheduleRow> rows()
    {
        // The table is opened only for the read and closed again, so the caller gets plain rows
        // and the file is left closed.
        data.tblAmort.open();
        std::vector<ScheduleRow> rows = readScheduleRows(data.tblAmort);
        data.tblAmort.close();
        return rows;
    }

    // dir is declared before data, so the working folder is set up before TData and its tables are
    // constructed.
    TemporaryWorkDir dir;
    TData data;
};

const ReportHeader kHeader{"01/15/2024", "Loan Amount: $100,000.00", "Rate: 12.000%", "Term: 60 months"};

void BM_Generate(benchmark::State &state)
{
    TemporaryWorkDir dir;
    TData data;
    // The month count comes from the Arg of the registration, either 360 or 10000.
    const int months = static_cast<int>(state.range(0));
    for (auto _ : state)
        generate(data.tblAmort, months);
    state.SetItemsProcessed(state.iterations() * months);
}

// The floor under a durable generation: the bytes of the generated table
// file written afresh in one pwrite and made durable with fdatasync; the
// counter says how much of it the fdatasync took.
void BM_DurableWriteFloor(benchmark::State &state)
{
    // The generated file's bytes are read once before timing. Each iteration writes them to
    // FLOOR.DBF, a separate file, so the schedule table stays untouched.
    const GeneratedSchedule schedule(static_cast<int>(state.range(0)));
    std::ifstream file("TEMPAMORT.DBF", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    double syncSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const int fd = open("FLOOR.DBF", O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        const bool written = pwrite(fd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size());
        const auto syncStart = std::chrono::steady_clock::now();
        const bool synced = fdatasync(fd) == 0;
        const auto syncEnd = std::chrono::steady_clock::now();
        close(fd);
        // Any failed open, write or sync stops the benchmark with an error instead of recording a
        // time.
        if (fd < 0 || !written || !synced) {
            state.SkipWithError("could not write the file");
            break;
        }
        // The fdatasync share is summed here and averaged per iteration by kAvgIterations. The
        // manual iteration time spans from open to just after close.
        syncSeconds += std::chrono::duration<double>(syncEnd - syncStart).count();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["fdatasync_ms"] = benchmark::Counter(syncSeconds * 1000, benchmark::Counter::kAvgIterations);
}

void BM_ReadAndPaginate(benchmark::State &state)
{
    const int months = static_cast<int>(state.range(0));
    GeneratedSchedule schedule(months);
    TTable &table = schedule.data.tblAmort;
    // The table is opened once outside the loop, so each iteration times only reading the rows and
    // laying out the pages.
    table.open();
    std::size_t pages = 0;
    for (auto _ : state) {
        const std::vector<ReportPage> layout = layoutReport(kHeader, readScheduleRows(table));
        pages = layout.size();
        benchmark::DoNotOptimize(layout.data());
    }
    table.close();
    // The page count is the one from the last iteration; every iteration reads the same rows.
    state.counters["pages"] = static_cast<double>(pages);
    state.SetItemsProcessed(state.iterations() * months);
}

void BM_Paginate(benchmark::State &state)
{
    const int months = static_cast<int>(state.range(0));
    // The temporary schedule is destroyed at the end of this statement and only its rows are kept,
    // so the loop times layout alone, on rows already in memory.
    const std::vector<ScheduleRow> rows = GeneratedSchedule(months).rows();
    for (auto _ : state) {
        const std::vector<ReportPage> layout = layoutReport(kHeader, rows);
        benchmark::DoNotOptimize(layout.data());
    }
    state.SetItemsProcessed(state.iterations() * months);
}

void BM_Compute(benchmark::State &state)
{
    const ScheduleTerms terms = levelTerms(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // computeSchedule works in memory and touches no table, so this case isolates the
        // arithmetic.
        const std::vector<PaymentRow> rows = computeSchedule(terms);
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Write(benchmark::State &state)
{
    TemporaryWorkDir dir;
    TData data;
    const std::vector<PaymentRow> rows = computeSchedule(levelTerms(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        // The table is recreated in every iteration, so writeSchedule always gets a fresh table.
        data.tblAmort.createTable(kAmortFieldDefinitions);
        writeSchedule(rows, data.tblAmort);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The rows the report reads back and their totals, which the export writes.
void BM_ReadBack(benchmark::State &state)
{
    GeneratedSchedule schedule(static_cast<int>(state.range(0)));
    TTable &table = schedule.data.tblAmort;
    table.open();
    for (auto _ : state) {
        const std::vector<ScheduleRow> rows = readScheduleRows(table);
        const ScheduleTotals totals = scheduleTotals(rows);
        benchmark::DoNotOptimize(totals.years.data());
    }
    table.close();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Export(benchmark::State &state, ExportFormat format, const char *fileName)
{
    GeneratedSchedule generated(static_cast<int>(state.range(0)));
    // The totals start empty and are filled from the same rows on the next line, before timing
    // starts.
    ReportedSchedule schedule{kHeader, generated.rows(), {}};
    schedule.totals = scheduleTotals(schedule.rows);
    for (auto _ : state)
        exportSchedule(schedule, format, fileName);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_Compute)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBack)->Arg(10000)->Unit(benchmark::kMillisecond);
// The capture passes the format and file name on to BM_Export as extra arguments.
BENCHMARK_CAPTURE(BM_Export, Csv, ExportFormat::Csv, "schedule.csv")->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, Xlsx, ExportFormat::Xlsx, "schedule.xlsx")->Arg(10000)->Unit(benchmark::kMillisecond);
// Medians of repetitions, interleaved with the other benchmarks, for the aims.
BENCHMARK(BM_Generate)->Arg(360)->Arg(10000)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_ReadAndPaginate)->Arg(360)->Arg(10000)->Unit(benchmark::kMillisecond)->Repetitions(5);
// Manual time is needed because the loop sets each iteration's time itself with SetIterationTime.
BENCHMARK(BM_DurableWriteFloor)->Arg(360)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_Paginate)->Arg(360)->Arg(10000)->Unit(benchmark::kMillisecond);
