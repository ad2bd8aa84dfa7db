// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "paired_ratio.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

// A target: a ratio and the limit it holds under.
struct TTarget {
    // A single figure, such as a peak of memory against its yardstick.
    TTarget(std::string what, double ratio, double limit) : what(std::move(what)), ratio(ratio), limit(limit) {}
    TTarget(std::string what, double ratio, double limit, double low, double high, std::string failure)
        : what(std::move(what)), ratio(ratio), limit(limit), low(low), high(high), failure(std::move(failure))
    {
    }

    std::string what;
    double ratio;  // the median of the pairs' ratios; NaN (kNotMeasured) when it did not run
    double limit;  // holds while ratio <= limit
    // The least and greatest of the pairs' ratios; NaN for a single figure.
    double low = kNotMeasured, high = kNotMeasured;
    std::string failure;  // why it did not run, when it did not
    double freeCores = kNotMeasured;  // for a target over all cores: those free during its pairs
    std::string skipped;  // why it was not judged, when it was not
};

// Measures `ours` against `base` in pairs (see MeasurePaired) and prints
// both sides' times and their ratio: a figure shown for comparison.
TPairedRatio PrintPaired(const std::string& what, const std::function<void()>& ours,
                         const std::function<void()>& base, const TPairing& pairing = {});

// The same, giving the target their ratio is held to.
TTarget PairedTarget(const std::string& what, double limit, const std::function<void()>& ours,
                     const std::function<void()>& base, const TPairing& pairing = {});

// A target for work spread over all cores: judged against the cores that
// other programs left free during its pairs, `limit(free cores)`, and
// skipped, saying why, when fewer than `kFewestFreeCores` were free.
inline constexpr double kFewestFreeCores = 4;
TTarget AllCoresTarget(const std::string& what, const std::function<double(double)>& limit,
                       const std::function<void()>& ours, const std::function<void()>& base, TPairing pairing);

// Raises std::runtime_error(what) unless `done`: a run that did not do its
// work fails its target, as one that raises does.
void Require(bool done, const std::string& what);

// Prints each target with its ratio, spread and verdict; the number that do
// not hold. A target that did not run does not hold.
int PrintTargets(const std::vector<TTarget>& targets);

// Peak resident memory that `work` adds, in kB, measured in a child process;
// -1 when the work fails.
long PeakKilobytesOf(void (*work)(const void*), const void* argument);

// For benchmarks still written for Google Benchmark: shows them as usual
// and keeps their times, the median of the repetitions or the one run.
// Their ratios come from medians taken apart, without a spread; a pair
// measured with PairedTarget is steadier.
class TTargetReporter : public benchmark::ConsoleReporter {
public:
    TTargetReporter();
    void ReportRuns(const std::vector<Run>& runs) override;
    // Real time per iteration in seconds, NaN when the benchmark did not run.
    // `name` is the function's name with its arguments, without the options
    // that Google Benchmark appends ("BM_Decode/Photo", "BM_List/10000").
    double Seconds(const std::string& name) const;
    // Seconds(ours) / Seconds(base), NaN when either did not run.
    double Ratio(const std::string& ours, const std::string& base) const;

private:
    std::map<std::string, double> seconds_;
};
