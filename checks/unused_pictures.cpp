// SPDX-License-Identifier: GPL-3.0-or-later
#include "unused_pictures.h"

#include "catalogue_checks.h"

namespace {

// Counts the users of each picture file and notes whether it is listed, so that the files listed
// but unused are known without a new search. Use and SetListed copy a file's state, alter it and
// pass both on to Changed, which adjusts `unused_` and drops entries no longer needed. SetFiles
// replaces the whole listing at once. Findings builds its vector anew only when `stale_` says that
// the set has changed.
bool Unused(int users, bool listed) { return listed && users == 0; }

}  // namespace

// May erase the entry, so callers must not use `file` once this returns.
void TUnusedPictures::Changed(std::unordered_map<std::string, TFile>::iterator file, const TFile& before)
{
    const TFile& now = file->second;
    if (Unused(before.users, before.listed) != Unused(now.users, now.listed)) {
        if (Unused(now.users, now.listed))
            unused_.emplace(file->first);
        else
            unused_.erase(std::filesystem::path(file->first));
        stale_ = true;
    }
    if (now.users == 0 && !now.listed)
        files_.erase(file);
}

void TUnusedPictures::Use(const TQuizAnimal& animal, int uses)
{
    const auto used = UsedPictureFile(animal);
    if (!used)
        return;
    const auto file = files_.try_emplace(*used).first;
    const TFile before = file->second;
    file->second.users += uses;
    Changed(file, before);
}

void TUnusedPictures::SetListed(const std::string& file, bool listed)
{
    auto found = files_.find(file);
    if (found == files_.end()) {
        if (!listed)
            return;
        found = files_.try_emplace(file).first;
    }
    const TFile before = found->second;
    found->second.listed = listed;
    anyListed_ = anyListed_ || listed;
    Changed(found, before);
}

void TUnusedPictures::SetFiles(const std::vector<std::string>& files)
{
    if (anyListed_) {
        // Files still in use stay, unlisted for now, so that their user counts outlive the new
        // listing.
        for (auto file = files_.begin(); file != files_.end();) {
            file->second.listed = false;
            file = file->second.users == 0 ? files_.erase(file) : std::next(file);
        }
    }
    unused_.clear();
    files_.reserve(files.size());
    for (const std::string& file : files) {
        TFile& state = files_[file];
        state.listed = true;
        if (state.users == 0)
            unused_.emplace(file);
    }
    anyListed_ = !files.empty();
    stale_ = true;
}

const std::vector<TFinding>& TUnusedPictures::Findings()
{
    if (stale_) {
        findings_.clear();
        for (const std::filesystem::path& file : unused_)
            findings_.push_back(UnusedPictureFinding(file));
        stale_ = false;
    }
    return findings_;
}
