// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/photo_credit.h"

#include "catalogue/utf8.h"

namespace {

// Turns free text into one-line UTF-8 credit fields of bounded length. Text that is not valid
// UTF-8 is re-encoded byte by byte as Latin-1, then blanks and control characters collapse into
// single spaces. The cut to the capacity comes after that, because re-encoding can double the
// length.
std::string Latin1AsUtf8(std::string_view text)
{
    std::string utf8;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            utf8 += c;
        } else {
            utf8 += static_cast<char>(0xC0 | (byte >> 6));
            utf8 += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return utf8;
}

}  // namespace

std::string CleanCreditField(std::string_view text)
{
    // A field far beyond the capacity is cut before it is looked at.
    text = CutUtf8(text, 4 * kCreditFieldCapacity);
    const std::string utf8 = IsValidUtf8(text) ? std::string(text) : Latin1AsUtf8(text);
    std::string clean;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes of multi-byte characters are 0x80 or higher, so this bytewise test cannot split
        // one.
        const bool space = byte <= 0x20 || byte == 0x7F;
        if (!space)
            clean += c;
        else if (!clean.empty() && clean.back() != ' ')
            clean += ' ';
    }
    // The cut can end on a space, so trimming comes last.
    clean.resize(CutUtf8(clean, kCreditFieldCapacity).size());
    while (!clean.empty() && clean.back() == ' ')
        clean.pop_back();
    return clean;
}

TPhotoCredit CleanCredit(const TPhotoCredit& credit)
{
    return {CleanCreditField(credit.author), CleanCreditField(credit.source), CleanCreditField(credit.licence)};
}
