// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue_source.h"
#include "files/german_system_error.h"

#include "catalogue/io_error.h"
#include "catalogue/load_animals.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Turns the catalogue argument into either a new current folder or an open quiz file.
// EnterCatalogue sorts the argument by stat: a folder or a catalogue file ends in chdir, another
// regular file in a TQuizFile handed to SetRelativeFiles. The checks here refuse through Refuse,
// which throws, so the code behind each one can rely on it having passed.
[[noreturn]] void Refuse(const std::string& path, const std::string& reason)
{
    throw EInOutError("„" + path + "“ lässt sich nicht öffnen: " + reason + ".");
}

void Enter(const std::string& folder, const std::string& shown)
{
    if (chdir(folder.c_str()) != 0)
        Refuse(shown, GermanSystemError(errno));
}

}  // namespace

void EnterCatalogue(const std::string& argument, std::unique_ptr<TQuizFile>& quizFile)
{
    struct stat status;
    if (stat(argument.c_str(), &status) != 0)
        Refuse(argument, errno == ENOENT ? "es gibt sie nicht" : GermanSystemError(errno));
    if (S_ISDIR(status.st_mode)) {
        const std::string catalogue = argument + "/" + kCatalogueFileName;
        if (access(catalogue.c_str(), F_OK) != 0)
            Refuse(argument, std::string("der Ordner enthält keinen Katalog „") + kCatalogueFileName + "“");
        Enter(argument, argument);
        return;
    }
    if (!S_ISREG(status.st_mode))
        Refuse(argument, "sie ist weder ein Ordner noch eine gewöhnliche Datei");
    const std::filesystem::path path(argument);
    if (path.filename() == kCatalogueFileName) {
        // A bare "huftiere.dat" has no parent path, and chdir fails on an empty string, hence the
        // ".".
        Enter(path.has_parent_path() ? path.parent_path().string() : ".", argument);
        return;
    }
    quizFile = std::make_unique<TQuizFile>(argument);
    SetRelativeFiles(quizFile.get());
}
