// SPDX-License-Identifier: GPL-3.0-or-later
#include "name_rules.h"

#include "catalogue/animal_naming.h"
#include "catalogue/picture_path.h"
#include "catalogue/quiz_animal.h"
#include "catalogue/utf8.h"
#include "german_text.h"

#include <algorithm>

namespace {

using TKind = TFinding::TKind;

// Names the first fault only, the length before the characters. FindLevelsProblem calls it once at
// least one valid digit is known to be there, so an empty field does not arrive here.
std::optional<std::string> LevelsProblemText(std::string_view levels)
{
    if (levels.size() > kLevelsCapacity)
        return "Das Levelfeld " + QuotedText(levels) + " ist " + std::to_string(levels.size()) +
               " Bytes lang, erlaubt sind " + std::to_string(kLevelsCapacity);
    // Indexed by the digit itself, so entry 0 stays unused. Other characters have returned before
    // the index is formed.
    bool named[5] = {};
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const char c = levels[i];
        if (c < '1' || c > '4')
            return "Das Levelfeld " + QuotedText(levels) + " enthält " + QuotedText(levels.substr(i, 1)) +
                   "; erlaubt sind nur die Ziffern 1 bis 4";
        // A repeat is noticed at its second place: "212" fails at the last character and names
        // Level 2.
        if (named[c - '0'])
            return "Das Levelfeld " + QuotedText(levels) + " nennt Level " + c + " zweimal";
        named[c - '0'] = true;
    }
    return std::nullopt;
}

}  // namespace

bool HasControlCharacter(std::string_view text)
{
    // Where char is signed, the bytes of an umlaut are negative and would count as below 0x20
    // without the cast.
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

// Reports the first rule broken, so the order of the tests decides the message. Text is known to
// be valid UTF-8 before it is measured or trimmed, and a name that is both invalid and too long is
// reported as invalid.
std::optional<TNameProblem> FindNameProblem(std::string_view text, TNameField field)
{
    const bool full = field == TNameField::Name;
    const std::string the = full ? "Der Name" : "Der Kurzname";
    if (text.empty()) {
        if (full)
            return TNameProblem{TKind::EmptyName, "Der Name fehlt"};
        return TNameProblem{TKind::EmptyShortName,
                            "Der Kurzname ist leer: das Quiz böte eine leere Antwort an; "
                            "\"-\" steht für keinen eigenen Kurznamen"};
    }
    if (!IsValidUtf8(text))
        return TNameProblem{TKind::InvalidUtf8, the + " " + QuotedText(text) + " ist kein gültiges UTF-8"};
    if (text.size() > kNameCapacity)
        return TNameProblem{TKind::NameTooLong, the + " " + QuotedText(text) + " ist " +
                                                    std::to_string(text.size()) +
                                                    " Bytes lang, erlaubt sind " +
                                                    std::to_string(kNameCapacity) +
                                                    " (Umlaute zählen doppelt)"};
    if (HasControlCharacter(text))
        return TNameProblem{TKind::ControlCharacter, the + " " + QuotedText(text) + " enthält ein Steuerzeichen"};
    // "-" and whatever follows it is never shown.
    if (TrimPictureName(text) != text && (full || !MeansNoShortName(text)))
        return TNameProblem{TKind::TrimmedEnds,
                            the + " " + QuotedText(text) +
                                " beginnt oder endet mit Leerzeichen oder unsichtbaren Zeichen"};
    // Only a name with ".." (or a NUL byte) can lead out of pics/: the
    // path is worked out for those alone, since every record is checked
    // after every edit.
    const bool mayLeave = text.find("..") != std::string_view::npos || text.find('\0') != std::string_view::npos;
    if (full && mayLeave) {
        // The search for ".." only picks the names worth building a path for;
        // StaysInPicturesFolder gives the verdict. A short name is not tested, since the path is
        // made from the full name.
        if (const std::string path = PicturePath(text); !StaysInPicturesFolder(path))
            return TNameProblem{TKind::PathLeavesPictures,
                                "Der Bildpfad " + QuotedText(path) + " führt aus pics/ hinaus"};
    }
    return std::nullopt;
}

std::optional<std::string> NameProblem(std::string_view text, TNameField field)
{
    // For callers that need the sentence but not the kind; both functions therefore apply the same
    // rules.
    if (auto problem = FindNameProblem(text, field))
        return std::move(problem->message);
    return std::nullopt;
}

int BytesLeft(std::string_view text)
{
    // Capping the size at 1000 keeps the conversion to int in range for a text of any length.
    // Beyond that the result stays at kNameCapacity minus 1000.
    return static_cast<int>(kNameCapacity) - static_cast<int>(std::min<std::size_t>(text.size(), 1000));
}

std::optional<TNameProblem> FindLevelsProblem(std::string_view levels)
{
    // Tested first, so "57" counts as naming no level, while "15" names one and is reported as
    // BadLevels for its 5. A field without a valid digit is NoLevel even when it is too long.
    if (levels.find_first_of("1234") == std::string_view::npos) {
        if (levels.empty())
            return TNameProblem{TKind::NoLevel, "Das Huftier ist in keinem Level"};
        return TNameProblem{TKind::NoLevel, "Das Levelfeld " + QuotedText(levels) +
                                                " nennt keinen Level von 1 bis 4"};
    }
    if (auto text = LevelsProblemText(levels))
        return TNameProblem{TKind::BadLevels, std::move(*text)};
    return std::nullopt;
}

std::optional<std::string> LevelsProblem(std::string_view levels)
{
    if (auto problem = FindLevelsProblem(levels))
        return std::move(problem->message);
    return std::nullopt;
}
