// SPDX-License-Identifier: GPL-3.0-or-later
#include "katalog_remedy.h"

#include "catalogue/picture_path.h"
#include "catalogue/utf8.h"
#include "checks/name_rules.h"
#include "checks/remedy.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace {

// A shell word that stands for `text`, or nothing for text that cannot be
// typed.
std::optional<std::string> ShellWord(std::string_view text, bool quoteAlways)
{
    if (!IsValidUtf8(text) || HasControlCharacter(text))
        return std::nullopt;
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
        return static_cast<unsigned char>(c) >= 0x80 || std::isalnum(static_cast<unsigned char>(c)) ||
               c == '.' || c == '/' || c == '_' || c == '-';
    });
    if (plain && !quoteAlways)
        return std::string(text);
    if (text.find_first_of("\"$`\\!") == std::string_view::npos) {
        // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) about
        // the inlined `"\"" + std::string(text)`.
        std::string word = "\"";
        word.append(text);
        word += '"';
        return word;
    }
    std::string word = "'";
    for (char c : text)
        word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}

}  // namespace

std::optional<std::string> KatalogRemedy(const TFinding& finding)
{
    // "bild" turns a picture of any format that Qt reads into a JPEG.
    const TRemedy remedy = RemedyOf(finding);
    if (remedy == TRemedy::None)
        return std::nullopt;
    const auto name = ShellWord(finding.name, true);
    if (!name)
        return std::nullopt;
    if (remedy == TRemedy::NewPicture)
        return "wildrix-katalog bild QUELLE " + *name;
    // Run where the quiz runs, so the path is the one inside the folder.
    std::string path = PicturePath(finding.name);
    if (path.rfind("./", 0) == 0)
        path.erase(0, 2);
    const auto source = ShellWord(path, false);
    if (!source)
        return std::nullopt;
    return "wildrix-katalog bild " + *source + " " + *name;
}
