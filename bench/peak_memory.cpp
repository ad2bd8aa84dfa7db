// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench_report.h"

#include <fstream>
#include <string>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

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
        long peak = -1;
        try {
            work(argument);
            malloc_trim(0);
            std::ofstream("/proc/self/clear_refs") << "5";
            const long before = StatusKilobytes("VmRSS:");
            work(argument);
            peak = StatusKilobytes("VmHWM:") - before;
        } catch (...) {
            peak = -1;  // the work failed: no figure
        }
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
