// SPDX-License-Identifier: GPL-3.0-or-later
// TEMPORARY stand-in until the shared checks arrive; removed at the merge.
#pragma once

#include "catalogue/utf8.h"
#include "catalogue/picture_path.h"
#include "pictures/picture_error.h"

#include <optional>
#include <string>
#include <string_view>

// Checks a name for length, control characters and a picture path that stays in its folder, and
// builds short German texts for counts and errors.
enum class TNameField { Name, ShortName };
// Negative when the text is too long: 32 bytes give -2.
inline int BytesLeft(std::string_view text) { return 30 - static_cast<int>(text.size()); }
inline std::optional<std::string> NameProblem(std::string_view text, TNameField field)
{
    if (text.size() > 30)
        return "zu lang";
    // Unsigned, since the bytes of an umlaut could be negative as plain char and pass for control
    // characters.
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f)
            return "Steuerzeichen";
    if (field == TNameField::Name && (!StaysInPicturesFolder(PicturePath(text)) || TrimPictureName(text).empty()))
        return "führt aus pics/ hinaus";
    return std::nullopt;
}
inline std::optional<std::string> LevelsProblem(std::string_view) { return std::nullopt; }
inline std::string EscapedText(std::string_view bytes) { return std::string(bytes); }
inline std::string AnimalCount(std::size_t n) { return std::to_string(n) + (n == 1 ? " Huftier" : " Huftiere"); }
inline std::string GermanPictureError(const TPictureError& e) { return e.what(); }
