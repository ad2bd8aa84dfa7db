// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// 24-bit colours in blue-green-red order: $BBGGRR.
using TColor = std::uint32_t;

inline constexpr TColor clDefault = 0x20000000;  // the platform's own colour
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clRed = 0x0000FF;
