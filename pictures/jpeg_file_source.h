// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "jpeg_library.h"

#include <cstdio>

// Reads the compressed data from `file` in large pieces. libjpeg-turbo's
// fast Huffman decoder runs only while a few kB of data are buffered, which
// libjpeg's own 4 kB stdio source leaves most of the time: with it, a camera
// photo decodes at the slow path's speed. The buffer lives in the
// decompressor's permanent pool and goes with jpeg_destroy_decompress.
void UseJpegFileSource(j_decompress_ptr cinfo, std::FILE* file);
