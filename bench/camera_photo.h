// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// 0xffRRGGBB of a 6000 × 4000 camera photo of an animal in a meadow, for
// TJpegRecipe::pixel; larger pictures go on with more meadow.
std::uint32_t CameraPixel(int x, int y);
