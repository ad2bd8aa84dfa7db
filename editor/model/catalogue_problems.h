// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "checks/finding.h"
#include "editor/model/catalogue_document.h"

#include <filesystem>
#include <vector>

// What the shared checks say of a document as the editor holds it. The
// records are checked as they are in the window; the pictures as they are
// in the folder, so that work is done off the window's thread from a
// snapshot.
std::vector<TFinding> RecordProblems(const TCatalogueDocument& document);

struct TPictureSnapshot {
    std::filesystem::path folder;
    TQuizAnimals records;         // the rows, then stand-ins for renamed files
    std::vector<bool> checkable;  // per row: its picture lies where its name says
    std::size_t rows = 0;
};

// Empty for a document without a folder.
TPictureSnapshot SnapshotPictures(const TCatalogueDocument& document);
// Rows whose picture is new or renamed since the last save get no finding
// (an import is fitted as it comes in), and a renamed row's file is not
// unused. Safe on any thread.
std::vector<TFinding> PictureProblems(const TPictureSnapshot& snapshot);

// The finding as the problem list shows it: with the editor's remedy, and
// saying so where the editor shows a record other than it is stored.
QString ProblemText(const TFinding& finding);
