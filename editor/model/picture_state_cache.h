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
    struct TEntry {
        TIdentity identity;
        TPictureState state;
    };
    struct TDecode {
        std::size_t row;
        std::string path;  // inside the folder
        TIdentity identity;
        std::optional<TPictureState> state;  // none when it was skipped for a newer check
    };
    // The rows' states where they are known; the rest in `decodes`.
    std::vector<const TEntry*> Known(const TPictureSnapshot& snapshot, const TFolderChanges::TChanges& changes,
                                     std::vector<TDecode>& decodes);

    std::string folder_;
    std::unique_ptr<TFolderChanges> changes_;  // of pics/
    std::optional<TFolderChanges::TChanges> untold_;  // taken by a check that stopped
    std::unordered_map<std::string, TEntry> entries_;  // by the path inside the folder
    std::vector<std::string> files_;  // of pics/, as last listed
    bool nested_ = true;              // pics/ holds a folder, whose entries are not reported
    std::size_t lastDecodes_ = 0;
};
