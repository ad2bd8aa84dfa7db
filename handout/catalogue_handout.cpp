// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue_handout.h"

#include "catalogue/catalogue_file.h"
#include "catalogue/io_error.h"
#include "catalogue/picture_path.h"
#include "catalogue/quiz_file.h"
#include "files/german_system_error.h"
#include "files/regular_file.h"
#include "handout/page_text.h"
#include "pictures/photo_metadata.h"

#include <cerrno>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// "./pics/Elch.jpg" as a quiz file names it.
std::string EntryOf(const std::string& picturePath)
{
    return picturePath.starts_with("./") ? picturePath.substr(2) : picturePath;
}

// `sizeOf` tells the size of a picture by its path as the quiz opens it, or
// nothing where there is no such file; `where` names it in messages.
template <typename TSizeOf, typename TWhere>
THandout HandoutFrom(std::string catalogue, std::string title, TSizeOf sizeOf, TWhere where)
{
    THandout handout;
    handout.title = std::move(title);
    std::set<std::string> names;
    for (const TQuizAnimal& animal : CatalogueFromBytes(catalogue).records) {
        const std::string_view stored = animal.Name.Text();
        std::string name = PageName(stored);
        if (names.contains(name))
            continue;
        const std::string path = PicturePath(stored);
        const std::optional<std::uint64_t> size =
            StaysInPicturesFolder(path) ? sizeOf(path) : std::optional<std::uint64_t>();
        if (!size) {
            handout.withoutPicture.emplace_back(stored);
            continue;
        }
        if (*size > kMaxQuizPictureBytes)
            throw EInOutError("„" + where(EntryOf(path)) + "“ ist größer als " +
                                  std::to_string(kMaxQuizPictureBytes >> 20) + " MB.",
                              EFBIG);
        names.insert(name);
        handout.pictures.push_back({std::move(name), EntryOf(path), *size});
    }
    handout.catalogue = std::move(catalogue);
    return handout;
}

// What a picture's file is: a file written anew since has another inode,
// size or time of change.
struct TFileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modified = 0, changed = 0;  // nanoseconds
    bool operator==(const TFileStamp&) const = default;
};

TFileStamp StampOf(const struct stat& status)
{
    constexpr std::int64_t kNano = 1000000000;
    return {status.st_dev, status.st_ino, status.st_size, status.st_mtim.tv_sec * kNano + status.st_mtim.tv_nsec,
            status.st_ctim.tv_sec * kNano + status.st_ctim.tv_nsec};
}

// Pictures read for their credits, kept so that writing the handout does
// not read them again. Each is handed out as often as names use it, the
// last time without a copy; one whose file is no longer what it was (by
// `stampOf`) is not handed out, so that it is read, and checked, anew.
class TKeptPictures {
public:
    using TStampOf = std::function<std::optional<TFileStamp>(const std::string& entry)>;
    TKeptPictures(const THandout& handout, TStampOf stampOf) : stampOf_(std::move(stampOf))
    {
        for (const THandoutPicture& picture : handout.pictures)
            ++uses_[picture.entry];
    }

    bool HasRoomFor(std::uint64_t bytes) const { return keptBytes_ + bytes <= kKeptBytes; }

    void Keep(const std::string& entry, std::string bytes, TFileStamp stamp)
    {
        if (!HasRoomFor(bytes.size()))
            return;
        keptBytes_ += bytes.size();
        kept_[entry] = {std::move(bytes), stamp};
    }

    std::optional<std::string> Take(const std::string& entry)
    {
        const auto found = kept_.find(entry);
        if (found == kept_.end())
            return std::nullopt;
        std::optional<std::string> bytes;
        if (stampOf_(entry) == found->second.stamp) {
            if (--uses_[entry] > 0)
                return found->second.bytes;
            bytes = std::move(found->second.bytes);
        }
        kept_.erase(found);
        return bytes;
    }

private:
    // As many as the package keeps for its pics/ anyway.
    static constexpr std::uint64_t kKeptBytes = 256u << 20;

    struct TKept {
        std::string bytes;
        TFileStamp stamp;
    };
    TStampOf stampOf_;
    std::map<std::string, int> uses_;
    std::map<std::string, TKept> kept_;
    std::uint64_t keptBytes_ = 0;
};

// Reads each entry once, where `kept` has room: `read` gives its bytes and
// stamp, or nothing where it cannot be read now (writing the page says
// why, later). The credit then comes from its bytes, else from
// `creditOfUnread`.
template <typename TRead, typename TCreditOfUnread>
void ReadPictures(THandout& handout, TKeptPictures& kept, TRead read, TCreditOfUnread creditOfUnread)
{
    std::map<std::string, TPhotoCredit> creditOfEntry;
    for (const THandoutPicture& picture : handout.pictures) {
        auto [credit, first] = creditOfEntry.try_emplace(picture.entry);
        if (first) {
            std::optional<std::pair<std::string, TFileStamp>> bytes;
            if (kept.HasRoomFor(picture.bytes))
                bytes = read(picture);
            if (bytes) {
                credit->second = ReadPhotoCredit(bytes->first);
                kept.Keep(picture.entry, std::move(bytes->first), bytes->second);
            } else {
                credit->second = creditOfUnread(picture.entry);
            }
        }
        if (!credit->second.IsEmpty())
            handout.credits.push_back({picture.name, credit->second.author, credit->second.source, credit->second.licence});
    }
}

// Reads `path`, which should be `size` bytes long, and tells what its file
// was then. Returns 0 or the system's error number, EAGAIN for another
// size. Read straight into `bytes`, and no further than one byte beyond.
int ReadPictureFile(const std::string& path, std::uint64_t size, std::string& bytes, TFileStamp& stamp)
{
    struct TOpen {
        int fd;
        ~TOpen()
        {
            if (fd >= 0)
                close(fd);
        }
    } const file{OpenRegularDescriptor(path.c_str())};
    const int fd = file.fd;
    if (fd < 0)
        return errno;
    struct stat status;
    if (fstat(fd, &status) != 0)
        return errno;
    stamp = StampOf(status);
    if (static_cast<std::uint64_t>(status.st_size) != size)
        return EAGAIN;
    bytes.resize(size);
    char beyond;
    for (std::size_t done = 0;;) {
        const bool whole = done == bytes.size();
        const ssize_t got = whole ? read(fd, &beyond, 1) : read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        if (got == 0 || whole)
            return whole && got == 0 ? 0 : EAGAIN;
        done += static_cast<std::size_t>(got);
    }
}

std::string ReadPicture(const std::string& folder, const THandoutPicture& picture)
{
    const std::string path = folder + "/" + picture.entry;
    std::string bytes;
    TFileStamp stamp;
    const int error = ReadPictureFile(path, picture.bytes, bytes, stamp);
    if (error == EAGAIN)
        throw EInOutError("„" + path + "“ hat sich beim Schreiben geändert.", error);
    if (error != 0)
        throw EInOutError("„" + path + "“ lässt sich nicht lesen: " + GermanSystemError(error) + ".", error);
    return bytes;
}

}  // namespace

THandout HandoutFromFolder(std::string catalogue, const std::string& folder, std::string title)
{
    THandout handout = HandoutFrom(
        std::move(catalogue), std::move(title),
        [&folder](const std::string& path) -> std::optional<std::uint64_t> {
            struct stat status;
            if (stat((folder + "/" + path).c_str(), &status) != 0 || !S_ISREG(status.st_mode))
                return std::nullopt;
            return static_cast<std::uint64_t>(status.st_size);
        },
        [&folder](const std::string& entry) { return folder + "/" + entry; });
    // Each picture is read here, once: its credit comes from its bytes, and
    // the page takes them from memory.
    auto kept = std::make_shared<TKeptPictures>(handout, [folder](const std::string& entry) -> std::optional<TFileStamp> {
        struct stat status;
        if (stat((folder + "/" + entry).c_str(), &status) != 0)
            return std::nullopt;
        return StampOf(status);
    });
    ReadPictures(
        handout, *kept,
        [&folder](const THandoutPicture& picture) -> std::optional<std::pair<std::string, TFileStamp>> {
            std::pair<std::string, TFileStamp> read;
            if (ReadPictureFile(folder + "/" + picture.entry, picture.bytes, read.first, read.second) != 0)
                return std::nullopt;
            return read;
        },
        [&folder](const std::string& entry) { return ReadPhotoCreditOfFile(folder + "/" + entry); });
    handout.readPicture = [folder, kept](const THandoutPicture& picture) {
        std::optional<std::string> bytes = kept->Take(picture.entry);
        return bytes ? std::move(*bytes) : ReadPicture(folder, picture);
    };
    return handout;
}

THandout HandoutFromQuizFile(std::shared_ptr<const TQuizFile> quiz, std::string title)
{
    THandout handout = HandoutFrom(
        quiz->CatalogueBytes(), std::move(title), [&quiz](const std::string& path) { return quiz->Size(path); },
        [&quiz](const std::string& entry) { return quiz->Path() + ": " + entry; });
    // What was read from the archive once holds: it is not written to.
    auto kept = std::make_shared<TKeptPictures>(handout, [](const std::string&) { return TFileStamp{}; });
    ReadPictures(
        handout, *kept,
        [&quiz](const THandoutPicture& picture) -> std::optional<std::pair<std::string, TFileStamp>> {
            try {
                return std::pair(quiz->Read(picture.entry), TFileStamp{});
            } catch (const EInOutError&) {
                return std::nullopt;
            }
        },
        // A picture that cannot be read has no credit here; writing the
        // page says why it cannot be read.
        [&quiz](const std::string& entry) {
            try {
                return ReadPhotoCredit(quiz->Read(entry));
            } catch (const EInOutError&) {
                return TPhotoCredit{};
            }
        });
    // The archive holds each picture to its declared size and check sum.
    handout.readPicture = [quiz, kept](const THandoutPicture& picture) {
        std::optional<std::string> bytes = kept->Take(picture.entry);
        return bytes ? std::move(*bytes) : quiz->Read(picture.entry);
    };
    return handout;
}
