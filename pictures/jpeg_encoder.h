// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Encodes rows of 32-bit 0xffRRGGBB pixels, `strideBytes` apart, as a
// baseline JPEG. Empty on failure.
std::string EncodeJpeg(const std::uint32_t* pixels, int width, int height, std::size_t strideBytes,
                       int quality);
