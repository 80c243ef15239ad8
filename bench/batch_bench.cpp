#include "tests/support/workdir.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

constexpr int kLoans = 1000;

// 1,000 loans of 360 monthly payments, each paid off in its last row; the
// amounts and rates differ so that no two schedules are alike.
void writeLoans(const char *path)
{
    std::ofstream loans(path);
    loans << "amount,rate,term,months,first\n";
    for (int loan = 0; loan < kLoans; ++loan) {
        char line[96];
        std::snprintf(line, sizeof line, "%d.00,%.3f,360,360,01/15/2024\n", 100000 + loan * 100,
                      6.0 + (loan % 50) / 10.0);
        loans << line;
    }
}

// Runs the program's batch in the working directory; the wall seconds it
// took, or -1 when it failed. cpu gets its user and system seconds.
double runBatch(double &cpu)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        execl(QUILLMONT_PROGRAM, QUILLMONT_PROGRAM, "schedule", "--batch", "loans.csv", "--out-dir", "out", "--format",
              "csv", "--data-dir", ".", static_cast<char *>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    const auto end = std::chrono::steady_clock::now();
    const auto seconds = [](const timeval &time) { return double(time.tv_sec) + time.tv_usec / 1e6; };
    cpu = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    return std::chrono::duration<double>(end - start).count();
}

void BM_BatchToCsv(benchmark::State &state)
{
    TemporaryWorkDir dir;
    writeLoans("loans.csv");
    double cpuTotal = 0;
    for (auto _ : state) {
        std::filesystem::remove_all("out");
        double cpu = 0;
        const double seconds = runBatch(cpu);
        const auto written = std::filesystem::directory_iterator("out");
        if (seconds < 0 || std::distance(begin(written), end(written)) != kLoans) {
            state.SkipWithError("the batch did not write every loan");
            break;
        }
        state.SetIterationTime(seconds);
        cpuTotal += cpu;
    }
    // What the program itself computed, beside the wall time, which also
    // waits for the disk to take each table and each file.
    state.counters["cpu_s"] = benchmark::Counter(cpuTotal, benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * kLoans);
}

}  // namespace

// Each run takes seconds; three give a fair figure.
BENCHMARK(BM_BatchToCsv)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
