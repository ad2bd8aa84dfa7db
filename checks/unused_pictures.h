// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/quiz_animal.h"
#include "finding.h"

#include <filesystem>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

// The files of pics/ that no animal uses, as FindUnusedPictures finds them,
// kept up to date while animals and files come and go: the animals using
// each file are counted, so that a change costs what it changed.
class TUnusedPictures {
public:
    // One animal more (`uses` 1) or less (-1) uses its picture file.
    void Use(const TQuizAnimal& animal, int uses);
    // The files as ListPictureFiles lists them, in place of those known.
    void SetFiles(const std::vector<std::string>& files);
    // The file ("pics/Elch.jpg") is listed now, or no longer.
    void SetListed(const std::string& file, bool listed);
    // Sorted by path, as FindUnusedPictures gives them.
    const std::vector<TFinding>& Findings();

private:
    struct TFile {
        int users = 0;
        bool listed = false;
    };
    // Keeps `unused_` and `files_` right after `file` changed from `before`.
    void Changed(std::unordered_map<std::string, TFile>::iterator file, const TFile& before);

    std::unordered_map<std::string, TFile> files_;  // those listed or used
    bool anyListed_ = false;
    std::set<std::filesystem::path> unused_;
    std::vector<TFinding> findings_;
    bool stale_ = false;  // `findings_` do not show `unused_`
};
