// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <benchmark/benchmark.h>

#include <string>

// What an application without our picture code does with a JPEG: decodes
// every pixel, as RGB, at full size or scaled by libjpeg's DCT scaling to
// 1/`scaleDenominator` (2, 4 or 8). The yardstick of the picture targets.
void PlainJpegDecode(const std::string& path, unsigned scaleDenominator = 1);
// Only the centred `width` × `height` pixels at full size, as `djpeg -crop`
// decodes them: the rows above skipped, the columns cropped to iMCU
// boundaries, the rows below left.
void PlainJpegCropDecode(const std::string& path, unsigned width, unsigned height);

// The same at full size as a Google Benchmark:
// BENCHMARK_CAPTURE(BM_PlainJpegDecode, Name, &path).
void BM_PlainJpegDecode(benchmark::State& state, const std::string* path);
