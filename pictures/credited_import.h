// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pictures/photo_credit.h"

#include <string>
#include <string_view>

// A photo imported as a quiz picture (see picture_import.h) that keeps its
// credit: the JPEG carries the photo's author, source and licence and no
// other metadata, so neither a GPS position nor a camera's serial number,
// and no orientation (its pixels are upright).
struct TCreditedPicture {
    std::string jpeg;
    TPhotoCredit credit;
};

TCreditedPicture ImportPictureKeepingCredit(const std::string& path, int boxWidth, int boxHeight);
// `address` is where the bytes came from, such as the web address a browser
// dragged them from: the source when the photo names none.
TCreditedPicture ImportPictureBytesKeepingCredit(std::string_view bytes, int boxWidth, int boxHeight,
                                                 const std::string& address = {});

// `imported` (a JPEG of the import) with `credit`; the credit as written.
TCreditedPicture WithCredit(std::string imported, TPhotoCredit credit);
