// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "checks/catalogue_checks.h"
#include "editor/model/catalogue_problems.h"
#include "editor/model/folder_changes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <unordered_map>
#include <vector>

class QThreadPool;

// What each picture file of a folder held when it was last decoded, so that
// a check after an edit decodes only the files that changed: a file counts
// as unchanged while its device, inode, size and modification time stay and
// its row still has the same picture. Files that the system reports
// unchanged in pics/ are not even looked at again.
class TPictureStateCache {
public:
    // The findings of the pictures in `snapshot`, decoding on `pool`'s
    // threads what is not known yet. Nothing once `stale` says a newer
    // check is wanted; what was decoded until then is kept.
    std::optional<std::vector<TFinding>> Check(const TPictureSnapshot& snapshot, QThreadPool& pool,
                                               const std::function<bool()>& stale);
    // Files decoded by the last Check (for tests and benchmarks).
    std::size_t LastDecodes() const { return lastDecodes_; }

private:
    struct TIdentity {
        std::uint64_t device = 0, inode = 0;
        std::int64_t size = 0, modified = 0;  // nanoseconds
        std::uintptr_t picture = 0;           // the row's picture object
        bool operator==(const TIdentity&) const = default;
    };
    // What is known of the picture of one full name.
    struct TEntry {
        std::optional<std::string> path;  // inside the folder; none for a name without a picture
        bool inspected = false;           // `identity` and `state` hold
        TIdentity identity;
        TPictureState state;
    };
    struct TDecode {
        std::size_t row;
        TEntry* entry;
        TIdentity identity;
        std::optional<TPictureState> state;  // none when it was skipped for a newer check
    };
    struct TNameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    // The rows' entries where they are known; the rest in `decodes`.
    std::vector<const TEntry*> Known(const TPictureSnapshot& snapshot, const TFolderChanges::TChanges& changes,
                                     std::vector<TDecode>& decodes);
    // The files that no animal uses, found again only when the listing or
    // the names changed.
    const std::vector<TFinding>& Unused(const TPictureSnapshot& snapshot, const TFolderChanges::TChanges& changes);

    std::string folder_;
    std::unique_ptr<TFolderChanges> changes_;  // of pics/
    std::optional<TFolderChanges::TChanges> untold_;  // taken by a check that stopped
    std::unordered_map<std::string, TEntry, TNameHash, std::equal_to<>> entries_;  // by the full name as stored
    std::vector<std::string> files_;  // of pics/, as last listed
    bool nested_ = true;              // pics/ holds a folder, whose entries are not reported
    std::vector<TFinding> unused_;
    std::pair<std::uint64_t, std::uint64_t> names_{};  // two sums over the names' hashes, for `unused_`
    std::size_t lastDecodes_ = 0;
};
