// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench_report.h"

#include <cstdio>
#include <fstream>
#include <string>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

// Colours only on a terminal: bench.sh keeps the figures in a file too.
TTargetReporter::TTargetReporter()
    : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular)
{
}

void TTargetReporter::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& run : runs) {
        if (run.error_occurred)
            continue;
        std::string name = run.run_name.function_name;
        if (!run.run_name.args.empty())
            name += "/" + run.run_name.args;
        // The repetitions come first, then their aggregates: the median, when
        // there is one, replaces the last repetition's time.
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (run.run_type == Run::RT_Iteration || median)
            seconds_[name] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
    ConsoleReporter::ReportRuns(runs);
}

double TTargetReporter::Seconds(const std::string& name) const
{
    const auto at = seconds_.find(name);
    return at == seconds_.end() ? 0 : at->second;
}

double TTargetReporter::Ratio(const std::string& ours, const std::string& base) const
{
    const double baseSeconds = Seconds(base);
    return baseSeconds > 0 ? Seconds(ours) / baseSeconds : 0;
}

int PrintTargets(const std::vector<TTarget>& targets)
{
    int failed = 0;
    std::printf("\n");
    for (const TTarget& t : targets) {
        const bool holds = t.ratio > 0 && t.ratio <= t.limit;
        failed += !holds;
        std::printf("TARGET %-64s ratio %6.3f (limit %.2f)  %s\n", t.what.c_str(), t.ratio, t.limit,
                    holds ? "HOLDS" : "DOES NOT HOLD");
    }
    return failed;
}

namespace {

long StatusKilobytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(std::string(field).size()));
    }
    return -1;
}

}  // namespace

long PeakKilobytesOf(void (*work)(const void*), const void* argument)
{
    int channel[2];
    if (pipe(channel) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        // A first run pages in the code and sets up what Qt and libjpeg set
        // up once per process; memory freed but kept would hide the second
        // run's allocations, so it goes back first.
        work(argument);
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        const long before = StatusKilobytes("VmRSS:");
        work(argument);
        const long peak = StatusKilobytes("VmHWM:") - before;
        (void)!write(channel[1], &peak, sizeof peak);
        _exit(0);
    }
    close(channel[1]);
    long peak = -1;
    if (read(channel[0], &peak, sizeof peak) != sizeof peak)
        peak = -1;
    close(channel[0]);
    waitpid(child, nullptr, 0);
    return peak;
}
