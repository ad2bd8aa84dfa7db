// SPDX-License-Identifier: GPL-3.0-or-later
#include "jpeg_encoder.h"

#include "jpeg_library.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Compresses rows of 32-bit pixels into a JPEG in memory, handing libjpeg one row at a time. The
// outer function owns the libjpeg structs, the output buffer and the returned string, while the
// inner one makes the libjpeg calls, so an error's longjmp skips no destructor. Warnings and trace
// messages are dropped.
void Silence(j_common_ptr, int) {}

// Only trivially destructible locals: an error longjmps back here.
bool Encode(jpeg_compress_struct* cinfo, TJpegErrorManager* errors, const std::uint32_t* pixels,
            int width, int height, std::size_t stride, int quality, unsigned char** buffer,
            unsigned long* size)
{
    // The error manager goes in before jpeg_create_compress, which can itself raise an error.
    cinfo->err = jpeg_std_error(&errors->pub);
    errors->pub.error_exit = JumpBackFromJpeg;
    errors->pub.emit_message = Silence;
    if (setjmp(errors->jump)) {
        jpeg_destroy_compress(cinfo);
        return false;
    }
    jpeg_create_compress(cinfo);
    jpeg_mem_dest(cinfo, buffer, size);
    cinfo->image_width = static_cast<JDIMENSION>(width);
    cinfo->image_height = static_cast<JDIMENSION>(height);
    cinfo->input_components = 4;
    cinfo->in_color_space = kNativeXrgb;
    // Picks the JPEG colour space from in_color_space, so that is set first; it also resets the
    // quality tables, so jpeg_set_quality comes after.
    jpeg_set_defaults(cinfo);
    jpeg_set_quality(cinfo, quality, TRUE);
    jpeg_start_compress(cinfo, TRUE);
    while (cinfo->next_scanline < cinfo->image_height) {
        // The stride counts bytes, hence the cast before the addition: with a stride of 512, row 2
        // starts at byte 1024.
        const auto* row = reinterpret_cast<const unsigned char*>(pixels) + cinfo->next_scanline * stride;
        JSAMPROW line = const_cast<JSAMPROW>(row);
        jpeg_write_scanlines(cinfo, &line, 1);
    }
    jpeg_finish_compress(cinfo);
    jpeg_destroy_compress(cinfo);
    return true;
}

}  // namespace

std::string EncodeJpeg(const std::uint32_t* pixels, int width, int height, std::size_t strideBytes,
                       int quality)
{
    jpeg_compress_struct cinfo;
    TJpegErrorManager errors;
    // Zeroed so that jpeg_destroy_compress finds a null memory manager if creation fails early.
    std::memset(&cinfo, 0, sizeof cinfo);
    std::memset(&errors, 0, sizeof errors);
    // Null and zero make jpeg_mem_dest allocate with malloc, which is why std::free releases the
    // result.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const bool encoded = Encode(&cinfo, &errors, pixels, width, height, strideBytes, quality, &buffer, &size);
    std::string bytes;
    if (encoded)
        bytes.assign(reinterpret_cast<char*>(buffer), size);
    std::free(buffer);
    return bytes;
}
