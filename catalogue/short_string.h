// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

// A length-prefixed string of fixed capacity, byte for byte as stored in the
// catalogue file: one length byte, then Capacity bytes of which the first
// `length` are text and the rest is padding.
template <std::size_t Capacity>
struct TShortString {
    std::uint8_t length;
    char bytes[Capacity];

    // A length byte above the capacity is clamped: no text is ever taken
    // from outside the field.
    std::string_view Text() const
    {
        return {bytes, std::min<std::size_t>(length, Capacity)};
    }

    bool LengthExceedsCapacity() const { return length > Capacity; }

    // Stores at most Capacity bytes of `text`; padding is zeroed so that
    // written files are reproducible.
    void Assign(std::string_view text)
    {
        const std::size_t n = std::min(text.size(), Capacity);
        length = static_cast<std::uint8_t>(n);
        std::memcpy(bytes, text.data(), n);
        std::memset(bytes + n, 0, Capacity - n);
    }
};
