// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture_path.h"

#include "utf8.h"

namespace {

// Makes the path of an animal's picture from its full name, and tells whether a path climbs out of
// its folder. Trimming works on code points, first at the front and then at the back. PicturePath
// does not remove ".." components, which is why StaysInPicturesFolder is a separate test.
bool IsTrimmed(char32_t c)
{
    return c <= 0x20 || (c >= 0x7F && c <= 0xA0) || c == 0x2007 || c == 0x200E ||
           c == 0x200F || c == 0x2026 || c == 0xFEFF;
}

// Decodes the well-formed UTF-8 sequence that ends `text`.
std::optional<char32_t> DecodeLast(std::string_view text, std::size_t& length)
{
    std::size_t start = text.size();
    while (start > 0 && text.size() - start < 4) {
        --start;
        if (!IsUtf8Continuation(static_cast<unsigned char>(text[start])))
            break;
    }
    std::size_t n = 0;
    const auto c = DecodeUtf8(text.substr(start), n);
    // The sequence must reach the very end: for "a" and a stray continuation byte, "a" decodes
    // with length 1, one byte is left over, and nothing is trimmed.
    if (!c || start + n != text.size())
        return std::nullopt;
    length = n;
    return c;
}

}  // namespace

std::string_view TrimPictureName(std::string_view text)
{
    std::size_t n = 0;
    for (auto c = DecodeUtf8(text, n); c && IsTrimmed(*c); c = DecodeUtf8(text, n))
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
    // With <= the component after a final separator is looked at too; start then passes the size
    // and ends the loop.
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
