// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/bench_report.h"
#include "bench/free_cores.h"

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
    const TPairedRatio process = MeasurePaired([] { Spin(4); }, [] { Spin(2); }, Quick(TClock::ProcessCpu));
    // Enough work in each child that a fork's own cost, which grows with a
    // loaded machine and under the sanitizers, does not move the ratio.
    const TPairedRatio children =
        MeasurePaired([] { SpinInChild(80); }, [] { SpinInChild(40); }, Quick(TClock::ChildrenCpu));
    for (const TPairedRatio& measured : {own, process, children}) {
        EXPECT_EQ(measured.failure, "");
        EXPECT_EQ(measured.pairs, 5);
        EXPECT_NEAR(measured.median, 2.0, 0.5);
        EXPECT_LE(measured.low, measured.median);
        EXPECT_GE(measured.high, measured.median);
        EXPECT_NEAR(measured.oursSeconds / measured.baseSeconds, 2.0, 0.5);
    }
}

// A core that another program keeps busy is not free; this program's own
// work does not count against it.
TEST(FreeCores, AnotherProgramsWorkIsNotFree)
{
    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    const TFreeCores whileAnotherWorks;
    SpinInChild(400);
    const double free = whileAnotherWorks.Free();
    ASSERT_FALSE(std::isnan(free));
    EXPECT_LE(free, cores - 0.7);
    const TPairedRatio counted = MeasurePaired([] { SpinInChild(50); }, [] { Spin(50); }, [] {
        TPairing pairing = Quick(TClock::Wall);
        pairing.countFreeCores = true;
        return pairing;
    }());
    EXPECT_LE(counted.freeCores, cores - 0.2) << "half of each pair ran in another program";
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
    // Too few free cores to judge: skipped, whatever its ratio.
    TTarget skipped{"case", 5.0, 1.0};
    skipped.skipped = "1.5 cores were free, it needs 4";
    EXPECT_EQ(PrintTargets({skipped}), 0);
}

}  // namespace
