// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>

// Where the visible part of a picture lands when it is drawn centred in a
// viewport at its own size and cut at the viewport's edges.
struct TPicturePlacement {
    int pictureWidth = 0;
    int pictureHeight = 0;
    int sourceLeft = 0;  // first visible column of the picture
    int sourceTop = 0;
    int targetLeft = 0;  // where that column lands in the viewport
    int targetTop = 0;
    int width = 0;       // size of the visible part
    int height = 0;
};

TPicturePlacement PlaceCentred(int pictureWidth, int pictureHeight, int viewportWidth,
                               int viewportHeight);

// Receives the visible part. Returns rows of `width` pixels, 32 bits each in
// the 0xffRRGGBB layout of the native byte order, `strideBytes` apart, or
// nullptr when the memory cannot be had.
class TPixelTarget {
public:
    virtual std::uint32_t* Allocate(const TPicturePlacement& placement,
                                    std::size_t& strideBytes) noexcept = 0;

protected:
    ~TPixelTarget() = default;
};

enum class TJpegResult { Decoded, Unreadable };

struct TJpegOptions {
    int viewportWidth = 400;
    int viewportHeight = 400;
    // When set, the whole picture is decoded, shrunk by libjpeg's DCT scaling
    // (1/2, 1/4, 1/8) as far as it still covers its fit into this box.
    int fitWidth = 0;
    int fitHeight = 0;
    int* orientation = nullptr;  // receives the Exif orientation, 1 for none
    // Multi-scan pictures in libjpeg's own whole-image coefficient buffer
    // instead of ours, which keeps only what the output needs: for
    // comparisons.
    bool libraryCoefficientBuffer = false;
    // Told the picture's size once its header is read, before anything is
    // decoded: a caller that bounds its decodes' memory waits there. It must
    // not throw.
    const std::function<void(int width, int height)>* headerRead = nullptr;
};

// Decodes only the part of a JPEG that a viewport of the given size shows.
// Pixels match those of a full decode at the same place. Corrupt, truncated
// or oversized data is Unreadable, whatever part the viewport shows; nothing
// is leaked on that path. Whole data that only lacks its end marker decodes.
TJpegResult DecodeVisibleJpeg(std::FILE* file, int viewportWidth, int viewportHeight,
                              TPixelTarget& target);
TJpegResult DecodeVisibleJpeg(const unsigned char* data, std::size_t size, int viewportWidth,
                              int viewportHeight, TPixelTarget& target);
TJpegResult DecodeJpeg(std::FILE* file, const TJpegOptions& options, TPixelTarget& target);
TJpegResult DecodeJpeg(const unsigned char* data, std::size_t size, const TJpegOptions& options,
                       TPixelTarget& target);

// Limits that keep a hostile file from taking unbounded memory or time.
// The memory that one decode's coefficients may take follows the machine's.
long JpegMemoryLimit();
inline constexpr long long kJpegMinMemoryLimit = 256LL * 1024 * 1024;
inline constexpr long long kJpegMaxMemoryLimit = 2048LL * 1024 * 1024;
inline constexpr int kJpegMaxScans = 500;
// The arithmetic decoder goes on from zeros once the data of a scan ends,
// as it should: encoders leave out the zeros at a scan's end, so a flat end
// takes no data. But those blocks cost as much as real ones, so beyond this
// many a scan's data is taken to be missing.
inline constexpr long long kJpegMaxPaddedBlocks = 125'000;
// Every scan of a multi-scan picture passes over all its pixels: scans ×
// pixels is refused above this. Photos have about ten scans; 6000 × 4000
// may have 83 here, 100 megapixels 19.
inline constexpr long long kJpegMaxScanPixels = 2'000'000'000;
// A whole decode (fitWidth set) refuses larger pictures: no photo is bigger,
// and the shrunk picture stays within 2048 × 2048.
inline constexpr int kJpegMaxWholeSide = 16384;

// Whether a whole decode, as an import makes it, takes a picture of this size.
inline bool FitsWholeJpegDecode(int width, int height)
{
    return width <= kJpegMaxWholeSide && height <= kJpegMaxWholeSide;
}
