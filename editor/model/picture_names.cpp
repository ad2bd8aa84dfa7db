// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/model/picture_names.h"

#include "catalogue/picture_path.h"

#include <QString>

#include <algorithm>

namespace {

// Turns names into picture paths and counts the rows that share them. PictureKey builds the path
// and gives nothing for one that leaves the pictures folder; HasPictureFile and HasPictureKey
// spare that work where the name alone decides. TPictureNames changes its counts in Count, by 1 or
// -1, so a row must be removed with the same name and picture state it was added with.
bool IsAscii(std::string_view text)
{
    // Where char is signed, a byte such as 0xC3 is negative and would pass as ASCII without the
    // cast.
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// As QString::toCaseFolded folds the file's name: for ASCII, A to Z alone.
std::string Folded(const std::string& spelled)
{
    if (!IsAscii(spelled))
        return QString::fromUtf8(spelled).toCaseFolded().toStdString();
    std::string folded = spelled;
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
}

}  // namespace

std::string PictureKey(std::string_view name)
{
    if (TrimPictureName(name).empty())
        return {};
    std::string path = PicturePath(name);
    return StaysInPicturesFolder(path) ? path : std::string();
}

bool HasPictureFile(std::string_view name)
{
    const std::string_view trimmed = TrimPictureName(name);
    if (trimmed.empty())
        return false;
    // Nearly every name: without ".." there is no parent folder in its
    // path, and so no path to build.
    if (trimmed.find("..") == std::string_view::npos && trimmed.find('\0') == std::string_view::npos)
        return true;
    return !PictureKey(name).empty();
}

QString PictureFileIn(const QString& folder, std::string_view name)
{
    if (folder.isEmpty() || TrimPictureName(name).empty())
        return {};
    const std::string path = PicturePath(name);
    if (!StaysInPicturesFolder(path))
        return {};
    // "./pics/..." below the folder.
    return folder + QLatin1Char('/') + QString::fromUtf8(path.substr(2));
}

bool HasPictureKey(std::string_view name, std::string_view key)
{
    constexpr std::string_view extension = ".jpg";
    // Keeps the subtraction below from wrapping around; a key of folder and extension alone names
    // no animal.
    if (key.size() <= kPicturesFolder.size() + extension.size())
        return false;
    const std::string_view wanted =
        key.substr(kPicturesFolder.size(), key.size() - kPicturesFolder.size() - extension.size());
    const std::string_view trimmed = TrimPictureName(name);
    if (trimmed.size() != wanted.size())
        return false;
    for (std::size_t i = 0; i < trimmed.size(); ++i) {
        // Both slashes count as the separator, so "a\b" matches the key of "a/b".
        const char c = trimmed[i] == '/' || trimmed[i] == '\\' ? kDirectorySeparator : trimmed[i];
        if (c != wanted[i])
            return false;
    }
    // The same path as `key`'s, which stays in pics/.
    return true;
}

std::string SpelledKey(std::string key)
{
    // fromUtf8 puts U+FFFD in place of bad bytes; ASCII would come back unchanged and skips the
    // round trip.
    return IsAscii(key) ? key : QString::fromUtf8(key).toStdString();
}

int TPictureNames::RowsWithKey(const std::string& key) const
{
    const auto at = keys_.find(key);
    return at == keys_.end() ? 0 : at->second;
}

int TPictureNames::PicturesAt(const std::string& spelled) const
{
    const auto at = folded_.find(Folded(spelled));
    if (at == folded_.end())
        return 0;
    const auto spelling = at->second.find(spelled);
    return spelling == at->second.end() ? 0 : spelling->second;
}

void TPictureNames::Count(const TEditorRow& row, int step)
{
    std::string key = PictureKey(row.record.Name.Text());
    if (!key.empty()) {
        // Entries at 0 are erased, else operator== would tell apart two objects that count the
        // same rows.
        if ((keys_[key] += step) == 0)
            keys_.erase(key);
    }
    if (!row.picture)
        return;
    if (key.empty()) {
        withoutFile_ += step;
        return;
    }
    std::string spelled = SpelledKey(std::move(key));
    const std::string folded = Folded(spelled);
    std::map<std::string, int>& spellings = folded_[folded];
    const bool twinsBefore = spellings.size() > 1;
    if ((spellings[spelled] += step) == 0)
        spellings.erase(spelled);
    // Counts folded files with more than one spelling, not the spellings: "elch" beside "Elch"
    // adds 1, "ELCH" as a third adds 0, and going back to one takes 1 off.
    caseTwins_ += (spellings.size() > 1 ? 1 : 0) - (twinsBefore ? 1 : 0);
    // Last, as `spellings` refers into this entry.
    if (spellings.empty())
        folded_.erase(folded);
}
