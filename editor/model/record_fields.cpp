// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/model/record_fields.h"

#include "catalogue/animal_naming.h"
#include "checks/name_rules.h"

#include <algorithm>
#include <cstring>

namespace {

// Translates between the text typed for an animal's field, the text stored in it and its raw
// bytes. WithField picks the member for a TField and hands it to the visitor by reference, so
// reading and writing share one switch; any value other than the two names means the levels.
// TypedTextProblem judges a short name in the form StoredText gives it, and ShownText turns that
// form back for display.
template <typename TVisit>
auto WithField(TQuizAnimal& animal, TField field, TVisit visit)
{
    switch (field) {
    case TField::Name: return visit(animal.Name);
    case TField::ShortName: return visit(animal.ShortName);
    default: return visit(animal.Levels);
    }
}

}  // namespace

std::optional<std::string> TypedTextProblem(TField field, std::string_view typed)
{
    switch (field) {
    case TField::Name:
        // Part of the picture's path, a slash would make a folder in pics/.
        if (typed.find_first_of("/\\") != std::string_view::npos)
            return "Der Name darf weder „/“ noch „\\“ enthalten, denn er ist auch der Dateiname seines Bildes";
        return NameProblem(typed, TNameField::Name);
    // Empty is typed for none, which is stored as "-".
    case TField::ShortName: return NameProblem(StoredText(field, typed), TNameField::ShortName);
    default: return LevelsProblem(typed);
    }
}

std::string StoredText(TField field, std::string_view typed)
{
    if (field == TField::ShortName && typed.empty())
        return "-";
    return std::string(typed);
}

std::string ShownText(TField field, std::string_view stored)
{
    // The reverse of StoredText: a stored "-" is shown as empty.
    if (field == TField::ShortName && MeansNoShortName(stored))
        return {};
    return std::string(stored);
}

std::string ToggledLevels(std::string_view levels, char digit, bool on)
{
    std::string result(levels);
    // Removes every occurrence, so a digit switched on ends up there once: "1231" with '1' on
    // becomes "23", then "231".
    std::erase(result, digit);
    if (!on)
        return result;
    if (result.size() >= kLevelsCapacity) {
        // No room: keep each level digit once and drop everything else.
        std::string digits;
        // Keeps the order of first appearance. For a `digit` from 1 to 4 at most three others
        // remain, as it was erased above.
        for (char c : result) {
            if (c >= '1' && c <= '4' && digits.find(c) == std::string::npos)
                digits += c;
        }
        result = digits;
    }
    result += digit;
    return result;
}

std::string FieldBytes(const TQuizAnimal& animal, TField field)
{
    // The cast only lets WithField serve const animals too; the visitor just reads.
    return WithField(const_cast<TQuizAnimal&>(animal), field, [](auto& f) {
        return std::string(reinterpret_cast<const char*>(&f), sizeof f);
    });
}

void SetFieldBytes(TQuizAnimal& animal, TField field, const std::string& bytes)
{
    WithField(animal, field, [&](auto& f) {
        // Bytes of another length, such as those of a different field, leave the animal as it was.
        if (bytes.size() == sizeof f)
            std::memcpy(&f, bytes.data(), sizeof f);
    });
}

std::string AssignedFieldBytes(const TQuizAnimal& animal, TField field, std::string_view text)
{
    // Assigning to a copy shows what the field would hold while the caller's animal stays
    // unchanged.
    TQuizAnimal changed = animal;
    WithField(changed, field, [&](auto& f) { f.Assign(text); });
    return FieldBytes(changed, field);
}

std::string_view FieldText(const TQuizAnimal& animal, TField field)
{
    return WithField(const_cast<TQuizAnimal&>(animal), field, [](auto& f) { return f.Text(); });
}
