// SPDX-License-Identifier: GPL-3.0-or-later
#include "exif_orientation.h"

#include <cstdint>
#include <cstring>

// Searches the first directory of the TIFF data behind the Exif header for the orientation tag,
// reading numbers in the byte order that data declares. Offsets count from the TIFF start, not
// from `data`.
int ExifOrientation(const unsigned char* data, std::size_t size)
{
    constexpr std::size_t kTiff = 6;  // after "Exif\0\0"
    if (size < kTiff + 8 || std::memcmp(data, "Exif\0\0", 6) != 0)
        return 1;
    const unsigned char* tiff = data + kTiff;
    const std::size_t length = size - kTiff;
    const bool little = tiff[0] == 'I' && tiff[1] == 'I';
    if (!little && !(tiff[0] == 'M' && tiff[1] == 'M'))
        return 1;
    auto u16 = [&](std::size_t at) -> unsigned {
        return little ? tiff[at] | (tiff[at + 1] << 8) : (tiff[at] << 8) | tiff[at + 1];
    };
    auto u32 = [&](std::size_t at) -> std::uint32_t {
        return little ? u16(at) | (std::uint32_t{u16(at + 2)} << 16)
                      : (std::uint32_t{u16(at)} << 16) | u16(at + 2);
    };
    const std::uint32_t ifd = u32(4);
    // At least 8 bytes are present, so the subtraction cannot wrap; it leaves room for the
    // two-byte entry count.
    if (ifd > length - 2)
        return 1;
    const unsigned entries = u16(ifd);
    for (unsigned i = 0; i < entries; ++i) {
        // Entries of 12 bytes follow the count: with the directory at 8, the second starts at 22.
        const std::size_t entry = ifd + 2 + std::size_t{i} * 12;
        if (entry + 12 > length)
            return 1;
        if (u16(entry) == 0x0112) {
            const unsigned value = u16(entry + 8);
            return value >= 1 && value <= 8 ? static_cast<int>(value) : 1;
        }
    }
    return 1;
}
