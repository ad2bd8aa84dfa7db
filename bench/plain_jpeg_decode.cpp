// SPDX-License-Identifier: GPL-3.0-or-later
#include "plain_jpeg_decode.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include <jpeglib.h>

namespace {

// Decodes at 1/`scaleDenominator`, every pixel or, with a `cropWidth`, the
// centred `cropWidth` × `cropHeight` of them.
void Decode(const std::string& path, unsigned scaleDenominator, unsigned cropWidth, unsigned cropHeight)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        throw std::runtime_error("cannot open " + path);
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr errors;
    // Set before jpeg_create_decompress, which already reports through it; the standard handler
    // exits the process on a fatal error.
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, file);
    jpeg_read_header(&cinfo, TRUE);
    // jpeg_read_header fills in defaults and jpeg_start_decompress fixes the output size, so both
    // settings belong between them.
    cinfo.out_color_space = JCS_RGB;
    cinfo.scale_denom = scaleDenominator;
    jpeg_start_decompress(&cinfo);
    JDIMENSION rows = cinfo.output_height;
    if (cropWidth > 0) {
        JDIMENSION width = std::min<JDIMENSION>(cropWidth, cinfo.output_width);
        JDIMENSION left = (cinfo.output_width - width) / 2;
        // Moves `left` down to an iMCU boundary, widens `width` to match and updates
        // cinfo.output_width, which sizes the buffer below.
        jpeg_crop_scanline(&cinfo, &left, &width);
        rows = std::min<JDIMENSION>(cropHeight, cinfo.output_height);
        // For 400 of 4000 rows this skips 1800.
        jpeg_skip_scanlines(&cinfo, (cinfo.output_height - rows) / 2);
    }
    // At 1/8, a 6000 × 4000 photo takes 750 × 500 × 3 = 1,125,000 bytes.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(cinfo.output_width) * rows * 3);
    for (JDIMENSION y = 0; y < rows; ++y) {
        JSAMPROW row = pixels.data() + static_cast<std::size_t>(y) * cinfo.output_width * 3;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    // Finishing with rows still unread is an error in libjpeg; after a crop, destroying alone
    // releases the decoder.
    if (cropWidth == 0)
        jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::fclose(file);
    benchmark::DoNotOptimize(pixels.data());
}

}  // namespace

// A crop width of 0 selects every pixel.
void PlainJpegDecode(const std::string& path, unsigned scaleDenominator) { Decode(path, scaleDenominator, 0, 0); }

void PlainJpegCropDecode(const std::string& path, unsigned width, unsigned height) { Decode(path, 1, width, height); }

void BM_PlainJpegDecode(benchmark::State& state, const std::string* path)
{
    for (auto _ : state)
        PlainJpegDecode(*path);
}
