// The windows on the screen: process start to the main window shown beside a
// minimal Qt dialog, and the Preview key to the preview's first page, each
// measured by a probe program this benchmark starts. The probes use the
// display of the environment (scripts/bench runs them under Xvfb) and the
// offscreen platform without one.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct ProbeRun
{
    bool ok = false;
    double secondsToFirstLine = 0;  // from just before the start
    std::string output;
};

// Starts the probe with its argument in a fresh working directory, reads its
// standard output to the end and waits for it.
ProbeRun runProbe(const char *probe, const std::string &argument)
{
    ProbeRun run;
    int output[2];
    if (pipe(output) != 0)
        return run;
    char folder[] = "/tmp/quillmont-probe-XXXXXX";
    if (!mkdtemp(folder))
        return run;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        dup2(output[1], STDOUT_FILENO);
        close(output[0]);
        close(output[1]);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDERR_FILENO);
        if (!std::getenv("DISPLAY"))
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
        if (chdir(folder) != 0)
            _exit(127);
        execl(probe, probe, argument.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    close(output[1]);
    char buffer[256];
    ssize_t n;
    while ((n = read(output[0], buffer, sizeof buffer)) > 0) {
        if (run.output.empty())
            run.secondsToFirstLine = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        run.output.append(buffer, static_cast<std::size_t>(n));
    }
    close(output[0]);
    int status = 0;
    run.ok = child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::system((std::string("rm -rf ") + folder).c_str());
    return run;
}

void BM_StartToWindowShown(benchmark::State &state, const char *probe)
{
    for (auto _ : state) {
        const ProbeRun run = runProbe(probe, "");
        if (!run.ok || run.output != "shown\n") {
            state.SkipWithError("the probe did not show its window");
            break;
        }
        state.SetIterationTime(run.secondsToFirstLine);
    }
}

// Milliseconds from the Preview key to the first page on the screen, one
// figure per round the probe ran: the first is the process's first preview.
std::vector<double> previewFigures(int rounds)
{
    const ProbeRun run = runProbe(PREVIEW_PROBE, std::to_string(rounds));
    std::vector<double> figures;
    std::istringstream lines(run.output);
    for (double figure; lines >> figure;)
        figures.push_back(figure);
    if (!run.ok || static_cast<int>(figures.size()) != rounds)
        figures.clear();
    return figures;
}

// Each iteration a fresh process and its first preview.
void BM_PreviewKeyToFirstPage_FreshProcess(benchmark::State &state)
{
    for (auto _ : state) {
        const std::vector<double> figures = previewFigures(1);
        if (figures.empty()) {
            state.SkipWithError("the probe did not preview");
            break;
        }
        state.SetIterationTime(figures.front() / 1000);
    }
}

// Each iteration a process that previews four times: the median of the
// three previews after the first.
void BM_PreviewKeyToFirstPage_Warm(benchmark::State &state)
{
    for (auto _ : state) {
        std::vector<double> figures = previewFigures(4);
        if (figures.empty()) {
            state.SkipWithError("the probe did not preview");
            break;
        }
        std::sort(figures.begin() + 1, figures.end());
        state.SetIterationTime(figures[2] / 1000);
    }
}

}  // namespace

BENCHMARK_CAPTURE(BM_StartToWindowShown, MainWindow, STARTUP_PROBE)
    ->UseManualTime()
    ->Iterations(5)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartToWindowShown, MinimalDialog, MINIMAL_DIALOG_PROBE)
    ->UseManualTime()
    ->Iterations(5)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewKeyToFirstPage_FreshProcess)
    ->UseManualTime()
    ->Iterations(5)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewKeyToFirstPage_Warm)->UseManualTime()->Iterations(3)->Repetitions(5)->Unit(benchmark::kMillisecond);
