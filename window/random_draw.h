// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The program's one random generator.
void Randomize(std::uint32_t seed);
void RandomizeFromTickCount();

// A uniform integer r with 0 <= r < bound; a bound of 0 or less yields 0.
int Random(int bound);
