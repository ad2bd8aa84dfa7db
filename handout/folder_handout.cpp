// SPDX-License-Identifier: GPL-3.0-or-later
#include "folder_handout.h"

#include "catalogue/catalogue_file.h"
#include "catalogue/io_error.h"
#include "catalogue/picture_path.h"
#include "catalogue/quiz_file.h"
#include "files/german_system_error.h"
#include "files/regular_file.h"
#include "handout/page_text.h"

#include <cerrno>
#include <set>

#include <sys/stat.h>

namespace {

// "./pics/Elch.jpg" as a quiz file names it.
std::string EntryOf(const std::string& picturePath)
{
    return picturePath.starts_with("./") ? picturePath.substr(2) : picturePath;
}

// Opens the file anew on each call, so a picture that changed after HandoutFromFolder measured it
// is noticed here.
std::string ReadPicture(const std::string& folder, const THandoutPicture& picture)
{
    const std::string path = folder + "/" + picture.entry;
    TFileHandle file(OpenRegularFile(path.c_str()));
    std::string bytes;
    int error = file ? ReadWholeFile(file.get(), kMaxQuizPictureBytes, bytes) : errno;
    // A file read without error but with another size than was measured counts as changed:
    // TWebPage::Size has already reckoned with picture.bytes. A change that keeps the size is not
    // noticed.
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
    THandout handout;
    handout.title = std::move(title);
    std::set<std::string> names;
    for (const TQuizAnimal& animal : CatalogueFromBytes(catalogue).records) {
        const std::string_view stored = animal.Name.Text();
        std::string name = PageName(stored);
        // A name enters the set only once a picture was found for it. After a record without one,
        // a later record of the same name is looked up again, and each failing record is listed.
        if (names.contains(name))
            continue;
        const std::string path = PicturePath(stored);
        struct stat status;
        // The path is judged before stat, so that nothing outside pics/ is touched; stat follows
        // links, so a link to a regular file counts as one.
        if (!StaysInPicturesFolder(path) || stat((folder + "/" + path).c_str(), &status) != 0 ||
            !S_ISREG(status.st_mode)) {
            handout.withoutPicture.emplace_back(stored);
            continue;
        }
        if (static_cast<std::uint64_t>(status.st_size) > kMaxQuizPictureBytes)
            throw EInOutError("„" + folder + "/" + EntryOf(path) + "“ ist größer als " +
                                  std::to_string(kMaxQuizPictureBytes >> 20) + " MB.",
                              EFBIG);
        names.insert(name);
        handout.pictures.push_back({std::move(name), EntryOf(path), static_cast<std::uint64_t>(status.st_size)});
    }
    handout.catalogue = std::move(catalogue);
    // The folder is captured by value, because the function outlives this call inside the handout.
    handout.readPicture = [folder](const THandoutPicture& picture) { return ReadPicture(folder, picture); };
    return handout;
}
