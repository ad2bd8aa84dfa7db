#include "bench_report.h"

#include <cstdio>
#include <fstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

void TTargetReporter::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& run : runs) {
        if (run.run_type == Run::RT_Iteration && !run.error_occurred)
            seconds_[run.benchmark_name()] = run.GetAdjustedRealTime() /
                                             benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
    ConsoleReporter::ReportRuns(runs);
}

double TTargetReporter::Seconds(const std::string& name) const
{
    const auto at = seconds_.find(name);
    return at == seconds_.end() ? 0 : at->second;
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
        // Reset the high-water mark to what the child holds now.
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
