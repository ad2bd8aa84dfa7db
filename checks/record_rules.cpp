// SPDX-License-Identifier: GPL-3.0-or-later
#include "record_rules.h"

#include "german_text.h"

#include <QString>

#include <algorithm>

namespace {

using TKind = TFinding::TKind;

// Compares the raw length bytes with the capacities, before any text is judged. A length equal to
// the capacity is still allowed, and each field is tested by itself, so one record can add up to
// three problems, in the order Name, Kurzname, Level.
void FindLengthByteProblems(const TQuizAnimal& animal, std::vector<TNameProblem>& problems)
{
    const struct {
        const char* field;
        unsigned length;
        std::size_t capacity;
    } fields[] = {{"Name", animal.Name.length, kNameCapacity},
                  {"Kurzname", animal.ShortName.length, kNameCapacity},
                  {"Level", animal.Levels.length, kLevelsCapacity}};
    for (const auto& f : fields) {
        if (f.length > f.capacity)
            problems.push_back({TKind::LengthByteTooLarge, "Längenbyte " + std::to_string(f.length) +
                                                               " des Felds " + f.field + " ist größer als " +
                                                               std::to_string(f.capacity)});
    }
}

// A field whose length byte is too large has its finding already. One
// line for a record whose names are both not UTF-8.
void FindNamesProblems(const TQuizAnimal& animal, std::vector<TNameProblem>& problems)
{
    auto name = animal.Name.LengthExceedsCapacity() ? std::nullopt
                                                    : FindNameProblem(animal.Name.Text(), TNameField::Name);
    auto shortProblem = animal.ShortName.LengthExceedsCapacity()
                            ? std::nullopt
                            : FindNameProblem(animal.ShortName.Text(), TNameField::ShortName);
    // Only this pairing is merged. If just one name is not UTF-8, or the two have different
    // problems, each is reported by itself below, the name before the short name.
    if (name && shortProblem && name->kind == TKind::InvalidUtf8 && shortProblem->kind == TKind::InvalidUtf8) {
        problems.push_back({TKind::InvalidUtf8, "Name und Kurzname sind kein gültiges UTF-8"});
        return;
    }
    for (auto* problem : {&name, &shortProblem}) {
        if (*problem)
            problems.push_back(std::move(**problem));
    }
}

// The cast matters where char is signed: bytes from 0x80 up would be negative there and pass the
// comparison. An empty text counts as ASCII.
bool IsAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

// Appends to `problems` without clearing it, so callers that reuse the vector empty it first. The
// order of the problems becomes the order of the findings, which SameFindings compares one by one.
void FindRecordProblems(const TQuizAnimal& animal, std::vector<TNameProblem>& problems)
{
    FindLengthByteProblems(animal, problems);
    FindNamesProblems(animal, problems);
    if (animal.Levels.LengthExceedsCapacity())
        return;
    if (auto problem = FindLevelsProblem(animal.Levels.Text()))
        problems.push_back(std::move(*problem));
}

// The finding holds its own copy of the name, so it stays valid when the record is changed or
// moved.
TFinding RecordFinding(int record, const TQuizAnimal& animal, TFinding::TKind kind, std::string_view message)
{
    std::string text = RecordLabel(record, animal.Name.Text());
    text += ": ";
    text += message;
    return {kind, record, std::move(text), std::string(animal.Name.Text())};
}

// Bit n stands for level n: "13" gives binary 1010, and "11" sets bit 1 just once, so a record
// counts at most once per level. Other characters are passed over.
std::uint8_t LevelsCounted(const TQuizAnimal& animal)
{
    std::uint8_t levels = 0;
    for (const char c : animal.Levels.Text()) {
        if (c >= '1' && c <= '4')
            levels |= static_cast<std::uint8_t>(1u << (c - '0'));
    }
    return levels;
}

// Belongs to no record, hence -1. TRecordFindings keeps these behind the records' findings and
// outside its binary search by record.
TFinding LevelWithoutAnimals(int level)
{
    return {TKind::LevelWithoutAnimals, -1, "Level " + std::to_string(level) + " hat keine Huftiere", {}};
}

std::string FoldedCase(std::string_view name)
{
    // Within ASCII, folding only lowers A to Z; most names are ASCII, and
    // a catalogue is folded record by record.
    if (IsAscii(name)) {
        std::string folded(name);
        for (char& c : folded) {
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        }
        return folded;
    }
    const QString text = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    // Decoding replaces invalid bytes, so different broken names could end up with one key. A name
    // that does not survive the round trip is therefore its own key, unfolded.
    return text.toUtf8().toStdString() == name ? text.toCaseFolded().toStdString() : std::string(name);
}

std::string DuplicateNameMessage(int first)
{
    // Records count from 0, the messages from 1: index 0 is "Tier 1".
    return "Derselbe Name wie Tier " + std::to_string(first + 1);
}

std::string CaseOnlyMessage(int other, std::string_view otherPicture, std::string_view picture)
{
    return "Der Name unterscheidet sich von dem von Tier " + std::to_string(other + 1) +
           " nur in Groß- und Kleinschreibung: auf einem USB-Stick (FAT, exFAT), unter Windows und macOS sind " +
           QuotedText("pics/" + std::string(otherPicture) + ".jpg") + " und " +
           QuotedText("pics/" + std::string(picture) + ".jpg") + " eine Datei";
}
