// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>

// Decodes the well-formed UTF-8 sequence at the start of `text`, putting its
// length in `length`; nothing for an invalid, overlong or cut sequence.
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& length);

bool IsValidUtf8(std::string_view text);
