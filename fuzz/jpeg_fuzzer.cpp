// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a picture: the cropped decode of the quiz and the whole,
// shrunk decode of the catalogue tool stay inside what they allocate. Where
// a small multi-scan picture decodes, libjpeg's own coefficient buffer must
// give the same pixels as the decoder's store.
#include "pictures/jpeg_region_decoder.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

class TBoundedTarget : public TPixelTarget {
public:
    TBoundedTarget(int maxWidth, int maxHeight) : maxWidth_(maxWidth), maxHeight_(maxHeight) {}

    std::uint32_t* Allocate(const TPicturePlacement& p, std::size_t& strideBytes) noexcept override
    {
        if (p.width <= 0 || p.height <= 0 || p.width > maxWidth_ || p.height > maxHeight_ ||
            p.sourceLeft + p.width > p.pictureWidth || p.sourceTop + p.height > p.pictureHeight)
            __builtin_trap();
        place = p;
        pixels.assign(static_cast<std::size_t>(p.width) * p.height, 0);
        strideBytes = static_cast<std::size_t>(p.width) * 4;
        return pixels.data();
    }

    TPicturePlacement place;
    std::vector<std::uint32_t> pixels;

private:
    int maxWidth_, maxHeight_;
};

// Pictures up to this size are decoded a second time through libjpeg's own
// buffer, which holds 128 bytes for every block of the whole picture.
constexpr long long kComparedPixels = 4'000'000;

void CompareWithLibraryBuffer(const std::uint8_t* data, std::size_t size, TJpegOptions options,
                              const TBoundedTarget& ours)
{
    if (static_cast<long long>(ours.place.pictureWidth) * ours.place.pictureHeight > kComparedPixels)
        return;
    options.libraryCoefficientBuffer = true;
    TBoundedTarget library(kJpegMaxWholeSide, kJpegMaxWholeSide);
    if (DecodeJpeg(data, size, options, library) != TJpegResult::Decoded || library.pixels != ours.pixels)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    for (const auto& [width, height] : {std::pair{400, 400}, std::pair{37, 53}}) {
        TBoundedTarget target(width, height);
        if (DecodeVisibleJpeg(data, size, width, height, target) == TJpegResult::Decoded) {
            TJpegOptions options;
            options.viewportWidth = width, options.viewportHeight = height;
            CompareWithLibraryBuffer(data, size, options, target);
        }
    }
    if (size == 0)
        return 0;
    std::FILE* file = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    if (!file)
        return 0;
    TJpegOptions options;
    options.fitWidth = options.fitHeight = 400;
    int orientation = 0;
    options.orientation = &orientation;
    TBoundedTarget whole(kJpegMaxWholeSide, kJpegMaxWholeSide);
    if (DecodeJpeg(file, options, whole) == TJpegResult::Decoded) {
        if (orientation < 1 || orientation > 8)
            __builtin_trap();
        options.orientation = nullptr;
        CompareWithLibraryBuffer(data, size, options, whole);
    }
    std::fclose(file);
    return 0;
}
