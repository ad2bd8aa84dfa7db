// SPDX-License-Identifier: GPL-3.0-or-later
#include "utf8.h"

// Checks and cuts UTF-8 text. The validator steps through a text by decoding the sequence at its
// front again and again, so a single decoder holds the rules for what is well formed. The cut
// looks at continuation bits alone and relies on valid input. `length` is written only when a
// character is returned.
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& length)
{
    if (text.empty())
        return std::nullopt;
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t n;
    char32_t c;
    char32_t minimum;
    if (lead < 0x80) {
        length = 1;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        n = 2, c = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        n = 3, c = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        n = 4, c = lead & 0x07, minimum = 0x10000;
    } else {
        return std::nullopt;
    }
    if (text.size() < n)
        return std::nullopt;
    for (std::size_t i = 1; i < n; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (!IsUtf8Continuation(byte))
            return std::nullopt;
        c = (c << 6) | (byte & 0x3F);
    }
    // Overlong forms fit the bit patterns above: C0 80 decodes to 0, below its minimum of 0x80.
    // Surrogates do too.
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return std::nullopt;
    length = n;
    return c;
}

bool IsValidUtf8(std::string_view text)
{
    std::size_t n = 0;
    for (; !text.empty(); text.remove_prefix(n)) {
        if (!DecodeUtf8(text, n))
            return false;
    }
    return true;
}

std::string_view CutUtf8(std::string_view text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return text;
    std::size_t end = maxBytes;
    // text[end] is the first byte left out. "aä" cut to 2 bytes: text[2] continues the ä, so the
    // cut moves back to 1 and leaves "a".
    while (end > 0 && IsUtf8Continuation(static_cast<unsigned char>(text[end])))
        --end;
    return text.substr(0, end);
}
