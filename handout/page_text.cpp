// SPDX-License-Identifier: GPL-3.0-or-later
#include "page_text.h"

#include <cstdio>

namespace {

// Expects a code point up to U+10FFFF that is no surrogate, as DecodeAsBrowsers emits them. U+00E4
// takes the second branch and becomes C3 A4; U+20AC takes the third and becomes E2 82 AC.
void AppendUtf8(char32_t c, std::string& out)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

constexpr char32_t kReplacement = 0xFFFD;

// The decoder of the WHATWG Encoding standard, which every browser has:
// the bounds of the next byte exclude overlong forms, surrogates and code
// points above U+10FFFF as soon as the second byte shows them.
template <typename TEmit>
void DecodeAsBrowsers(std::string_view bytes, TEmit emit)
{
    char32_t codePoint = 0;
    // How many continuation bytes the current sequence wants and how many it has; needed is 0
    // between sequences.
    int needed = 0, seen = 0;
    unsigned lower = 0x80, upper = 0xBF;
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned b = static_cast<unsigned char>(bytes[i]);
        if (needed == 0) {
            ++i;
            if (b < 0x80) {
                emit(b);
            } else if (b >= 0xC2 && b <= 0xDF) {
                needed = 1;
                codePoint = b & 0x1F;
            } else if (b >= 0xE0 && b <= 0xEF) {
                // E0 80 would be overlong and ED A0 would begin a surrogate, so the second byte's
                // range is narrowed for these two lead bytes.
                lower = b == 0xE0 ? 0xA0 : 0x80;
                upper = b == 0xED ? 0x9F : 0xBF;
                needed = 2;
                codePoint = b & 0x0F;
            } else if (b >= 0xF0 && b <= 0xF4) {
                // F0 90 begins at U+10000, and F4 8F ends at U+10FFFF.
                lower = b == 0xF0 ? 0x90 : 0x80;
                upper = b == 0xF4 ? 0x8F : 0xBF;
                needed = 3;
                codePoint = b & 0x07;
            } else {
                emit(kReplacement);
            }
            continue;
        }
        // One U+FFFD stands for the broken beginning, and the same byte is then read as a lead
        // byte: E2 82 41 gives U+FFFD and "A", while ED A0 80 gives three U+FFFD.
        if (b < lower || b > upper) {
            // The byte starts afresh: it is not consumed here.
            needed = seen = 0;
            lower = 0x80;
            upper = 0xBF;
            emit(kReplacement);
            continue;
        }
        ++i;
        // The narrowed range holds for the second byte alone; later ones may be anything from 80
        // to BF.
        lower = 0x80;
        upper = 0xBF;
        codePoint = (codePoint << 6) | (b & 0x3F);
        if (++seen == needed) {
            emit(codePoint);
            needed = seen = 0;
        }
    }
    // Input that ends within a sequence gives one U+FFFD, however many of its bytes were there.
    if (needed != 0)
        emit(kReplacement);
}

// Decimal references mean the same in HTML and XML, so both escapers share this: "&" becomes
// "&#38;".
void AppendReference(char32_t c, std::string& out)
{
    char reference[16];
    std::snprintf(reference, sizeof reference, "&#%u;", static_cast<unsigned>(c));
    out += reference;
}

bool IsHtmlSpecial(char32_t c)
{
    return c == '&' || c == '<' || c == '>' || c == '"' || c == '\'' || c == '\r';
}

}  // namespace

std::string BrowserUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    DecodeAsBrowsers(bytes, [&](char32_t c) { AppendUtf8(c, out); });
    return out;
}

std::string PageName(std::string_view nameBytes)
{
    std::string name = BrowserUtf8(nameBytes);
    // The decoder emits the byte order mark like any other character, so it is removed afterwards,
    // and just one of them.
    if (name.starts_with("\xEF\xBB\xBF"))
        name.erase(0, 3);
    return name;
}

std::string HtmlEscaped(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    DecodeAsBrowsers(bytes, [&](char32_t c) {
        if (c == 0)
            AppendUtf8(kReplacement, out);
        else if (IsHtmlSpecial(c))
            AppendReference(c, out);
        else
            AppendUtf8(c, out);
    });
    return out;
}

std::string XmlEscaped(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    DecodeAsBrowsers(bytes, [&](char32_t c) {
        // Surrogates need no test here, since the decoder has already replaced them.
        const bool forbidden = (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0xFFFE || c == 0xFFFF;
        if (forbidden)
            AppendUtf8(kReplacement, out);
        else if (IsHtmlSpecial(c))
            AppendReference(c, out);
        else
            AppendUtf8(c, out);
    });
    return out;
}

std::string JsonString(std::string_view bytes)
{
    std::string out = "\"";
    DecodeAsBrowsers(bytes, [&](char32_t c) {
        // Each return ends the work on this one character, not the whole string.
        switch (c) {
        case '"': out += "\\\""; return;
        case '\\': out += "\\\\"; return;
        case '\n': out += "\\n"; return;
        case '\r': out += "\\r"; return;
        case '\t': out += "\\t"; return;
        default: break;
        }
        if (c < 0x20 || c == '<' || c == '>' || c == '&' || c == 0x2028 || c == 0x2029) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
            out += escape;
        } else {
            AppendUtf8(c, out);
        }
    });
    out += '"';
    return out;
}
