// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

// The orientation tag (1 to 8) of an APP1 "Exif" segment's payload, or 1
// when there is none or the data is malformed.
int ExifOrientation(const unsigned char* data, std::size_t size);
