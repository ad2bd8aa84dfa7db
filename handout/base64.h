// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

// The length of `bytes` bytes in padded base64.
constexpr std::uint64_t Base64Size(std::uint64_t bytes) { return (bytes + 2) / 3 * 4; }

// Writes `bytes` in padded base64 (RFC 4648, "+/") to `out`, which has room
// for Base64Size(bytes.size()) characters; returns the end of what it wrote.
char* EncodeBase64(std::string_view bytes, char* out);
