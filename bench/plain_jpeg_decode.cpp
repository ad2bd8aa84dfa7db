// SPDX-License-Identifier: GPL-3.0-or-later
#include "plain_jpeg_decode.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace {

// Decodes the rows [top, top + height) of the columns [left, left + width)
// at 1/denominator; a width of 0 means every column and row.
void Decode(const std::string& path, unsigned denominator, unsigned width, unsigned height)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, file);
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_RGB;
    cinfo.scale_num = 1;
    cinfo.scale_denom = denominator;
    jpeg_start_decompress(&cinfo);
    JDIMENSION rows = cinfo.output_height;
    if (width > 0) {
        JDIMENSION left = (cinfo.output_width - std::min(width, cinfo.output_width)) / 2;
        JDIMENSION cropWidth = std::min(width, cinfo.output_width);
        jpeg_crop_scanline(&cinfo, &left, &cropWidth);
        rows = std::min(height, cinfo.output_height);
        jpeg_skip_scanlines(&cinfo, (cinfo.output_height - rows) / 2);
    }
    std::vector<unsigned char> pixels(static_cast<std::size_t>(cinfo.output_width) * rows * 3);
    for (JDIMENSION y = 0; y < rows; ++y) {
        JSAMPROW row = pixels.data() + static_cast<std::size_t>(y) * cinfo.output_width * 3;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    if (width == 0)
        jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::fclose(file);
    benchmark::DoNotOptimize(pixels.data());
}

}  // namespace

void PlainJpegDecode(const std::string& path) { Decode(path, 1, 0, 0); }

void PlainJpegScaledDecode(const std::string& path, unsigned denominator) { Decode(path, denominator, 0, 0); }

void PlainJpegCropDecode(const std::string& path, unsigned width, unsigned height)
{
    Decode(path, 1, width, height);
}

void BM_PlainJpegDecode(benchmark::State& state, const std::string* path)
{
    for (auto _ : state)
        PlainJpegDecode(*path);
}

void BM_PlainJpegEighthDecode(benchmark::State& state, const std::string* path)
{
    for (auto _ : state)
        PlainJpegScaledDecode(*path, 8);
}

void BM_PlainJpegCrop400x400(benchmark::State& state, const std::string* path)
{
    for (auto _ : state)
        PlainJpegCropDecode(*path, 400, 400);
}
