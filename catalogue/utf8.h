// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// A byte that goes on a UTF-8 sequence (10xxxxxx), never a character's first.
constexpr bool IsUtf8Continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Decodes the well-formed UTF-8 sequence at the start of `text`, putting its
// length in `length`; nothing for an invalid, overlong or cut sequence.
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& length);

bool IsValidUtf8(std::string_view text);

// `text` cut to at most `maxBytes` bytes, at a character boundary: a
// character that does not fit whole goes.
std::string_view CutUtf8(std::string_view text, std::size_t maxBytes);
