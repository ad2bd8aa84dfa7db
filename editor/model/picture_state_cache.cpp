// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/model/picture_state_cache.h"

#include "editor/model/memory_budget.h"
#include "editor/model/photo_batch_import.h"
#include "pictures/jpeg_region_decoder.h"

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#include <atomic>
#include <functional>
#include <optional>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view kInPictures = "./pics/";

// Counted with what its header says a decode may hold, as for an import:
// counting every check with the decoder's whole limit would let only a few
// run side by side. The decoder's own header read tells it, so that no
// other reader (and no lock of Qt's image plugins) comes between the
// checks on all cores; a file that is no JPEG fails at its header.
TPictureState Inspect(const std::filesystem::path& file)
{
    std::optional<TMemoryLease> lease;
    const std::function<void(int, int)> headerRead = [&lease](int width, int height) {
        lease.emplace(TPhotoBatchImport::JpegMemoryNeed(width, height));
    };
    return InspectPicture(file, headerRead);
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
        const TQuizAnimal& animal = snapshot.records[row];
        auto found = entries_.find(animal.Name.Text());
        if (found == entries_.end()) {
            TEntry fresh;
            fresh.path = PicturePathToCheck(animal);
            found = entries_.emplace(std::string(animal.Name.Text()), std::move(fresh)).first;
        }
        TEntry& entry = found->second;
        if (!entry.path)
            continue;
        // The system reports the files directly in pics/.
        const std::string_view inPictures = std::string_view(*entry.path).substr(kInPictures.size());
        const bool unchanged = !changes.everything && inPictures.find('/') == std::string_view::npos &&
                               (changes.names.empty() || !changes.names.count(std::string(inPictures)));
        if (entry.inspected && entry.identity.picture == snapshot.pictures[row] && unchanged) {
            known[row] = &entry;
            continue;
        }
        TIdentity identity;
        identity.picture = snapshot.pictures[row];
        struct stat status {};
        if (folder >= 0 && ::fstatat(folder, entry.path->c_str(), &status, 0) == 0) {
            identity.device = status.st_dev;
            identity.inode = status.st_ino;
            identity.size = status.st_size;
            identity.modified = status.st_mtim.tv_sec * 1'000'000'000LL + status.st_mtim.tv_nsec;
        } else if (errno == ENOENT) {
            entry.inspected = true;
            entry.identity = identity;
            entry.state = {};
            known[row] = &entry;
            continue;
        }
        if (entry.inspected && entry.identity == identity && identity.inode != 0)
            known[row] = &entry;
        else
            decodes.push_back({row, &entry, identity, std::nullopt});
    }
    if (folder >= 0)
        ::close(folder);
    return known;
}

const std::vector<TFinding>& TPictureStateCache::Unused(const TPictureSnapshot& snapshot,
                                                        const TFolderChanges::TChanges& changes)
{
    std::pair<std::uint64_t, std::uint64_t> names{snapshot.records.size(), 0};
    for (const TQuizAnimal& animal : snapshot.records) {
        const std::uint64_t hash = std::hash<std::string_view>{}(animal.Name.Text());
        names.first += hash;
        names.second ^= hash * 0x9E3779B97F4A7C15u;
    }
    const bool relist = changes.everything || changes.listing || nested_;
    if (relist)
        files_ = ListPictureFiles(snapshot.folder, &nested_);
    if (relist || names != names_) {
        names_ = names;
        unused_.clear();
        FindUnusedPictures(snapshot.records, files_, [this](TFinding&& f) { unused_.push_back(std::move(f)); });
    }
    return unused_;
}

std::optional<std::vector<TFinding>> TPictureStateCache::Check(const TPictureSnapshot& snapshot, QThreadPool& pool,
                                                               const std::function<bool()>& stale)
{
    lastDecodes_ = 0;
    if (snapshot.folder.empty())
        return std::vector<TFinding>{};
    if (snapshot.folder.native() != folder_ || !changes_) {
        entries_.clear();
        names_ = {};
        nested_ = true;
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
            decode.state = Inspect(snapshot.folder / *decode.entry->path);
    });
    for (TDecode& decode : decodes) {
        if (!decode.state)
            continue;
        ++lastDecodes_;
        decode.entry->inspected = true;
        decode.entry->identity = decode.identity;
        decode.entry->state = std::move(*decode.state);
        states[decode.row] = decode.entry;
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
    // A renamed row's file is not unused: its stand-in record follows the rows.
    const std::vector<TFinding>& unused = Unused(snapshot, changes);
    findings.insert(findings.end(), unused.begin(), unused.end());
    return findings;
}
