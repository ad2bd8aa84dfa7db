// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <benchmark/benchmark.h>

#include <string>

// What an application without our picture code does with a JPEG: decodes
// every pixel at full size, as RGB. The yardstick of the picture targets.
void PlainJpegDecode(const std::string& path);

// The same as a benchmark: BENCHMARK_CAPTURE(BM_PlainJpegDecode, Name, &path).
void BM_PlainJpegDecode(benchmark::State& state, const std::string* path);
