// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "jpeg_region_decoder.h"

#include <cstdint>
#include <new>
#include <vector>

// The visible part of a picture in plain memory, for code that looks at
// pixels without Qt.
class TPixelBuffer : public TPixelTarget {
public:
    std::uint32_t* Allocate(const TPicturePlacement& placement, std::size_t& strideBytes) noexcept override
    {
        place = placement;
        try {
            pixels.assign(static_cast<std::size_t>(placement.width) * placement.height, 0);
        } catch (const std::bad_alloc&) {
            return nullptr;  // the decoder refuses the picture
        }
        strideBytes = static_cast<std::size_t>(placement.width) * 4;
        return pixels.data();
    }

    // 0 <= x < place.width; 0 <= y < place.height
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * place.width + x]; }

    TPicturePlacement place;
    std::vector<std::uint32_t> pixels;
};
