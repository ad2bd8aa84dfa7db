// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "jpeg_region_decoder.h"

#include <QImage>

// Lets libjpeg write the visible part straight into a QImage, whose 32-bit
// layout it produces, without a copy.
class TImageTarget : public TPixelTarget {
public:
    std::uint32_t* Allocate(const TPicturePlacement& placement, std::size_t& strideBytes) noexcept override
    {
        placement_ = placement;
        image_ = QImage(placement.width, placement.height, QImage::Format_RGB32);
        if (image_.isNull())
            return nullptr;
        strideBytes = static_cast<std::size_t>(image_.bytesPerLine());
        return reinterpret_cast<std::uint32_t*>(image_.bits());
    }

    const TPicturePlacement& Placement() const { return placement_; }
    QImage TakeImage() { return std::move(image_); }

private:
    TPicturePlacement placement_;
    QImage image_;
};
