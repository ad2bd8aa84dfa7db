// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <limits>
#include <string>

// What a side of a ratio is timed by.
enum class TClock {
    ThreadCpu,    // processor time of the calling thread: its work, whatever else the machine does
    ProcessCpu,   // processor time of all the process's threads: work spread over them
    ChildrenCpu,  // processor time of the child processes that the work starts and waits for
    Wall,         // elapsed time: work spread over threads, or waits that the user sees
};

const char* ClockName(TClock clock);

inline constexpr double kNotMeasured = std::numeric_limits<double>::quiet_NaN();

struct TPairing {
    TClock clock = TClock::ThreadCpu;
    int pairs = 21;
    // Each side of a pair repeats its work until it has taken about this
    // long, so that the clock's grain and short bursts of load stay small
    // beside it.
    double minSeconds = 0.05;
    // Whether to count the cores that other programs left free during each
    // pair (/proc/stat), for work spread over all cores.
    bool countFreeCores = false;
};

struct TPairedRatio {
    // ours / base, taken pair by pair: their median, least and greatest.
    double median = kNotMeasured, low = kNotMeasured, high = kNotMeasured;
    // The median time of one run of each side.
    double oursSeconds = kNotMeasured, baseSeconds = kNotMeasured;
    int pairs = 0;
    double freeCores = kNotMeasured;  // the median of the pairs', when counted
    std::string failure;  // why it was not measured; empty when it was
};

// Times `ours` and `base` side by side: each pair runs both until each has
// taken `minSeconds`, their runs interleaved (A B A B …, the shorter one
// spread evenly among the longer one's), so that a change in the machine's
// speed falls on both halves of a pair and cancels in its ratio. Either side
// failing (an exception) leaves the ratio unmeasured.
TPairedRatio MeasurePaired(const std::function<void()>& ours, const std::function<void()>& base,
                           const TPairing& pairing = {});
