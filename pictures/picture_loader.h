// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "jpeg_region_decoder.h"

#include <QImage>

#include <string>

// The part of a picture file that a viewport shows, drawn centred at the
// picture's own size. The format follows the extension; JPEG goes through
// libjpeg. Raises TPictureError.
struct TVisiblePicture {
    TPicturePlacement placement;
    QImage pixels;  // placement.width × placement.height
};

TVisiblePicture LoadVisiblePicture(const std::string& path, int viewportWidth, int viewportHeight);
