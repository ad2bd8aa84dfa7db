// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Smooth shading and a few soft shapes, as in a photo of an animal, as a
// 400 × 400 JPEG; a JPEG of noise would measure only libjpeg's entropy
// decoder.
std::string PhotoLikeJpeg();
