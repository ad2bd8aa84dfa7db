// SPDX-License-Identifier: GPL-3.0-or-later
#include "random_draw.h"

#include <chrono>
#include <random>

namespace {

// Created on first use with the library's default seed, so until Randomize is called the draws
// repeat on each run.
std::mt19937& Generator()
{
    static std::mt19937 generator;
    return generator;
}

}  // namespace

void Randomize(std::uint32_t seed) { Generator().seed(seed); }

void RandomizeFromTickCount()
{
    const auto ticks = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    Randomize(static_cast<std::uint32_t>(ticks.count()));
}

int Random(int bound)
{
    // The distribution needs a lower end no higher than its upper; a bound of 0 would ask for 0 to
    // -1.
    if (bound <= 0)
        return 0;
    return std::uniform_int_distribution<int>(0, bound - 1)(Generator());
}
