// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <benchmark/benchmark.h>

#include <string>

// What an application without our picture code does with a JPEG: decodes
// every pixel at full size, as RGB. The yardstick of the picture targets.
void PlainJpegDecode(const std::string& path);
// The same shrunk by libjpeg's DCT scaling, 1/`denominator`.
void PlainJpegScaledDecode(const std::string& path, unsigned denominator);
// Only the centred `width` × `height` pixels, as `djpeg -crop` decodes them:
// rows above skipped, columns cropped to iMCU boundaries, rows below left.
void PlainJpegCropDecode(const std::string& path, unsigned width, unsigned height);

// The same as benchmarks: BENCHMARK_CAPTURE(BM_PlainJpegDecode, Name, &path).
void BM_PlainJpegDecode(benchmark::State& state, const std::string* path);
void BM_PlainJpegEighthDecode(benchmark::State& state, const std::string* path);
void BM_PlainJpegCrop400x400(benchmark::State& state, const std::string* path);
