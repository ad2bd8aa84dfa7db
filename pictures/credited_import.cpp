// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/credited_import.h"

#include "pictures/photo_metadata.h"
#include "pictures/picture_import.h"

// Imports a photo as a JPEG and carries the credit over. Both import functions read the credit
// from the original input and end in WithCredit, which cleans it before testing and writing it; if
// nothing remains, the JPEG passes through as it is.
TCreditedPicture WithCredit(std::string imported, TPhotoCredit credit)
{
    credit = CleanCredit(credit);
    if (credit.IsEmpty())
        return {std::move(imported), {}};
    return {WithPhotoCredit(imported, credit), credit};
}

TCreditedPicture ImportPictureKeepingCredit(const std::string& path, int boxWidth, int boxHeight)
{
    std::string jpeg = ImportPictureAsJpeg(path, boxWidth, boxHeight);
    return WithCredit(std::move(jpeg), ReadPhotoCreditOfFile(path));
}

TCreditedPicture ImportPictureBytesKeepingCredit(std::string_view bytes, int boxWidth, int boxHeight,
                                                 const std::string& address)
{
    std::string jpeg = ImportPictureBytesAsJpeg(bytes, boxWidth, boxHeight);
    TPhotoCredit credit = ReadPhotoCredit(bytes);
    // A source named in the photo wins over the address.
    if (credit.source.empty())
        credit.source = address;
    return WithCredit(std::move(jpeg), credit);
}
