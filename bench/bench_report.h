// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Shows the benchmarks as usual and keeps their times for the targets: the
// median of the repetitions (--benchmark_repetitions), or the one run.
class TTargetReporter : public benchmark::ConsoleReporter {
public:
    TTargetReporter();
    void ReportRuns(const std::vector<Run>& runs) override;
    // Real time per iteration in seconds, 0 when the benchmark did not run.
    // `name` is the function's name with its arguments, without the options
    // that Google Benchmark appends ("BM_Decode/Photo", "BM_List/10000").
    double Seconds(const std::string& name) const;
    // Seconds(ours) / Seconds(base), 0 when the base did not run.
    double Ratio(const std::string& ours, const std::string& base) const;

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
