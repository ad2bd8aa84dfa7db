// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/bench_report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Processor work in proportion to `units`, the same on every call.
void Spin(int units)
{
    volatile unsigned sink = 0;
    for (int i = 0; i < units * 200000; ++i)
        sink = sink * 31 + static_cast<unsigned>(i);
}

void SpinInChild(int units)
{
    const pid_t child = fork();
    if (child == 0) {
        alarm(60);  // never blocks the test
        Spin(units);
        _exit(0);
    }
    waitpid(child, nullptr, 0);
}

TPairing Quick(TClock clock)
{
    TPairing pairing;
    pairing.clock = clock;
    pairing.pairs = 5;
    pairing.minSeconds = 0.01;
    return pairing;
}

TEST(PairedRatio, TwiceTheWorkMeasuresTwiceOnEachClockOfProcessorTime)
{
    const TPairedRatio own = MeasurePaired([] { Spin(4); }, [] { Spin(2); }, Quick(TClock::ThreadCpu));
    const TPairedRatio children =
        MeasurePaired([] { SpinInChild(8); }, [] { SpinInChild(4); }, Quick(TClock::ChildrenCpu));
    for (const TPairedRatio& measured : {own, children}) {
        EXPECT_EQ(measured.failure, "");
        EXPECT_EQ(measured.pairs, 5);
        EXPECT_NEAR(measured.median, 2.0, 0.5);
        EXPECT_LE(measured.low, measured.median);
        EXPECT_GE(measured.high, measured.median);
        EXPECT_NEAR(measured.oursSeconds / measured.baseSeconds, 2.0, 0.5);
    }
}

TEST(PairedRatio, NoTimeOnTheClockIsNoRatio)
{
    // Work in this process leaves the children's clock standing.
    const TPairedRatio measured = MeasurePaired([] { Spin(1); }, [] { Spin(1); }, Quick(TClock::ChildrenCpu));
    EXPECT_NE(measured.failure, "");
    EXPECT_TRUE(std::isnan(measured.median));
}

TEST(PairedTargets, WorkThatFailsFailsItsTarget)
{
    int calls = 0;
    const auto failsLater = [&calls] {
        if (++calls > 3)
            throw std::runtime_error("the picture did not decode");
    };
    const TTarget failing = PairedTarget("failing", 100, failsLater, [] {}, Quick(TClock::Wall));
    EXPECT_EQ(failing.failure, "the picture did not decode");
    EXPECT_TRUE(std::isnan(failing.ratio));
    EXPECT_EQ(PrintTargets({failing}), 1);
    EXPECT_THROW(Require(false, "nothing shown"), std::runtime_error);
}

TEST(PairedTargets, OnlyAMeasuredRatioWithinItsLimitHolds)
{
    struct TCase {
        double ratio;
        bool holds;
    };
    // A peak of memory is -1 when its work failed; an old-style ratio is NaN
    // or 0 when a side did not run.
    for (const TCase& c : {TCase{1.0, true}, TCase{0.5, true}, TCase{1.01, false}, TCase{kNotMeasured, false},
                           TCase{0, false}, TCase{-1, false}}) {
        SCOPED_TRACE(c.ratio);
        EXPECT_EQ(PrintTargets({{"case", c.ratio, 1.0}}), c.holds ? 0 : 1);
    }
}

}  // namespace
