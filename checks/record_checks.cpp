// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue_checks.h"

#include "catalogue/picture_path.h"
#include "record_rules.h"

#include <unordered_map>
#include <string>

namespace {

using TKind = TFinding::TKind;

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
    std::vector<TNameProblem> problems;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const TQuizAnimal& animal = records[i];
        const int record = static_cast<int>(i);
        problems.clear();
        FindRecordProblems(animal, problems);
        for (const TNameProblem& problem : problems)
            sink(RecordFinding(record, animal, problem.kind, problem.message));
        const std::uint8_t levels = LevelsCounted(animal);
        for (int level = 1; level <= 4; ++level)
            animalsInLevel[level] += (levels >> level) & 1;
        const std::string_view picture = TrimPictureName(animal.Name.Text());
        if (picture.empty())
            continue;
        const auto [first, fresh] = firstWithPicture.emplace(picture, record);
        if (!fresh) {
            sink(RecordFinding(record, animal, TKind::DuplicateName, DuplicateNameMessage(first->second)));
        } else if (const auto [other, freshFolded] = firstWithFolded.emplace(FoldedCase(picture), record);
                   !freshFolded) {
            const std::string_view otherPicture = TrimPictureName(records[std::size_t(other->second)].Name.Text());
            sink(RecordFinding(record, animal, TKind::NameDiffersInCaseOnly,
                               CaseOnlyMessage(other->second, otherPicture, picture)));
        }
    }
    for (int level = 1; level <= 4; ++level) {
        if (animalsInLevel[level] == 0)
            sink(LevelWithoutAnimals(level));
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
