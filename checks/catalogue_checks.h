// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/quiz_animal.h"
#include "finding.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Adding a check touches these files and no others:
// - finding.h: its kind, in the group it belongs to;
// - name_rules.cpp for a rule of one name or level field (the editor checks
//   it while the user types, too), record_rules.cpp for one of a record,
//   picture_checks.cpp for one of the pictures: its test and its German
//   message; one across records goes into record_checks.cpp and into its
//   incremental form in record_findings.cpp, which
//   tests/checks/record_findings_test.cpp holds to the same findings;
// - remedy.cpp: its kind of remedy, if a new or fitted picture mends it;
// - tests/checks/catalogue_checks_test.cpp (name_rules_test.cpp for a rule
//   of one field): a case that shows it.
// The tool (`pruefe`) and the editor's problem list show every finding
// without a change of their own; katalog/katalog_remedy.cpp and
// editor/model/catalogue_problems.cpp name their own command or button for
// each kind of remedy.

// Receives findings one by one, so that a caller that shows only the first
// of them need not hold all of a garbage catalogue's.
using TFindingSink = std::function<void(TFinding&&)>;

// Everything about the records alone: length bytes over their field, the
// name rules for both names, level fields, animals in no level, levels
// without animals, two animals sharing a picture, and bytes after the last
// whole record. The bytes after the records first, then by record, and the
// levels last.
std::vector<TFinding> CheckRecords(const TQuizAnimals& records, std::size_t trailingBytes);
void CheckRecords(const TQuizAnimals& records, std::size_t trailingBytes, const TFindingSink& sink);

// What CheckRecords says of `trailingBytes` bytes after the last record.
std::string TrailingBytesMessage(std::size_t trailingBytes);

// The pictures of a catalogue in `folder` (where the quiz would run): each
// animal's picture as CheckPicture finds it, then the files in pics/ that no
// animal uses.
std::vector<TFinding> CheckPictures(const TQuizAnimals& records, const std::filesystem::path& folder);
void CheckPictures(const TQuizAnimals& records, const std::filesystem::path& folder,
                   const TFindingSink& sink);

// One animal's picture: missing, unreadable, larger than the quiz's
// 400 × 400, or stored turned (an Exif orientation other than upright).
// Nothing for a name whose picture path CheckRecords refuses.
std::vector<TFinding> CheckPicture(int record, const TQuizAnimal& animal,
                                   const std::filesystem::path& folder);

// The parts of CheckPictures, for a caller that keeps what each file holds
// between checks (the decode is what costs).
// The picture path to check for an animal ("./pics/Elch.jpg"); none for a
// name whose picture path CheckRecords refuses.
std::optional<std::string> PicturePathToCheck(const TQuizAnimal& animal);
// What a picture file holds as far as the checks care, whichever animal it
// belongs to.
struct TPictureState {
    enum class TKind { Missing, CannotOpen, NotJpeg, Unreadable, Decoded };
    TKind kind = TKind::Missing;
    int error = 0;          // errno, for CannotOpen
    std::string format;     // as ImportablePictureFormat names it, for NotJpeg
    int width = 0, height = 0, orientation = 1;
};
// `headerRead`, when set, is told a JPEG's size from its header before it
// is decoded (see TJpegOptions).
TPictureState InspectPicture(const std::filesystem::path& file,
                             const std::function<void(int width, int height)>& headerRead = {});
// Whether DescribePicture finds anything in a state.
bool HasPictureFindings(const TPictureState& state);
// The findings of CheckPicture from a state.
void DescribePicture(int record, const TQuizAnimal& animal, const TPictureState& state,
                     const TFindingSink& sink);
// The files in pics/ and in the folders in it, each as "pics/" + its path
// inside; `nested` tells whether pics/ holds a folder.
std::vector<std::string> ListPictureFiles(const std::filesystem::path& folder, bool* nested = nullptr);
// How ListPictureFiles takes the entry `name` directly in pics/: a file it
// lists, a folder whose files it lists, or nothing (gone, a link to a
// folder, a device).
enum class TListedAs { Nothing, File, Folder };
TListedAs ListedInPictures(const std::filesystem::path& folder, const std::string& name);
// The files of such a list that no animal uses, sorted by path.
void FindUnusedPictures(const TQuizAnimals& records, const std::vector<std::string>& files,
                        const TFindingSink& sink);
// Its parts: the file of such a list that an animal uses ("pics/Elch.jpg"),
// none for a name whose picture path CheckRecords refuses; the finding of
// one unused file.
std::optional<std::string> UsedPictureFile(const TQuizAnimal& animal);
TFinding UnusedPictureFinding(const std::filesystem::path& file);
