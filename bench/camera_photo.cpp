// SPDX-License-Identifier: GPL-3.0-or-later
#include "camera_photo.h"

namespace {

// Pseudo-random 0..255 for a lattice point, the same on every run.
unsigned Hash(int x, int y, unsigned salt)
{
    unsigned h = static_cast<unsigned>(x) * 73856093u ^ static_cast<unsigned>(y) * 19349663u ^ salt;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return (h ^ (h >> 15)) & 0xFF;
}

// Smooth noise: the lattice's values `cell` pixels apart, blended between.
int ValueNoise(int x, int y, int cell, unsigned salt)
{
    const int cx = x / cell, cy = y / cell;
    const int fx = x % cell, fy = y % cell;
    const int top = static_cast<int>(Hash(cx, cy, salt)) * (cell - fx) + static_cast<int>(Hash(cx + 1, cy, salt)) * fx;
    const int bottom =
        static_cast<int>(Hash(cx, cy + 1, salt)) * (cell - fx) + static_cast<int>(Hash(cx + 1, cy + 1, salt)) * fx;
    return (top * (cell - fy) + bottom * fy) / (cell * cell) - 128;
}

unsigned Clamp(int v) { return static_cast<unsigned>(v < 0 ? 0 : v > 255 ? 255 : v); }

}  // namespace

// What a camera photo of an animal in a meadow holds: a smooth sky, a
// detailed meadow, an animal with fur, and sensor grain all over; about the
// bits per pixel of a camera's fine JPEG.
std::uint32_t CameraPixel(int x, int y)
{
    constexpr int kWidth = 6000, kHeight = 4000;
    const int horizon = kHeight * 2 / 5 + ValueNoise(x, 0, 400, 1) * 2;
    int r, g, b;
    if (y < horizon) {
        r = 110 + y * 60 / kHeight, g = 160 + y * 50 / kHeight, b = 235;
    } else {
        const int grass = ValueNoise(x, y, 3, 2) / 2 + ValueNoise(x, y, 24, 3) / 3;
        r = 80 + grass, g = 130 + grass, b = 50 + grass / 2;
    }
    const int dx = x - kWidth / 2, dy = y - kHeight * 3 / 5;
    if (dx * dx / 4 + dy * dy < 900 * 900) {
        const int fur = ValueNoise(x, y * 4, 8, 4) / 3 + ValueNoise(x, y, 2, 5) / 6;
        r = 140 + fur, g = 95 + fur, b = 60 + fur;
    }
    const int grain = static_cast<int>(Hash(x, y, 6) % 9) - 4;
    return 0xFF000000u | Clamp(r + grain) << 16 | Clamp(g + grain) << 8 | Clamp(b + grain);
}

