// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "checks/catalogue_checks.h"
#include "checks/unused_pictures.h"
#include "editor/model/folder_changes.h"
#include "editor/model/picture_snapshot.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class QThreadPool;

// The picture findings of one snapshot after another, at the cost of what
// changed between them: the rows whose name changed or whose picture came
// into or out of place, and those whose file the system reports changed in
// pics/, are looked at again; the rest keep what they had. A file is decoded again only when its device,
// inode, size or modification time changed; the files that no animal uses
// are counted by name. The findings are those of a full check all the
// same.
class TPictureStateCache {
public:
    // The findings of the pictures in `snapshot`, decoding on `pool`'s
    // threads what is not known yet. Nothing once `stale` says a newer
    // check is wanted; what was decoded until then is kept.
    std::optional<std::vector<TFinding>> Check(TPictureSnapshot snapshot, QThreadPool& pool,
                                               const std::function<bool()>& stale);
    // Files decoded by the last Check (for tests and benchmarks).
    std::size_t LastDecodes() const { return lastDecodes_; }

private:
    struct TIdentity {
        std::uint64_t device = 0, inode = 0;
        std::int64_t size = 0, modified = 0;  // nanoseconds
        bool operator==(const TIdentity&) const = default;
    };
    // What is known of the picture of one full name.
    struct TEntry {
        std::optional<std::string> path;  // inside the folder; none for a name without a picture
        bool nested = false;              // in a folder in pics/, whose changes are not reported
        bool inspected = false;           // `identity` and `state` hold
        bool reported = true;             // its file may have changed since it was looked at
        std::uint64_t lookedAt = 0;       // the check that last looked at it
        TIdentity identity;
        TPictureState state;
        bool problem = false;  // `state` gives findings
    };
    struct TDecode {
        TEntry* entry;
        TIdentity identity;
        bool unseen;                         // its file is yet to be looked at, for `identity`
        std::optional<TPictureState> state;  // none when it was skipped for a newer check
        bool decoded;                        // not found missing first
    };
    struct TNameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    struct TChanged {
        std::size_t front = 0, back = 0;  // rows alike at the start and at the end of both snapshots
    };

    void Reset(const std::filesystem::path& folder);
    TFolderChanges::TChanges TakeChanges();
    // Marks the entries of the files reported changed; those, sorted.
    std::vector<TEntry*> MarkReported(const TFolderChanges::TChanges& changes);
    TChanged Compare(const TPictureSnapshot& snapshot, bool everything) const;
    TEntry* EntryOf(const TAnimalName& name);
    // The file's device, inode, size and modification time; none when it
    // is not there; zero when that cannot be told, for the decode to say why.
    static std::optional<TIdentity> IdentityOf(int folder, const std::string& path);
    // Stats the entry's file unless nothing changed it; what is to be
    // decoded goes into `decodes`.
    void LookAt(TEntry& entry, int folder, std::vector<TDecode>& decodes);
    // Brings what `unused_` knows of the names and the listing up to date.
    void UpdateUnused(const TPictureSnapshot& snapshot, const TChanged& changed,
                      const TFolderChanges::TChanges& changes);

    std::string folder_;
    std::unique_ptr<TFolderChanges> changes_;  // of pics/
    std::optional<TFolderChanges::TChanges> untold_;  // taken by a check that stopped
    std::unordered_map<std::string, TEntry, TNameHash, std::equal_to<>> entries_;  // by the full name as stored
    // The entries of each file directly in pics/, by its name there.
    std::unordered_map<std::string, std::vector<TEntry*>> byFile_;
    std::uint64_t checks_ = 0;

    // The last snapshot whose findings were given, and per row of it its
    // entry (none where nothing is checked) and what that entry is.
    std::optional<TPictureSnapshot> last_;
    std::vector<TEntry*> rowEntries_;
    std::vector<std::uint8_t> rowMarks_;
    std::size_t nestedRows_ = 0;  // rows whose entry is nested

    TUnusedPictures unused_;
    bool listed_ = false;  // `unused_` knows the listing
    bool nested_ = true;   // pics/ holds a folder, whose entries are not reported
    std::size_t lastDecodes_ = 0;
};
