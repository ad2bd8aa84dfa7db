// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/model/picture_state_cache.h"

#include "editor/model/memory_budget.h"
#include "editor/model/photo_batch_import.h"
#include "pictures/jpeg_region_decoder.h"

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view kInPictures = "./pics/";
// Per row: bits of what its entry is.
constexpr std::uint8_t kProblem = 1;  // it has findings
constexpr std::uint8_t kNested = 2;   // its file is in a folder in pics/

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

// A record of this name alone, for the checks that take a record.
TQuizAnimal Named(const TAnimalName& name)
{
    TQuizAnimal animal{};
    animal.Name = name;
    return animal;
}

// Replaces [from, from + gone) of `values` by `added`.
template <typename T>
void Splice(std::vector<T>& values, std::size_t from, std::size_t gone, const std::vector<T>& added)
{
    const auto at = values.begin() + static_cast<std::ptrdiff_t>(from);
    const std::size_t kept = std::min(gone, added.size());
    std::copy_n(added.begin(), kept, at);
    if (gone > kept)
        values.erase(at + static_cast<std::ptrdiff_t>(kept), at + static_cast<std::ptrdiff_t>(gone));
    else
        values.insert(at + static_cast<std::ptrdiff_t>(kept), added.begin() + static_cast<std::ptrdiff_t>(kept),
                      added.end());
}

}  // namespace

void TPictureStateCache::Reset(const std::filesystem::path& folder)
{
    entries_.clear();
    byFile_.clear();
    last_.reset();
    rowEntries_.clear();
    rowMarks_.clear();
    nestedRows_ = 0;
    unused_ = {};
    listed_ = false;
    nested_ = true;
    untold_.reset();
    folder_ = folder.native();
    changes_ = std::make_unique<TFolderChanges>((folder / "pics").native());
}

TFolderChanges::TChanges TPictureStateCache::TakeChanges()
{
    // Taken before anything is looked at, so that a change meanwhile is
    // reported next time.
    TFolderChanges::TChanges changes = changes_->Take();
    if (untold_) {
        changes.everything = changes.everything || untold_->everything;
        changes.listing = changes.listing || untold_->listing;
        changes.names.merge(untold_->names);
        untold_.reset();
    }
    return changes;
}

std::vector<TPictureStateCache::TEntry*> TPictureStateCache::MarkReported(const TFolderChanges::TChanges& changes)
{
    std::vector<TEntry*> reported;
    if (changes.everything) {
        for (auto& [name, entry] : entries_)
            entry.reported = true;
        return reported;  // every row is looked at again
    }
    for (const std::string& name : changes.names) {
        const auto found = byFile_.find(name);
        if (found == byFile_.end())
            continue;
        for (TEntry* entry : found->second) {
            entry->reported = true;
            reported.push_back(entry);
        }
    }
    std::sort(reported.begin(), reported.end());
    return reported;
}

TPictureStateCache::TChanged TPictureStateCache::Compare(const TPictureSnapshot& snapshot, bool everything) const
{
    if (!last_ || everything)
        return {};
    const TPictureSnapshot& old = *last_;
    const auto same = [&](std::size_t row, std::size_t before) {
        return std::memcmp(&snapshot.rows[row], &old.rows[before], sizeof(TPictureSnapshot::TRow)) == 0;
    };
    TChanged changed;
    const std::size_t rows = snapshot.rows.size(), before = old.rows.size(), both = std::min(rows, before);
    while (changed.front < both && same(changed.front, changed.front))
        ++changed.front;
    while (changed.back < both - changed.front && same(rows - 1 - changed.back, before - 1 - changed.back))
        ++changed.back;
    return changed;
}

TPictureStateCache::TEntry* TPictureStateCache::EntryOf(const TAnimalName& name)
{
    auto found = entries_.find(name.Text());
    if (found == entries_.end()) {
        TEntry fresh;
        fresh.path = PicturePathToCheck(Named(name));
        found = entries_.emplace(std::string(name.Text()), std::move(fresh)).first;
        TEntry& entry = found->second;
        if (entry.path) {
            // The system reports the files directly in pics/.
            const std::string_view inPictures = std::string_view(*entry.path).substr(kInPictures.size());
            entry.nested = inPictures.find('/') != std::string_view::npos;
            if (!entry.nested)
                byFile_[std::string(inPictures)].push_back(&entry);
        }
    }
    return found->second.path ? &found->second : nullptr;
}

std::optional<TPictureStateCache::TIdentity> TPictureStateCache::IdentityOf(int folder, const std::string& path)
{
    TIdentity identity;
    struct stat status {};
    if (folder < 0)
        return identity;  // unknown: the decode tells
    if (::fstatat(folder, path.c_str(), &status, 0) != 0)
        return errno == ENOENT ? std::nullopt : std::optional(identity);
    identity.device = status.st_dev;
    identity.inode = status.st_ino;
    identity.size = status.st_size;
    identity.modified = status.st_mtim.tv_sec * 1'000'000'000LL + status.st_mtim.tv_nsec;
    return identity;
}

void TPictureStateCache::LookAt(TEntry& entry, int folder, std::vector<TDecode>& decodes)
{
    if (entry.lookedAt == checks_)
        return;  // for another row of the same name
    entry.lookedAt = checks_;
    if (entry.inspected && !entry.reported && !entry.nested)
        return;
    if (!entry.inspected) {
        // Looked at with its decode, on the pool: at the first check, all.
        decodes.push_back({&entry, {}, true, std::nullopt, false});
        return;
    }
    const std::optional<TIdentity> identity = IdentityOf(folder, *entry.path);
    if (!identity) {
        entry.reported = false;
        entry.identity = {};
        entry.state = {};  // missing
        entry.problem = HasPictureFindings(entry.state);
    } else if (entry.identity == *identity && identity->inode != 0) {
        entry.reported = false;
    } else {
        decodes.push_back({&entry, *identity, false, std::nullopt, false});
    }
}

void TPictureStateCache::UpdateUnused(const TPictureSnapshot& snapshot, const TChanged& changed,
                                      const TFolderChanges::TChanges& changes)
{
    // The names: those of the rows that changed, and the stand-ins unless
    // they stayed as they were.
    const auto same = [](const std::vector<TAnimalName>& a, const std::vector<TAnimalName>& b) {
        return a.size() == b.size() &&
               (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(TAnimalName)) == 0);
    };
    const bool standIns = !last_ || !same(last_->standIns, snapshot.standIns);
    if (last_) {
        const TPictureSnapshot& old = *last_;
        for (std::size_t row = changed.front; row < old.rows.size() - changed.back; ++row)
            unused_.Use(Named(old.rows[row].name), -1);
        for (std::size_t i = 0; standIns && i < old.standIns.size(); ++i)
            unused_.Use(Named(old.standIns[i]), -1);
    }
    for (std::size_t row = changed.front; row < snapshot.rows.size() - changed.back; ++row)
        unused_.Use(Named(snapshot.rows[row].name), 1);
    for (std::size_t i = 0; standIns && i < snapshot.standIns.size(); ++i)
        unused_.Use(Named(snapshot.standIns[i]), 1);

    // The listing: the entries reported, unless it is to be read whole.
    bool relist = changes.everything || nested_ || !listed_;
    std::vector<std::pair<std::string, bool>> listed;
    for (auto name = changes.names.begin(); !relist && name != changes.names.end(); ++name) {
        switch (ListedInPictures(snapshot.folder, *name)) {
        case TListedAs::File: listed.emplace_back("pics/" + *name, true); break;
        case TListedAs::Nothing: listed.emplace_back("pics/" + *name, false); break;
        case TListedAs::Folder: relist = true; break;
        }
    }
    if (relist) {
        unused_.SetFiles(ListPictureFiles(snapshot.folder, &nested_));
        listed_ = true;
    } else {
        for (const auto& [file, there] : listed)
            unused_.SetListed(file, there);
    }
}

std::optional<std::vector<TFinding>> TPictureStateCache::Check(TPictureSnapshot snapshot, QThreadPool& pool,
                                                               const std::function<bool()>& stale)
{
    lastDecodes_ = 0;
    if (snapshot.folder.empty())
        return std::vector<TFinding>{};
    if (snapshot.folder.native() != folder_ || !changes_)
        Reset(snapshot.folder);
    ++checks_;
    const TFolderChanges::TChanges changes = TakeChanges();
    const std::vector<TEntry*> reported = MarkReported(changes);
    const TChanged changed = Compare(snapshot, changes.everything);
    const std::size_t before = last_ ? last_->rows.size() : 0;
    const std::size_t gone = before - changed.front - changed.back;
    const std::size_t added = snapshot.rows.size() - changed.front - changed.back;

    // One descriptor for the folder keeps each look-up to the picture's own
    // path inside it.
    const int folder = ::open(snapshot.folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    std::vector<TDecode> decodes;
    // The rows that changed, then those kept whose file may have changed.
    std::vector<TEntry*> addedEntries(added, nullptr);
    for (std::size_t i = 0; i < added; ++i) {
        const std::size_t row = changed.front + i;
        if (snapshot.rows[row].checkable && (addedEntries[i] = EntryOf(snapshot.rows[row].name)))
            LookAt(*addedEntries[i], folder, decodes);
    }
    std::vector<std::size_t> keptLookedAt;  // by the old rows' numbers
    if (!reported.empty() || nestedRows_ > 0) {
        const auto lookAgain = [&](std::size_t row) {
            TEntry* entry = rowEntries_[row];
            if (entry && ((rowMarks_[row] & kNested) || std::binary_search(reported.begin(), reported.end(), entry))) {
                LookAt(*entry, folder, decodes);
                keptLookedAt.push_back(row);
            }
        };
        for (std::size_t row = 0; row < changed.front; ++row)
            lookAgain(row);
        for (std::size_t row = before - changed.back; row < before; ++row)
            lookAgain(row);
    }
    std::atomic<bool> skipped = false;
    QtConcurrent::blockingMap(&pool, decodes, [&snapshot, &stale, &skipped, folder](TDecode& decode) {
        if (skipped.load(std::memory_order_relaxed) || stale()) {
            skipped = true;
            return;
        }
        if (decode.unseen) {
            const std::optional<TIdentity> identity = IdentityOf(folder, *decode.entry->path);
            if (!identity) {
                decode.state = TPictureState{};  // missing
                return;
            }
            decode.identity = *identity;
        }
        decode.state = Inspect(snapshot.folder / *decode.entry->path);
        decode.decoded = true;
    });
    if (folder >= 0)
        ::close(folder);
    for (TDecode& decode : decodes) {
        if (!decode.state)
            continue;
        lastDecodes_ += decode.decoded;
        TEntry& entry = *decode.entry;
        entry.inspected = true;
        entry.reported = false;
        entry.identity = decode.identity;
        entry.state = std::move(*decode.state);
        entry.problem = HasPictureFindings(entry.state);
    }
    if (skipped) {
        untold_ = changes;
        return std::nullopt;
    }

    // All is known: the rows of this snapshot take the place of the last's.
    UpdateUnused(snapshot, changed, changes);
    const auto marks = [](const TEntry* entry) {
        return static_cast<std::uint8_t>((entry && entry->problem ? kProblem : 0) |
                                         (entry && entry->nested ? kNested : 0));
    };
    for (const std::size_t row : keptLookedAt)
        rowMarks_[row] = marks(rowEntries_[row]);
    std::vector<std::uint8_t> addedMarks(added);
    std::transform(addedEntries.begin(), addedEntries.end(), addedMarks.begin(), marks);
    Splice(rowEntries_, changed.front, gone, addedEntries);
    Splice(rowMarks_, changed.front, gone, addedMarks);
    nestedRows_ = static_cast<std::size_t>(
        std::count_if(rowMarks_.begin(), rowMarks_.end(), [](std::uint8_t mark) { return mark & kNested; }));
    last_ = std::move(snapshot);

    std::vector<TFinding> findings;
    const TFindingSink sink = [&findings](TFinding&& f) { findings.push_back(std::move(f)); };
    for (std::size_t row = 0; row < last_->rows.size(); ++row) {
        if (rowMarks_[row] & kProblem)
            DescribePicture(static_cast<int>(row), Named(last_->rows[row].name), rowEntries_[row]->state, sink);
    }
    // A renamed row's file is not unused: its stand-in uses it.
    const std::vector<TFinding>& unused = unused_.Findings();
    findings.insert(findings.end(), unused.begin(), unused.end());
    return findings;
}
