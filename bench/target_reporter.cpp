// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench_report.h"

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
    return at == seconds_.end() ? kNotMeasured : at->second;
}

double TTargetReporter::Ratio(const std::string& ours, const std::string& base) const
{
    return Seconds(ours) / Seconds(base);
}
