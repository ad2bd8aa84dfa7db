// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue_handout.h"

#include "catalogue/catalogue_file.h"
#include "catalogue/io_error.h"
#include "catalogue/picture_path.h"
#include "catalogue/quiz_file.h"
#include "files/german_system_error.h"
#include "files/regular_file.h"
#include "handout/page_text.h"

#include <cerrno>
#include <optional>
#include <set>

#include <sys/stat.h>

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

std::string ReadPicture(const std::string& folder, const THandoutPicture& picture)
{
    const std::string path = folder + "/" + picture.entry;
    TFileHandle file(OpenRegularFile(path.c_str()));
    std::string bytes;
    int error = file ? ReadWholeFile(file.get(), kMaxQuizPictureBytes, bytes) : errno;
    if (error == 0 && bytes.size() != picture.bytes)
        error = EAGAIN;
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
    handout.readPicture = [folder](const THandoutPicture& picture) { return ReadPicture(folder, picture); };
    return handout;
}

THandout HandoutFromQuizFile(std::shared_ptr<const TQuizFile> quiz, std::string title)
{
    THandout handout = HandoutFrom(
        quiz->CatalogueBytes(), std::move(title), [&quiz](const std::string& path) { return quiz->Size(path); },
        [&quiz](const std::string& entry) { return quiz->Path() + ": " + entry; });
    // The archive holds each picture to its declared size and check sum.
    handout.readPicture = [quiz](const THandoutPicture& picture) { return quiz->Read(picture.entry); };
    return handout;
}
