// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue_checks.h"

#include "catalogue/picture_path.h"
#include "german_text.h"
#include "name_rules.h"

#include <QString>

#include <algorithm>
#include <unordered_map>
#include <string>

namespace {

using TKind = TFinding::TKind;

class TRecordChecker {
public:
    TRecordChecker(int record, const TQuizAnimal& animal, const TFindingSink& sink)
        : record_(record), animal_(animal), sink_(sink)
    {
    }

    void Add(TKind kind, const std::string& message)
    {
        sink_({kind, record_, RecordLabel(record_, animal_.Name.Text()) + ": " + message,
                             std::string(animal_.Name.Text())});
    }

    void CheckLengthBytes()
    {
        const struct {
            const char* field;
            unsigned length;
            std::size_t capacity;
        } fields[] = {{"Name", animal_.Name.length, kNameCapacity},
                      {"Kurzname", animal_.ShortName.length, kNameCapacity},
                      {"Level", animal_.Levels.length, kLevelsCapacity}};
        for (const auto& f : fields) {
            if (f.length > f.capacity)
                Add(TKind::LengthByteTooLarge, "Längenbyte " + std::to_string(f.length) + " des Felds " +
                                                   f.field + " ist größer als " +
                                                   std::to_string(f.capacity));
        }
    }

    // A field whose length byte is too large has its finding already. One
    // line for a record whose names are both not UTF-8.
    void CheckNames()
    {
        auto name = animal_.Name.LengthExceedsCapacity()
                        ? std::nullopt
                        : FindNameProblem(animal_.Name.Text(), TNameField::Name);
        auto shortProblem = animal_.ShortName.LengthExceedsCapacity()
                                ? std::nullopt
                                : FindNameProblem(animal_.ShortName.Text(), TNameField::ShortName);
        if (name && shortProblem && name->kind == TKind::InvalidUtf8 &&
            shortProblem->kind == TKind::InvalidUtf8) {
            Add(TKind::InvalidUtf8, "Name und Kurzname sind kein gültiges UTF-8");
            return;
        }
        for (const auto& problem : {name, shortProblem}) {
            if (problem)
                Add(problem->kind, problem->message);
        }
    }

    void CheckLevels()
    {
        if (animal_.Levels.LengthExceedsCapacity())
            return;
        if (auto problem = FindLevelsProblem(animal_.Levels.Text()))
            Add(problem->kind, problem->message);
    }

private:
    int record_;
    const TQuizAnimal& animal_;
    const TFindingSink& sink_;
};

// As file systems that ignore case compare names. Not UTF-8: left as it is.
std::string FoldedCase(std::string_view name)
{
    const QString text = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    return text.toUtf8().toStdString() == name ? text.toCaseFolded().toStdString() : std::string(name);
}

}  // namespace

std::vector<TFinding> CheckRecords(const TQuizAnimals& records, std::size_t trailingBytes)
{
    std::vector<TFinding> findings;
    CheckRecords(records, trailingBytes, [&findings](TFinding&& f) { findings.push_back(std::move(f)); });
    return findings;
}

void CheckRecords(const TQuizAnimals& records, std::size_t trailingBytes, const TFindingSink& sink)
{
    // First, since it tells most about a file that is no catalogue.
    if (trailingBytes > 0)
        sink({TKind::TrailingBytes, -1, TrailingBytesMessage(trailingBytes), {}});
    // Names that differ only at their ends share a picture file; names
    // that differ only in case share one on a USB stick (FAT, exFAT), on
    // Windows and on macOS, wherever a quiz file is unpacked.
    std::unordered_map<std::string_view, int> firstWithPicture;
    std::unordered_map<std::string, int> firstWithFolded;
    firstWithPicture.reserve(records.size());
    firstWithFolded.reserve(records.size());
    int animalsInLevel[5] = {};
    for (std::size_t i = 0; i < records.size(); ++i) {
        const TQuizAnimal& animal = records[i];
        const int record = static_cast<int>(i);
        TRecordChecker checker(record, animal, sink);
        checker.CheckLengthBytes();
        checker.CheckNames();
        checker.CheckLevels();
        for (char level = '1'; level <= '4'; ++level) {
            if (animal.Levels.Text().find(level) != std::string_view::npos)
                ++animalsInLevel[level - '0'];
        }
        const std::string_view picture = TrimPictureName(animal.Name.Text());
        if (picture.empty())
            continue;
        const auto [first, fresh] = firstWithPicture.emplace(picture, record);
        const std::string folded = FoldedCase(picture);
        if (!fresh) {
            checker.Add(TKind::DuplicateName, "Derselbe Name wie Tier " + std::to_string(first->second + 1));
        } else if (const auto [other, freshFolded] = firstWithFolded.emplace(folded, record); !freshFolded) {
            const std::string_view otherName = TrimPictureName(records[std::size_t(other->second)].Name.Text());
            checker.Add(TKind::NameDiffersInCaseOnly,
                        "Der Name unterscheidet sich von dem von Tier " + std::to_string(other->second + 1) +
                            " nur in Groß- und Kleinschreibung: auf einem USB-Stick (FAT, exFAT), unter Windows und "
                            "macOS sind " + QuotedText("pics/" + std::string(otherName) + ".jpg") + " und " +
                            QuotedText("pics/" + std::string(picture) + ".jpg") + " eine Datei");
        }
    }
    for (int level = 1; level <= 4; ++level) {
        if (animalsInLevel[level] == 0)
            sink({TKind::LevelWithoutAnimals, -1, "Level " + std::to_string(level) + " hat keine Huftiere", {}});
    }
}

std::string TrailingBytesMessage(std::size_t trailingBytes)
{
    // Each animal takes kQuizAnimalRecordSize bytes; what is left over is
    // usually the rest of a save that broke off.
    return "Nach dem letzten Tier stehen noch " + std::to_string(trailingBytes) +
           (trailingBytes == 1 ? " Byte" : " Bytes") +
           ", die zu keinem Tier gehören (etwa der Rest einer abgebrochenen Speicherung); das Quiz übergeht " +
           (trailingBytes == 1 ? "es" : "sie");
}
