// SPDX-License-Identifier: GPL-3.0-or-later
#include "plain_jpeg_decode.h"

#include <cstdio>
#include <stdexcept>
#include <vector>

#include <jpeglib.h>

void PlainJpegDecode(const std::string& path, unsigned scaleDenominator)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        throw std::runtime_error("cannot open " + path);
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, file);
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_RGB;
    cinfo.scale_denom = scaleDenominator;
    jpeg_start_decompress(&cinfo);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(cinfo.output_width) * cinfo.output_height * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = pixels.data() + static_cast<std::size_t>(cinfo.output_scanline) * cinfo.output_width * 3;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::fclose(file);
    benchmark::DoNotOptimize(pixels.data());
}

void BM_PlainJpegDecode(benchmark::State& state, const std::string* path)
{
    for (auto _ : state)
        PlainJpegDecode(*path);
}
