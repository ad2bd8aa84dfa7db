// SPDX-License-Identifier: GPL-3.0-or-later
#include "paired_ratio.h"

#include "free_cores.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <vector>

#include <sys/resource.h>
#include <time.h>

// Measures how long one piece of work takes relative to another as the median of many paired
// ratios. MeasurePaired warms both sides up, times one run of each to choose the repeat counts,
// then lets TimePair interleave those runs for each pair. All timing goes through TimeOf, which
// takes the difference of two readings of the chosen clock. Failures end up as text in the result
// instead of leaving as exceptions.
const char* ClockName(TClock clock)
{
    switch (clock) {
    case TClock::ThreadCpu:
        return "processor time";
    case TClock::ProcessCpu:
        return "processor time of all threads";
    case TClock::ChildrenCpu:
        return "processor time of the processes";
    case TClock::Wall:
        return "wall time";
    }
    return "";
}

namespace {

double Now(TClock clock)
{
    // RUSAGE_CHILDREN counts a child only once it has been waited for, so the work must do that
    // before it returns or its processes' time is missed.
    if (clock == TClock::ChildrenCpu) {
        rusage usage{};
        getrusage(RUSAGE_CHILDREN, &usage);
        const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
        return seconds(usage.ru_utime) + seconds(usage.ru_stime);
    }
    timespec t{};
    clock_gettime(clock == TClock::ThreadCpu    ? CLOCK_THREAD_CPUTIME_ID
                  : clock == TClock::ProcessCpu ? CLOCK_PROCESS_CPUTIME_ID
                                                : CLOCK_MONOTONIC,
                  &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

double TimeOf(const std::function<void()>& work, TClock clock)
{
    const double start = Now(clock);
    work();
    return Now(clock) - start;
}

struct TPairTimes {
    double ours, base;  // seconds per run
};

// One pair: the two sides' runs interleaved evenly, the side further behind
// its share going next, so that both see the same moments of the machine.
// On a tie `oursFirst` decides: what one run leaves behind (warm caches, a
// busy allocator) then favours neither side over the pairs.
TPairTimes TimePair(const std::function<void()>& ours, int oursRuns, const std::function<void()>& base, int baseRuns,
                    TClock clock, bool oursFirst)
{
    double oursTotal = 0, baseTotal = 0;
    int oursDone = 0, baseDone = 0;
    while (oursDone < oursRuns || baseDone < baseRuns) {
        // Compares oursDone / oursRuns with baseDone / baseRuns, multiplied out to stay in whole
        // numbers. With 4 runs against 2 and ours first, the order is ours, base, ours, ours,
        // base, ours.
        const long oursShare = static_cast<long>(oursDone) * baseRuns, baseShare = static_cast<long>(baseDone) * oursRuns;
        const bool runOurs =
            baseDone == baseRuns || (oursDone < oursRuns && (oursShare < baseShare || (oursShare == baseShare && oursFirst)));
        if (runOurs) {
            oursTotal += TimeOf(ours, clock);
            ++oursDone;
        } else {
            baseTotal += TimeOf(base, clock);
            ++baseDone;
        }
    }
    return {oursTotal / oursRuns, baseTotal / baseRuns};
}

// Takes a copy, so sorting leaves the caller's pair order alone. There must be at least one value:
// with none, middle - 1 would wrap around.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

int RunsFor(double secondsPerRun, double minSeconds)
{
    // A run too short for the clock to see gets the upper limit. Otherwise 0.05 s at 0.004 s per
    // run gives 12.5, rounded up to 13; a minSeconds of 0 still gives one run, so TimePair never
    // divides by zero.
    if (secondsPerRun <= 0)
        return 1000;
    return static_cast<int>(std::clamp(std::ceil(minSeconds / secondsPerRun), 1.0, 1000.0));
}

}  // namespace

TPairedRatio MeasurePaired(const std::function<void()>& ours, const std::function<void()>& base,
                           const TPairing& pairing)
{
    TPairedRatio result;
    try {
        // The first runs page in code and fill caches; the second ones say
        // how many runs a side needs.
        ours();
        base();
        const int oursRuns = RunsFor(TimeOf(ours, pairing.clock), pairing.minSeconds);
        const int baseRuns = RunsFor(TimeOf(base, pairing.clock), pairing.minSeconds);
        std::vector<double> ratios, oursTimes, baseTimes, freeCores;
        // WILDRIX_BENCH_TRACE=1 shows every pair, to see where a spread comes from.
        const bool trace = std::getenv("WILDRIX_BENCH_TRACE") != nullptr;
        for (int pair = 0; pair < pairing.pairs; ++pair) {
            // Created before the pair starts, so that its average spans just the runs of this
            // pair.
            const TFreeCores free;
            const auto [oursTime, baseTime] = TimePair(ours, oursRuns, base, baseRuns, pairing.clock, pair % 2 == 0);
            if (pairing.countFreeCores)
                freeCores.push_back(free.Free());
            // Written as negations so that NaN is caught as well as zero. One such pair gives up
            // the whole measurement, before its ratio is formed.
            if (!(oursTime > 0) || !(baseTime > 0)) {
                result.failure = "no time measured on the " + std::string(ClockName(pairing.clock));
                return result;
            }
            if (trace)
                std::fprintf(stderr, "pair %2d: %.6f s against %.6f s, ratio %.3f\n", pair, oursTime, baseTime,
                             oursTime / baseTime);
            ratios.push_back(oursTime / baseTime);
            oursTimes.push_back(oursTime);
            baseTimes.push_back(baseTime);
        }
        if (ratios.empty()) {
            result.failure = "no pairs";
            return result;
        }
        result.median = Median(ratios);
        result.low = *std::min_element(ratios.begin(), ratios.end());
        result.high = *std::max_element(ratios.begin(), ratios.end());
        // These medians are taken separately, so their quotient may differ from result.median:
        // times 1/1, 4/2 and 3/6 have a median ratio of 1, but medians of 3 and 2.
        result.oursSeconds = Median(oursTimes);
        result.baseSeconds = Median(baseTimes);
        result.pairs = static_cast<int>(ratios.size());
        if (!freeCores.empty())
            result.freeCores = Median(freeCores);
    } catch (const std::exception& error) {
        // Clears figures that may already be filled in, so that a failure never comes with half a
        // result.
        result = {};
        result.failure = error.what();
    } catch (...) {
        result = {};
        result.failure = "an unknown exception";
    }
    return result;
}
