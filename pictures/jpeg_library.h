// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the JPEG encoder and decoder share of libjpeg: its headers, the error
// manager that turns every libjpeg error into a jump back to the caller
// instead of ending the process, and the pixel layout of the picture control.
#include <bit>
#include <csetjmp>
#include <cstddef>
#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>

struct TJpegErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

// The function that set `jump` must hold only trivially destructible locals.
[[noreturn]] inline void JumpBackFromJpeg(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<TJpegErrorManager*>(cinfo->err)->jump, 1);
}

// 32-bit 0xffRRGGBB pixels, as the picture control and QImage hold them.
inline constexpr J_COLOR_SPACE kNativeXrgb =
    std::endian::native == std::endian::little ? JCS_EXT_BGRX : JCS_EXT_XRGB;
