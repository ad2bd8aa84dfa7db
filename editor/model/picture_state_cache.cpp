// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/model/picture_state_cache.h"

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct TDecode {
    std::size_t row;
    std::string path;  // inside the folder
    std::optional<TPictureState> state;  // none when it was skipped for a newer check
};

}  // namespace

std::optional<std::vector<TFinding>> TPictureStateCache::Check(const TPictureSnapshot& snapshot, QThreadPool& pool,
                                                               const std::function<bool()>& stale)
{
    lastDecodes_ = 0;
    if (snapshot.folder.empty())
        return std::vector<TFinding>{};
    if (snapshot.folder.native() != folder_) {
        entries_.clear();
        folder_ = snapshot.folder.native();
    }

    // One descriptor for the folder keeps each look-up to the picture's own
    // path inside it.
    const int folder = ::open(snapshot.folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    // The state of each checkable row: known, missing, or to be decoded.
    std::vector<const TPictureState*> states(snapshot.rows, nullptr);
    std::vector<TIdentity> identities(snapshot.rows);
    std::vector<TDecode> decodes;
    const TPictureState missing;
    for (std::size_t row = 0; row < snapshot.rows; ++row) {
        if (!snapshot.checkable[row])
            continue;
        auto path = PicturePathToCheck(snapshot.records[row]);
        if (!path)
            continue;
        struct stat status {};
        if (folder < 0 || ::fstatat(folder, path->c_str(), &status, 0) != 0) {
            if (errno == ENOENT) {
                states[row] = &missing;
                continue;
            }
        } else {
            identities[row] = {status.st_dev, status.st_ino, status.st_size,
                               status.st_mtim.tv_sec * 1'000'000'000LL + status.st_mtim.tv_nsec,
                               snapshot.pictures[row]};
        }
        const auto known = entries_.find(*path);
        if (known != entries_.end() && known->second.identity == identities[row] && identities[row].inode != 0)
            states[row] = &known->second.state;
        else
            decodes.push_back({row, std::move(*path), std::nullopt});
    }
    if (folder >= 0)
        ::close(folder);

    std::atomic<bool> skipped = false;
    QtConcurrent::blockingMap(&pool, decodes, [&snapshot, &stale, &skipped](TDecode& decode) {
        if (skipped.load(std::memory_order_relaxed) || stale())
            skipped = true;
        else
            decode.state = InspectPicture(snapshot.folder / decode.path);
    });
    for (TDecode& decode : decodes) {
        if (!decode.state)
            continue;
        ++lastDecodes_;
        TEntry& entry = entries_[decode.path];
        entry = {identities[decode.row], std::move(*decode.state)};
        states[decode.row] = &entry.state;
    }
    if (skipped)
        return std::nullopt;

    std::vector<TFinding> findings;
    const TFindingSink sink = [&findings](TFinding&& f) { findings.push_back(std::move(f)); };
    for (std::size_t row = 0; row < snapshot.rows; ++row) {
        if (states[row])
            DescribePicture(static_cast<int>(row), snapshot.records[row], *states[row], sink);
    }
    // A renamed row's file is not unused: its stand-in record follows the rows.
    FindUnusedPictures(snapshot.records, snapshot.folder, sink);
    return findings;
}
