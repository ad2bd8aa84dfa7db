// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "control.h"
#include "pictures/jpeg_region_decoder.h"

#include <cstdint>
#include <string>

class TPictureView;

// Shows a picture centred at its own size, cut at the control's edges.
class TImage : public TControl {
public:
    TImage(QWidget* parent, const TBounds& bounds);

    // Raises TPictureError and keeps the previous picture when the file
    // cannot be opened ("Unable to open file ...") or read ("JPEG error").
    void LoadFromFile(const std::string& path);
    void ClearPicture();  // and its accessible description

    bool HasPicture() const;
    const TPicturePlacement& Placement() const;
    // 0xffRRGGBB at a control position, or 0 where no picture is drawn.
    std::uint32_t PixelAt(int x, int y) const;

private:
    TPictureView* view_;
};
