// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "picture_error.h"

#include <QImageReader>

// Why Qt's reader gave no picture.
inline TPictureError::TKind ReaderErrorKind(QImageReader::ImageReaderError error)
{
    return error == QImageReader::UnsupportedFormatError ? TPictureError::TKind::UnsupportedFormat
                                                         : TPictureError::TKind::BrokenPicture;
}
