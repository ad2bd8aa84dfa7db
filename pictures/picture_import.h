// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

class QImage;

// A picture file (PNG, JPEG or another format Qt reads) as the JPEG bytes of
// a quiz picture: turned upright by its Exif orientation, transparency laid
// onto white, shrunk to fit `boxWidth` × `boxHeight`;
// a smaller picture keeps its size. Raises TPictureError.
std::string ImportPictureAsJpeg(const std::string& source, int boxWidth, int boxHeight);
// The same for a picture in memory, such as one from the clipboard; nothing
// is written to a file on the way.
std::string ImportPictureBytesAsJpeg(std::string_view bytes, int boxWidth, int boxHeight);
// The same for pixels decoded already, such as those of a paste that brings
// no picture file's bytes.
std::string ImportPixelsAsJpeg(const QImage& image, int boxWidth, int boxHeight);

// The name of the picture format Qt would read `path` in ("png", "webp"),
// judged by its first bytes; empty when Qt reads no picture from it.
std::string ImportablePictureFormat(const std::string& path);
