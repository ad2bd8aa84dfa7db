// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench_report.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace {

// Measures pairs of workloads, prints their figures and judges them against limits. PairedTarget
// and AllCoresTarget turn what MeasurePaired returns into a TTarget, which carries a failure along
// as text. PrintTargets then prints the verdicts and returns how many targets do not hold.
// PairedTarget's limit is fixed, while AllCoresTarget computes its own from the cores left free.
std::string Duration(double seconds)
{
    char text[32];
    if (seconds >= 1)
        std::snprintf(text, sizeof text, "%.2f s", seconds);
    else if (seconds >= 1e-3)
        std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
    else
        std::snprintf(text, sizeof text, "%.1f µs", seconds * 1e6);
    return text;
}

}  // namespace

TPairedRatio PrintPaired(const std::string& what, const std::function<void()>& ours,
                         const std::function<void()>& base, const TPairing& pairing)
{
    const TPairedRatio measured = MeasurePaired(ours, base, pairing);
    if (measured.failure.empty()) {
        std::printf("%s: %s against %s, ratio %.3f (%.3f-%.3f), %s, %d pairs\n", what.c_str(),
                    Duration(measured.oursSeconds).c_str(), Duration(measured.baseSeconds).c_str(), measured.median,
                    measured.low, measured.high, ClockName(pairing.clock), measured.pairs);
    } else {
        std::printf("%s: did not run: %s\n", what.c_str(), measured.failure.c_str());
    }
    // Shows the line before the next, perhaps long, measurement, even where stdout is a buffered
    // pipe.
    std::fflush(stdout);
    return measured;
}

TTarget PairedTarget(const std::string& what, double limit, const std::function<void()>& ours,
                     const std::function<void()>& base, const TPairing& pairing)
{
    const TPairedRatio measured = PrintPaired(what, ours, base, pairing);
    return {what, measured.median, limit, measured.low, measured.high, measured.failure};
}

TTarget AllCoresTarget(const std::string& what, const std::function<double(double)>& limit,
                       const std::function<void()>& ours, const std::function<void()>& base, TPairing pairing)
{
    // pairing is a copy, so the caller's settings stay as they are.
    pairing.countFreeCores = true;
    const TPairedRatio measured = MeasurePaired(ours, base, pairing);
    const double free = measured.freeCores;
    if (measured.failure.empty())
        std::printf("%s: %s against %s, ratio %.3f (%.3f-%.3f), %s, %d pairs, %.1f cores free\n", what.c_str(),
                    Duration(measured.oursSeconds).c_str(), Duration(measured.baseSeconds).c_str(), measured.median,
                    measured.low, measured.high, ClockName(pairing.clock), measured.pairs, free);
    else
        std::printf("%s: did not run: %s\n", what.c_str(), measured.failure.c_str());
    std::fflush(stdout);
    // limit is not called with NaN; such a target gets kNotMeasured as its limit and, unless it
    // failed, is skipped below.
    TTarget target{what, measured.median, std::isnan(free) ? kNotMeasured : limit(free), measured.low, measured.high,
                   measured.failure};
    target.freeCores = free;
    char reason[96];
    // A failed run gets no reason to be skipped, so that PrintTargets counts it. With 3.2 cores
    // free, a run that worked is skipped with "3.2 cores were free, it needs 4".
    if (measured.failure.empty() && std::isnan(free)) {
        target.skipped = "the free cores are not known (no /proc/stat)";
    } else if (measured.failure.empty() && free < kFewestFreeCores) {
        std::snprintf(reason, sizeof reason, "%.1f cores were free, it needs %.0f", free, kFewestFreeCores);
        target.skipped = reason;
    }
    return target;
}

void Require(bool done, const std::string& what)
{
    if (!done)
        throw std::runtime_error(what);
}

int PrintTargets(const std::vector<TTarget>& targets)
{
    int failed = 0;
    std::printf("\n");
    for (const TTarget& t : targets) {
        // Comes before the judging, so a skipped target is not counted as failed, whatever its
        // ratio.
        if (!t.skipped.empty()) {
            std::printf("TARGET %-64s SKIPPED: %s\n", t.what.c_str(), t.skipped.c_str());
            continue;
        }
        // NaN compares false: a target that did not run does not hold.
        const bool ran = t.failure.empty() && t.ratio > 0;
        // The limit itself still holds: 1.5 against a limit of 1.5 passes.
        const bool holds = ran && t.ratio <= t.limit;
        failed += !holds;
        char ratio[24] = "     -", spread[48] = "";
        if (ran)
            std::snprintf(ratio, sizeof ratio, "%6.3f", t.ratio);
        // A single figure has NaN here and leaves the column blank.
        if (ran && !std::isnan(t.low))
            std::snprintf(spread, sizeof spread, "%.3f-%.3f", t.low, t.high);
        // ran is asked first, as holds is false both for a missed limit and for a target that did
        // not run.
        const char* verdict = !ran ? "DID NOT RUN" : holds ? "HOLDS" : "DOES NOT HOLD";
        char limit[48];
        // NaN except for targets from AllCoresTarget, whose limit means little without the cores
        // it was computed for.
        if (std::isnan(t.freeCores))
            std::snprintf(limit, sizeof limit, "limit %.2f", t.limit);
        else
            std::snprintf(limit, sizeof limit, "limit %.2f at %.1f free cores", t.limit, t.freeCores);
        std::printf("TARGET %-64s ratio %s spread %-11s (%s)  %s", t.what.c_str(), ratio, spread, limit, verdict);
        // The verdict rests on the median alone: 1.4 with a spread of 1.2 to 1.6 holds under 1.5,
        // and the remark is added. For a single figure high is NaN, the comparison is false and no
        // remark appears.
        if (!t.failure.empty())
            std::printf(": %s", t.failure.c_str());
        else if (holds && t.high > t.limit)
            std::printf(", though the spread crosses the limit");
        std::printf("\n");
    }
    // answer_list_bench returns this from main, so its exit status is 0 when no target failed.
    return failed;
}
