// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pictures/photo_credit.h"

#include <string>
#include <string_view>

// A photo's credit in the fields photo tools write and read, through exiv2:
// EXIF Artist and Copyright, XMP dc:creator, dc:rights, dc:source,
// xmpRights:UsageTerms and cc:license, and IPTC By-line, Copyright Notice
// and Source.
//
// Where the fields disagree, XMP wins over EXIF, and EXIF over IPTC: XMP is
// UTF-8 by definition, where EXIF's text fields are ASCII without a stated
// character set and IPTC's are short and often Latin-1; and the tools that
// edit a credit after the camera wrote its Artist (digiKam, darktable,
// Lightroom) write XMP first. The licence is UsageTerms, else the name of a
// known licence at the cc:license address (the address itself for another),
// else dc:rights, EXIF Copyright or IPTC's notice: a copyright notice is
// the only licence statement some photos have.

// The credit of a JPEG's, PNG's or WebP's bytes; empty for other formats
// and where the metadata cannot be read. Fields are cleaned as
// CleanCreditField says.
TPhotoCredit ReadPhotoCredit(std::string_view pictureBytes);
// The same for a picture file, of which only the metadata is read; empty
// when it cannot be opened.
TPhotoCredit ReadPhotoCreditOfFile(const std::string& path);

// `jpeg` with `credit` in place of the credit fields it had (an empty field
// removes them); its pixels and its other metadata stay as they are.
// Raises TPictureError (BrokenJpeg) when exiv2 cannot rewrite it.
std::string WithPhotoCredit(std::string_view jpeg, const TPhotoCredit& credit);
