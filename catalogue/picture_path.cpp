#include "picture_path.h"

#include <optional>

namespace {

bool IsTrimmed(char32_t c)
{
    return c <= 0x20 || (c >= 0x7F && c <= 0xA0) || c == 0x2007 || c == 0x200E ||
           c == 0x200F || c == 0x2026 || c == 0xFEFF;
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Decodes one well-formed UTF-8 sequence at the start of `text`; its length
// goes to `length`.
std::optional<char32_t> DecodeFirst(std::string_view text, std::size_t& length)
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
        if (!IsContinuation(byte))
            return std::nullopt;
        c = (c << 6) | (byte & 0x3F);
    }
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return std::nullopt;
    length = n;
    return c;
}

// The same for the sequence that ends `text`.
std::optional<char32_t> DecodeLast(std::string_view text, std::size_t& length)
{
    std::size_t start = text.size();
    while (start > 0 && text.size() - start < 4) {
        --start;
        if (!IsContinuation(static_cast<unsigned char>(text[start])))
            break;
    }
    std::size_t n = 0;
    const auto c = DecodeFirst(text.substr(start), n);
    if (!c || start + n != text.size())
        return std::nullopt;
    length = n;
    return c;
}

}  // namespace

std::string_view TrimPictureName(std::string_view text)
{
    std::size_t n = 0;
    for (auto c = DecodeFirst(text, n); c && IsTrimmed(*c); c = DecodeFirst(text, n))
        text.remove_prefix(n);
    for (auto c = DecodeLast(text, n); c && IsTrimmed(*c); c = DecodeLast(text, n))
        text.remove_suffix(n);
    return text;
}

std::string PicturePath(std::string_view fullName)
{
    std::string path(kPicturesFolder);
    path += TrimPictureName(fullName);
    path += ".jpg";
    for (char& c : path) {
        if (c == '/' || c == '\\')
            c = kDirectorySeparator;
    }
    return path;
}

bool StaysInPicturesFolder(std::string_view path)
{
    if (path.find('\0') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos)
            end = path.size();
        if (path.substr(start, end - start) == "..")
            return false;
        start = end + 1;
    }
    return true;
}
