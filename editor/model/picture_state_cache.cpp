// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/model/picture_state_cache.h"

#include "editor/model/memory_budget.h"
#include "pictures/jpeg_region_decoder.h"

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view kInPictures = "./pics/";

// Counted with the most a decode may hold, since the picture's kind and size
// are not known before it is read.
TPictureState Inspect(const std::filesystem::path& file)
{
    const TMemoryLease lease(kJpegMemoryLimit);
    return InspectPicture(file);
}

}  // namespace

std::vector<const TPictureStateCache::TEntry*> TPictureStateCache::Known(const TPictureSnapshot& snapshot,
                                                                         const TFolderChanges::TChanges& changes,
                                                                         std::vector<TDecode>& decodes)
{
    // One descriptor for the folder keeps each look-up to the picture's own
    // path inside it.
    const int folder = ::open(snapshot.folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    std::vector<const TEntry*> known(snapshot.rows, nullptr);
    for (std::size_t row = 0; row < snapshot.rows; ++row) {
        if (!snapshot.checkable[row])
            continue;
        auto path = PicturePathToCheck(snapshot.records[row]);
        if (!path)
            continue;
        const auto entry = entries_.find(*path);
        const std::string_view name = std::string_view(*path).substr(kInPictures.size());
        const bool reported = !changes.everything && name.find('/') == std::string_view::npos;
        if (entry != entries_.end() && entry->second.identity.picture == snapshot.pictures[row] && reported &&
            !changes.names.count(std::string(name))) {
            known[row] = &entry->second;
            continue;
        }
        TIdentity identity;
        identity.picture = snapshot.pictures[row];
        struct stat status {};
        if (folder >= 0 && ::fstatat(folder, path->c_str(), &status, 0) == 0) {
            identity.device = status.st_dev;
            identity.inode = status.st_ino;
            identity.size = status.st_size;
            identity.modified = status.st_mtim.tv_sec * 1'000'000'000LL + status.st_mtim.tv_nsec;
        } else if (errno == ENOENT) {
            TEntry& missing = entries_[*path];
            missing = {identity, {}};
            known[row] = &missing;
            continue;
        }
        if (entry != entries_.end() && entry->second.identity == identity && identity.inode != 0)
            known[row] = &entry->second;
        else
            decodes.push_back({row, std::move(*path), identity, std::nullopt});
    }
    if (folder >= 0)
        ::close(folder);
    return known;
}

std::optional<std::vector<TFinding>> TPictureStateCache::Check(const TPictureSnapshot& snapshot, QThreadPool& pool,
                                                               const std::function<bool()>& stale)
{
    lastDecodes_ = 0;
    if (snapshot.folder.empty())
        return std::vector<TFinding>{};
    if (snapshot.folder.native() != folder_ || !changes_) {
        entries_.clear();
        folder_ = snapshot.folder.native();
        changes_ = std::make_unique<TFolderChanges>((snapshot.folder / "pics").native());
    }
    // Taken before anything is looked at, so that a change meanwhile is
    // reported next time.
    TFolderChanges::TChanges changes = changes_->Take();
    if (untold_) {
        changes.everything = changes.everything || untold_->everything;
        changes.listing = changes.listing || untold_->listing;
        changes.names.merge(untold_->names);
        untold_.reset();
    }
    std::vector<TDecode> decodes;
    std::vector<const TEntry*> states = Known(snapshot, changes, decodes);

    std::atomic<bool> skipped = false;
    QtConcurrent::blockingMap(&pool, decodes, [&snapshot, &stale, &skipped](TDecode& decode) {
        if (skipped.load(std::memory_order_relaxed) || stale())
            skipped = true;
        else
            decode.state = Inspect(snapshot.folder / decode.path);
    });
    for (TDecode& decode : decodes) {
        if (!decode.state)
            continue;
        ++lastDecodes_;
        TEntry& entry = entries_[decode.path];
        entry.identity = decode.identity;
        entry.state = std::move(*decode.state);
        states[decode.row] = &entry;
    }
    if (skipped) {
        untold_ = std::move(changes);
        return std::nullopt;
    }

    std::vector<TFinding> findings;
    const TFindingSink sink = [&findings](TFinding&& f) { findings.push_back(std::move(f)); };
    for (std::size_t row = 0; row < snapshot.rows; ++row) {
        if (states[row])
            DescribePicture(static_cast<int>(row), snapshot.records[row], states[row]->state, sink);
    }
    if (changes.everything || changes.listing || nested_)
        files_ = ListPictureFiles(snapshot.folder, &nested_);
    // A renamed row's file is not unused: its stand-in record follows the rows.
    FindUnusedPictures(snapshot.records, files_, sink);
    return findings;
}
