// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/quiz_animal.h"

#include <filesystem>
#include <vector>

class TCatalogueDocument;

using TAnimalName = TShortString<kNameCapacity>;

// What the picture check needs of a document, taken on the window's thread
// for a check on another: of each row its name alone, as neither its short
// name nor its levels concern its picture.
struct TPictureSnapshot {
    struct TRow {
        TAnimalName name;  // as stored
        bool checkable;    // its picture lies where its name says
    };
    std::filesystem::path folder;
    std::vector<TRow> rows;
    // The name that the file of each renamed row gives, whose picture it
    // still is until the save: the file is not unused.
    std::vector<TAnimalName> standIns;
};
// Rows are compared byte for byte.
static_assert(sizeof(TPictureSnapshot::TRow) == kNameCapacity + 2);

// Empty for a document without a folder. Rows whose picture is new or
// renamed since the last save get no picture finding (an import is fitted
// as it comes in). One pass over the rows, without a look at the pictures
// of those unchanged since the last save.
TPictureSnapshot SnapshotPictures(const TCatalogueDocument& document);
