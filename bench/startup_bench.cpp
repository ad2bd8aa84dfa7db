// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up to the first drawn window, as whole processes under Qt's
// offscreen platform: the quiz on the demo catalogue against a bare Qt window.
#include "bench_report.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string gQuiz, gBare, gDemo;

void RunProcess(const std::string& program)
{
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(gDemo.c_str()) != 0)
            _exit(127);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::abort();
}

void BM_StartUp_BareQtWindow(benchmark::State& state)
{
    for (auto _ : state)
        RunProcess(gBare);
}
void BM_StartUp_Quiz(benchmark::State& state)
{
    for (auto _ : state)
        RunProcess(gQuiz);
}
BENCHMARK(BM_StartUp_BareQtWindow)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();
BENCHMARK(BM_StartUp_Quiz)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();

}  // namespace

// startup_bench DEMO_FOLDER
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: startup_bench DEMO_FOLDER\n");
        return 2;
    }
    const std::filesystem::path here = std::filesystem::canonical("/proc/self/exe").parent_path();
    gQuiz = (here / "startup_probe").string();
    gBare = (here / "bare_window_probe").string();
    gDemo = argv[1];
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);  // as the quiz sets it for itself

    TTargetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double bare = reporter.Seconds("BM_StartUp_BareQtWindow");
    const double quiz = reporter.Seconds("BM_StartUp_Quiz");
    std::printf("\nStart-up: quiz %.1f ms, bare Qt window %.1f ms\n", quiz * 1e3, bare * 1e3);
    return PrintTargets({{"4. quiz start-up / bare Qt window start-up",
                          reporter.Ratio("BM_StartUp_Quiz", "BM_StartUp_BareQtWindow"), 1.3}});
}
