// SPDX-License-Identifier: GPL-3.0-or-later
// Importing a photo as a quiz picture, as the catalogue tool's `bild` does
// (without an application object):
// a 24-megapixel camera photo to 400 × 400, against a plain libjpeg decode of
// the same file at 1/8 of its size: every import must decode the whole file's
// entropy data, and a 1/8-scaled decode is that and little more.
#include "bench_report.h"
#include "plain_jpeg_decode.h"
#include "pictures/picture_import.h"
#include "tests/fixtures/jpeg_writer.h"
#include "tests/fixtures/temp_folder.h"

#include <cstdint>
#include <cstdio>

namespace {

std::string gPhoto;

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

void Import(const void* path)
{
    const std::string jpeg = ImportPictureAsJpeg(*static_cast<const std::string*>(path), 400, 400);
    Require(!jpeg.empty(), "the import made no JPEG");
}

}  // namespace

int main()
{
    TTempFolder folder;
    gPhoto = (folder / "photo.jpg").string();
    TJpegRecipe photo;
    photo.width = 6000, photo.height = 4000, photo.quality = 92, photo.pixel = CameraPixel;
    const std::string bytes = EncodeTestJpeg(photo);
    folder.Write("photo.jpg", bytes);
    std::printf("Camera photo 6000 x 4000: %.1f MB, %.2f bits per pixel\n", bytes.size() / 1e6,
                bytes.size() * 8.0 / (6000.0 * 4000.0));

    const long importPeak = PeakKilobytesOf(Import, &gPhoto);

    // The pixels of a 400 × 400 picture, 32 bits each. The import holds the
    // photo decoded at 1/8 (750 × 500: 2.3 times that), its scaled and its
    // flattened copy (at most once each) and libjpeg's rows: under 5 times.
    // A decode at 1/4 would need 9 times, the whole file in memory 12 times.
    constexpr long kResultKb = 400L * 400 * 4 / 1024;
    std::printf("\nPeak memory of the import: %ld kB, a 400 x 400 picture's pixels %ld kB\n", importPeak,
                kResultKb);

    // Both are the processor's work on this one thread.
    return PrintTargets({
        PairedTarget("5. 6000x4000 photo imported to 400x400 / plain 1/8-scaled decode", 1.1,
                     [] { Import(&gPhoto); }, [] { PlainJpegDecode(gPhoto, 8); }),
        {"5. its peak memory / a 400x400 picture's pixels", static_cast<double>(importPeak) / kResultKb, 5},
    });
}
