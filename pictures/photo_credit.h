// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Who made a photo, where it is from and under which licence: what a
// handout or a course library asks of every picture. Each field is UTF-8 on
// one line (it goes into lists of one picture a line), at most
// kCreditFieldCapacity bytes; empty where nothing is known.
struct TPhotoCredit {
    std::string author;   // "Urheber"
    std::string source;   // "Quelle": a web address, a book, a package
    std::string licence;  // "Lizenz": a name from PhotoLicences() or free text

    bool IsEmpty() const { return author.empty() && source.empty() && licence.empty(); }
    bool operator==(const TPhotoCredit&) const = default;
};

inline constexpr std::size_t kCreditFieldCapacity = 500;

// `text` as a credit field: malformed UTF-8 read as Latin-1 (older cameras
// and tools write that), line breaks and other control characters as
// spaces, runs of spaces as one, trimmed, cut to the capacity at a
// character boundary.
std::string CleanCreditField(std::string_view text);
TPhotoCredit CleanCredit(const TPhotoCredit& credit);
