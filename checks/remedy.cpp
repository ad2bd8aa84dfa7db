// SPDX-License-Identifier: GPL-3.0-or-later
#include "remedy.h"

#include "catalogue/picture_path.h"
#include "catalogue/utf8.h"
#include "name_rules.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace {

using TKind = TFinding::TKind;

// A shell word that stands for `text`, or nothing for text that cannot be
// typed (control characters, bytes that are not UTF-8).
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
    if (text.find_first_of("\"$`\\!") == std::string_view::npos)
        return "\"" + std::string(text) + "\"";
    std::string word = "'";
    for (char c : text)
        word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}

std::optional<std::string> KatalogRemedy(const TFinding& finding)
{
    const auto name = ShellWord(finding.name, true);
    if (!name)
        return std::nullopt;
    // An unreadable file leaves nothing to fit: a picture must come anew.
    if (finding.kind == TKind::PictureMissing || finding.kind == TKind::PictureUnreadable || finding.beyondImport)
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

}  // namespace

std::optional<std::string> Remedy(const TFinding& finding, TProgram program)
{
    const bool fits =
        (finding.kind == TKind::PictureTooLarge || finding.kind == TKind::PictureTurned) && !finding.beyondImport;
    // "bild" turns a picture of any format that Qt reads into a JPEG.
    const bool imports = fits || finding.beyondImport || finding.kind == TKind::PictureNotJpeg ||
                         finding.kind == TKind::PictureMissing || finding.kind == TKind::PictureUnreadable;
    if (program == TProgram::Katalog && imports)
        return KatalogRemedy(finding);
    if (program == TProgram::Editor && (fits || finding.kind == TKind::PictureNotJpeg))
        return "Schaltfläche \"Bild einpassen\"";
    if (program == TProgram::Editor && imports)
        return "Schaltfläche \"Bild ersetzen …\"";
    return std::nullopt;
}

std::string WithRemedy(const TFinding& finding, TProgram program)
{
    const std::optional<std::string> remedy = Remedy(finding, program);
    return remedy ? finding.message + "; Abhilfe: " + *remedy : finding.message;
}
