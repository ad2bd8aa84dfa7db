// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/quiz_animal.h"

#include <QString>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

class TCatalogueDocument;
class TStoredPicture;

// What the picture check needs of a document, taken on the window's thread
// for a check on another.
struct TPictureSnapshot {
    std::filesystem::path folder;
    TQuizAnimals records;  // the rows, then stand-ins for renamed files
    std::vector<std::uint8_t> checkable;   // per row: its picture lies where its name says
    std::vector<std::uintptr_t> pictures;  // per row: its picture object, to tell a replaced one
    std::size_t rows = 0;
};

// Empty for a document without a folder. Rows whose picture is new or
// renamed since the last save get no picture finding (an import is fitted
// as it comes in), and a renamed row's file is not unused.
TPictureSnapshot SnapshotPictures(const TCatalogueDocument& document);

// SnapshotPictures again and again, of one document or of one after
// another: each snapshot works out anew only the rows whose record or
// picture changed since the last, unless a save came between.
class TPictureSnapshots {
public:
    std::shared_ptr<const TPictureSnapshot> Take(const TCatalogueDocument& document);

private:
    std::shared_ptr<const TPictureSnapshot> last_;
    QString folder_;
    std::uint64_t saves_ = 0;
    // Per row of `last_`: its picture, held so that no other takes its
    // place in memory and passes for it, and whether it has a stand-in.
    std::vector<std::weak_ptr<TStoredPicture>> held_;
    std::vector<std::uint8_t> standIns_;
};
