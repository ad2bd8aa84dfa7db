// SPDX-License-Identifier: GPL-3.0-or-later
#include "free_cores.h"

#include "paired_ratio.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <unistd.h>

namespace {

// Estimates how many cores other processes left free by comparing two snapshots: the constructor
// stores the first, and each call of Free takes another and works on the differences. A snapshot
// joins this process's processor time, the monotonic clock and the system's busy ticks turned into
// seconds.
double Seconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
}

}  // namespace

TFreeCores::TFreeCores() : start_(Now()) {}

TFreeCores::TCounts TFreeCores::Now()
{
    TCounts counts;
    counts.own = Seconds(CLOCK_PROCESS_CPUTIME_ID);
    counts.wall = Seconds(CLOCK_MONOTONIC);
    std::FILE* stat = std::fopen("/proc/stat", "re");
    if (!stat)
        return counts;
    char line[512];
    const long ticks = sysconf(_SC_CLK_TCK);
    while (std::fgets(line, sizeof line, stat)) {
        // The space matters: it matches only the line that sums all cores, while "cpu0", "cpu1"
        // and so on fall through to be counted.
        if (std::strncmp(line, "cpu ", 4) == 0) {
            // user nice system idle iowait irq softirq steal: all but idle
            // and iowait are busy (guest time is counted in user).
            unsigned long long f[8] = {};
            if (std::sscanf(line + 4, "%llu %llu %llu %llu %llu %llu %llu %llu", &f[0], &f[1], &f[2], &f[3], &f[4],
                            &f[5], &f[6], &f[7]) >= 7 &&
                ticks > 0)
                counts.busy = static_cast<double>(f[0] + f[1] + f[2] + f[5] + f[6] + f[7]) / static_cast<double>(ticks);
        } else if (std::strncmp(line, "cpu", 3) == 0) {
            ++counts.cores;
        }
    }
    std::fclose(stat);
    return counts;
}

double TFreeCores::Free() const
{
    const TCounts now = Now();
    const double wall = now.wall - start_.wall;
    if (start_.busy < 0 || now.busy < 0 || now.cores == 0 || !(wall > 0))
        return kNotMeasured;
    // With 8 cores, 12 s busy, 4 s of it our own, over 2 s: others took 8 s, so 8 - 8 / 2 = 4
    // cores were free.
    const double others = std::max(0.0, (now.busy - start_.busy) - (now.own - start_.own));
    return std::clamp(now.cores - others / wall, 0.0, static_cast<double>(now.cores));
}
