#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Shows the benchmarks as usual and keeps their times for the targets.
class TTargetReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    double Seconds(const std::string& name) const;  // real time per iteration

private:
    std::map<std::string, double> seconds_;
};

struct TTarget {
    std::string what;
    double ratio;
    double limit;  // holds while ratio <= limit
};

// Prints each target with its ratio and verdict; the number that do not hold.
int PrintTargets(const std::vector<TTarget>& targets);

// Peak resident memory that `work` adds, in kB, measured in a child process.
long PeakKilobytesOf(void (*work)(const void*), const void* argument);
