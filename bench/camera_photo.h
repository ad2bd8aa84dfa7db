// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// A camera photo of 24 megapixels for the import's benchmarks.
inline constexpr int kCameraWidth = 6000, kCameraHeight = 4000;

// Its pixel at x, y, 0xffRRGGBB, for TJpegRecipe::pixel; larger pictures
// go on with more meadow.
std::uint32_t CameraPixel(int x, int y);
