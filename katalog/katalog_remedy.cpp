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
    // Built by appending: GCC 12 warns of a bogus overlap in "\"" + text.
    const bool doubleQuotes = text.find_first_of("\"$`\\!") == std::string_view::npos;
    const char quote = doubleQuotes ? '"' : '\'';
    std::string word(1, quote);
    for (char c : text) {
        if (c == '\'' && !doubleQuotes)
            word += "'\\'";
        word += c;
    }
    word += quote;
    return word;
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
