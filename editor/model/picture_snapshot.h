// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/quiz_animal.h"

#include <cstdint>
#include <filesystem>
#include <vector>

class TCatalogueDocument;

// What the picture check needs of a document, taken on the window's thread
// for a check on another.
struct TPictureSnapshot {
    std::filesystem::path folder;
    TQuizAnimals records;                  // of the rows
    std::vector<std::uint8_t> checkable;   // per row: its picture lies where its name says
    std::vector<std::uintptr_t> pictures;  // per row: its picture object, to tell a replaced one
    // A record named after the file of each renamed row whose picture it
    // still is: the file is not unused.
    TQuizAnimals standIns;
};

// Empty for a document without a folder. Rows whose picture is new or
// renamed since the last save get no picture finding (an import is fitted
// as it comes in). One pass over
// the rows without a look at the pictures of those unchanged since the
// last save.
TPictureSnapshot SnapshotPictures(const TCatalogueDocument& document);
