// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue_checks.h"

#include "catalogue/picture_path.h"
#include "files/regular_file.h"
#include "german_text.h"
#include "pictures/jpeg_region_decoder.h"
#include "pictures/picture_import.h"
#include "pictures/pixel_buffer.h"
#include "pictures/quiz_picture_size.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <unordered_set>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using TKind = TFinding::TKind;
namespace fs = std::filesystem;

// How the listing takes an entry of the open folder `directory`, of the
// type readdir gives (DT_UNKNOWN where that is not known). Links to files
// count as files; links to folders are not followed, as a recursive
// directory iterator would not.
TListedAs ListedAs(int directory, const char* name, unsigned char type)
{
    // A plain file or folder is taken at readdir's word; only links and unknown types cost a
    // system call.
    if (type == DT_LNK || type == DT_UNKNOWN) {
        struct stat status {};
        // Whether the entry is a link has to be settled before the next call follows it, because
        // the followed status of a link to a folder looks just like a folder's.
        const bool link = type == DT_LNK ||
                          (::fstatat(directory, name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(status.st_mode));
        // Fails for a link whose target is gone, or an entry deleted since it was read.
        if (::fstatat(directory, name, &status, 0) != 0)
            return TListedAs::Nothing;
        // DT_UNKNOWN now stands for what is not listed: a link to a folder, a device, a socket.
        type = S_ISREG(status.st_mode) ? DT_REG : (S_ISDIR(status.st_mode) && !link) ? DT_DIR : DT_UNKNOWN;
    }
    return type == DT_REG ? TListedAs::File : type == DT_DIR ? TListedAs::Folder : TListedAs::Nothing;
}

// Appends the regular files under the open folder `directory` to `files`,
// each as `prefix` + its path inside; closes `directory`. Folders that
// cannot be read are passed over.
void ListFiles(int directory, const std::string& prefix, std::vector<std::string>& files, bool& nested)
{
    DIR* listing = ::fdopendir(directory);
    // fdopendir takes over the descriptor only when it succeeds, and closedir then closes it. On
    // failure it is still open and must be closed here.
    if (!listing) {
        ::close(directory);
        return;
    }
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        // The folder's own "." entry would otherwise send the recursion round without end, and
        // ".." would lead it out of pics/.
        if (name == "." || name == "..")
            continue;
        switch (ListedAs(::dirfd(listing), entry->d_name, entry->d_type)) {
        case TListedAs::File: files.push_back(prefix + entry->d_name); break;
        case TListedAs::Folder: {
            // Set before the folder is opened, so a folder that cannot be read still counts as
            // nested.
            nested = true;
            // Opened relative to the listing, and O_NOFOLLOW makes the open fail if the folder has
            // been swapped for a link since its type was read. Each level of depth keeps one
            // descriptor open until its own listing ends.
            const int inner = ::openat(::dirfd(listing), entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (inner >= 0)
                ListFiles(inner, prefix + entry->d_name + '/', files, nested);
            break;
        }
        case TListedAs::Nothing: break;
        }
    }
    ::closedir(listing);
}

int OpenPictures(const fs::path& folder)
{
    // There is no O_NOFOLLOW here: pics itself may be a link to a folder, unlike the folders
    // inside it.
    return ::open((folder / "pics").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

}  // namespace

std::optional<std::string> PicturePathToCheck(const TQuizAnimal& animal)
{
    const std::string_view name = animal.Name.Text();
    std::string path = PicturePath(name);
    // A name that trims to nothing names no picture, so there is no file to look for.
    if (TrimPictureName(name).empty() || !StaysInPicturesFolder(path))
        return std::nullopt;
    return path;
}

TPictureState InspectPicture(const fs::path& file, const std::function<void(int width, int height)>& headerRead)
{
    TPictureState state;
    TFileHandle handle(OpenRegularFile(file.c_str()));
    if (!handle) {
        // errno is read right after the failed open, before another call can change it. Only
        // ENOENT means missing; a path that runs through a plain file gives ENOTDIR and so
        // CannotOpen.
        state.kind = errno == ENOENT ? TPictureState::TKind::Missing : TPictureState::TKind::CannotOpen;
        state.error = errno;
        return state;
    }
    TPixelBuffer target;  // the visible part, as the quiz would take it
    TJpegOptions options;
    options.viewportWidth = kQuizPictureWidth;
    options.viewportHeight = kQuizPictureHeight;
    // The decoder reports into the state directly. The field starts at 1, upright, and keeps that
    // if nothing is written.
    options.orientation = &state.orientation;
    if (headerRead)
        options.headerRead = &headerRead;
    if (DecodeJpeg(handle.get(), options, target) != TJpegResult::Decoded) {
        // A JPEG that failed here is broken, whatever its first bytes say.
        state.format = ImportablePictureFormat(file.string());
        // A format of "png" gives NotJpeg and is kept for the message. An empty format, or "jpeg"
        // after a failed decode, gives Unreadable.
        state.kind = !state.format.empty() && state.format != "jpeg" ? TPictureState::TKind::NotJpeg
                                                                     : TPictureState::TKind::Unreadable;
        return state;
    }
    state.kind = TPictureState::TKind::Decoded;
    // The size of the whole picture, not of the part kept for the viewport; the test for too large
    // depends on that.
    state.width = target.place.pictureWidth;
    state.height = target.place.pictureHeight;
    return state;
}

bool HasPictureFindings(const TPictureState& state)
{
    // Exactly the quiz's size still passes. DescribePicture returns early on this function's
    // answer, so a new kind of finding there needs its condition here as well.
    const bool tooLarge = state.width > kQuizPictureWidth || state.height > kQuizPictureHeight;
    return state.kind != TPictureState::TKind::Decoded || tooLarge || state.orientation != 1;
}

void DescribePicture(int record, const TQuizAnimal& animal, const TPictureState& state, const TFindingSink& sink)
{
    if (!HasPictureFindings(state))
        return;  // the usual case, without building a label
    const bool tooLarge = state.width > kQuizPictureWidth || state.height > kQuizPictureHeight;
    const std::string_view name = animal.Name.Text();
    const std::string label = RecordLabel(record, name) + ": Bild " + QuotedText(PicturePath(name));
    auto add = [&](TKind kind, const std::string& problem) {
        sink({kind, record, label + problem, std::string(name)});
    };
    // A picture too large or turned is fitted in place only where the
    // import can read it whole.
    auto addMendable = [&](TKind kind, const std::string& problem) {
        TFinding finding{kind, record, label + problem, std::string(name)};
        // Judged by the stored size, so it means something only for a decoded picture. Findings
        // made by `add` leave the flag false.
        finding.beyondImport = !FitsWholeJpegDecode(state.width, state.height);
        sink(std::move(finding));
    };
    // Every kind but Decoded gives one finding and returns. A decoded picture can give two: 800 ×
    // 300 with orientation 6 is both too large and turned.
    switch (state.kind) {
    case TPictureState::TKind::Missing: add(TKind::PictureMissing, " fehlt"); return;
    case TPictureState::TKind::CannotOpen:
        add(TKind::PictureUnreadable, " lässt sich nicht öffnen: " + GermanSystemError(state.error));
        return;
    case TPictureState::TKind::NotJpeg:
        add(TKind::PictureNotJpeg, " ist kein lesbares JPEG, sondern ein Bild im Format " + state.format);
        return;
    case TPictureState::TKind::Unreadable: add(TKind::PictureUnreadable, " ist kein lesbares JPEG"); return;
    case TPictureState::TKind::Decoded: break;
    }
    if (tooLarge)
        addMendable(TKind::PictureTooLarge, " ist " + std::to_string(state.width) + " × " + std::to_string(state.height) +
                                        " Pixel groß; das Quiz zeigt davon nur die Mitte, " +
                                        std::to_string(kQuizPictureWidth) + " × " +
                                        std::to_string(kQuizPictureHeight));
    if (state.orientation != 1)
        addMendable(TKind::PictureTurned, " ist laut Exif gedreht oder gespiegelt gespeichert (Ausrichtung " +
                                      std::to_string(state.orientation) +
                                      "); das Quiz zeigt es so, wie es gespeichert ist");
}

// An empty result means either that nothing is wrong or that the name yields no path to check; the
// latter is left to CheckRecords to report.
std::vector<TFinding> CheckPicture(int record, const TQuizAnimal& animal, const fs::path& folder)
{
    std::vector<TFinding> findings;
    if (const auto path = PicturePathToCheck(animal))
        DescribePicture(record, animal, InspectPicture(folder / *path),
                        [&findings](TFinding&& f) { findings.push_back(std::move(f)); });
    return findings;
}

std::vector<TFinding> CheckPictures(const TQuizAnimals& records, const fs::path& folder)
{
    std::vector<TFinding> findings;
    CheckPictures(records, folder, [&findings](TFinding&& f) { findings.push_back(std::move(f)); });
    return findings;
}

void CheckPictures(const TQuizAnimals& records, const fs::path& folder, const TFindingSink& sink)
{
    for (std::size_t i = 0; i < records.size(); ++i) {
        // Only one animal's findings are held at a time before they go to the sink. Nothing is
        // remembered between animals, so a file that two of them share is decoded twice.
        for (TFinding& finding : CheckPicture(static_cast<int>(i), records[i], folder))
            sink(std::move(finding));
    }
    FindUnusedPictures(records, ListPictureFiles(folder), sink);
}

std::vector<std::string> ListPictureFiles(const fs::path& folder, bool* nested)
{
    std::vector<std::string> files;
    bool inner = false;
    // ListFiles closes the descriptor. If pics/ cannot be opened, the list stays empty and
    // `nested` false, so a missing folder yields no unused pictures.
    if (const int pictures = OpenPictures(folder); pictures >= 0)
        ListFiles(pictures, "pics/", files, inner);
    if (nested)
        *nested = inner;
    return files;
}

TListedAs ListedInPictures(const fs::path& folder, const std::string& name)
{
    const int pictures = OpenPictures(folder);
    if (pictures < 0)
        return TListedAs::Nothing;
    // No readdir entry is at hand, and DT_UNKNOWN makes ListedAs ask the file system for the type.
    const TListedAs listed = ListedAs(pictures, name.c_str(), DT_UNKNOWN);
    ::close(pictures);
    return listed;
}

std::optional<std::string> UsedPictureFile(const TQuizAnimal& animal)
{
    const auto path = PicturePathToCheck(animal);
    if (!path)
        return std::nullopt;
    // A name needs normalising only when it holds "." components or
    // doubled separators.
    const std::string_view inside = std::string_view(*path).substr(2);  // without "./"
    const bool plain = inside.find("/./") == std::string_view::npos && inside.find("//") == std::string_view::npos;
    // The result is compared as a string with the paths from ListPictureFiles, so it must be
    // spelled the same way: "pics/a//b.jpg" becomes "pics/a/b.jpg".
    return plain ? std::string(inside) : fs::path(inside).lexically_normal().generic_string();
}

TFinding UnusedPictureFinding(const fs::path& file)
{
    // Belongs to no record, hence -1 and an empty name. The "./" in front makes the path read like
    // an animal's picture path.
    return {TKind::UnusedPicture, -1, "Bild " + QuotedText("./" + file.generic_string()) + " gehört zu keinem Huftier", {}};
}

void FindUnusedPictures(const TQuizAnimals& records, const std::vector<std::string>& files, const TFindingSink& sink)
{
    std::unordered_set<std::string> used;
    used.reserve(records.size());
    for (const TQuizAnimal& animal : records) {
        if (auto file = UsedPictureFile(animal))
            used.insert(std::move(*file));
    }

    std::vector<fs::path> unused;
    for (const std::string& file : files) {
        // Compared byte for byte: "pics/elch.jpg" is unused when the animal's file is
        // "pics/Elch.jpg".
        if (!used.count(file))
            unused.emplace_back(file);
    }
    // readdir promises no order, so sorting keeps reports stable. Paths compare part by part,
    // which puts pics/a/x.jpg before pics/a-b.jpg, although "-" sorts before "/" in plain strings.
    std::sort(unused.begin(), unused.end());
    for (const fs::path& path : unused)
        sink(UnusedPictureFinding(path));
}
