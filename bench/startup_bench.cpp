// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up to the first drawn window, as whole processes under Qt's
// offscreen platform: the quiz on the demo catalogue against a bare Qt window.
#include "bench_report.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string gDemo;

// Raises when the program does not end well: a start-up that fails fails
// its target.
void RunProcess(const std::string& program)
{
    const pid_t child = fork();
    if (child == 0) {
        // Qt's notes on the offscreen platform would fill the report.
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        if (chdir(gDemo.c_str()) != 0)
            _exit(127);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    Require(WIFEXITED(status) && WEXITSTATUS(status) == 0, program + " did not end well");
}

}  // namespace

// startup_bench DEMO_FOLDER
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);  // takes the options bench.sh gives every benchmark
    if (argc != 2) {
        std::fprintf(stderr, "usage: startup_bench DEMO_FOLDER\n");
        return 2;
    }
    const std::filesystem::path here = std::filesystem::canonical("/proc/self/exe").parent_path();
    const std::string quiz = (here / "startup_probe").string();
    const std::string bare = (here / "bare_window_probe").string();
    gDemo = argv[1];
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);  // as the quiz sets it for itself

    // Under the offscreen platform nothing waits on a display: start-up is
    // the processes' own work, loading libraries, setting up Qt, reading the
    // catalogue and drawing, and their processor time is what it costs.
    // Their wall time follows the machine's load far more.
    TPairing pairing;
    pairing.clock = TClock::ChildrenCpu;
    pairing.minSeconds = 0.3;
    const std::vector<TTarget> targets = {
        PairedTarget("4. quiz start-up / bare Qt window start-up", 1.3, [&] { RunProcess(quiz); },
                     [&] { RunProcess(bare); }, pairing),
    };
    pairing.clock = TClock::Wall;
    PrintPaired("   the same in wall time, for comparison", [&] { RunProcess(quiz); }, [&] { RunProcess(bare); },
                pairing);
    return PrintTargets(targets);
}
