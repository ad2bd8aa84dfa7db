// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/model/editor_row.h"

#include <QString>

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

// The picture path of a full name ("./pics/Elch.jpg"), the same for every
// folder; empty for a name that has no picture file.
std::string PictureKey(std::string_view name);
// Whether a picture file belongs to `name`: PictureKey(name) is not empty.
bool HasPictureFile(std::string_view name);
// The file in `folder` that the picture of an animal called `name` belongs
// in, or empty for a name whose picture path would leave pics/.
QString PictureFileIn(const QString& folder, std::string_view name);
// Whether `name` has the picture path `key` (not empty): PictureKey(name)
// == key, without building the path.
bool HasPictureKey(std::string_view name, std::string_view key);
// The key as the folder's file name spells it: a name that is not UTF-8
// reaches the file system with its bad bytes replaced, so two such names
// may give one file.
std::string SpelledKey(std::string key);

// The picture files that the rows' names give, counted, so that a rename
// or a save learns without a walk through every row whether a name's file
// is another row's too, and whether two files differ only in case. Kept up
// to date row by row, as rows come, go and change.
class TPictureNames {
public:
    void Add(const TEditorRow& row) { Count(row, 1); }
    void Remove(const TEditorRow& row) { Count(row, -1); }

    // Rows whose name has the picture path `key`, with a picture or not.
    int RowsWithKey(const std::string& key) const;
    // Rows with a picture whose file is spelled `spelled` (as SpelledKey
    // gives it).
    int PicturesAt(const std::string& spelled) const;
    // Some rows with pictures have files that differ only in case.
    bool CaseTwins() const { return caseTwins_ > 0; }
    // Rows with a picture whose name gives no picture file.
    int PicturesWithoutFile() const { return withoutFile_; }

    bool operator==(const TPictureNames&) const = default;

private:
    void Count(const TEditorRow& row, int step);

    std::unordered_map<std::string, int> keys_;
    // Of the rows with pictures: the case-folded file, and its spellings
    // with their rows.
    std::unordered_map<std::string, std::map<std::string, int>> folded_;
    int caseTwins_ = 0;
    int withoutFile_ = 0;
};
