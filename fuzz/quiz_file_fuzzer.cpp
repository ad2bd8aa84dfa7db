// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a quiz file: unpacking must neither crash nor write outside
// its folder nor anything but the catalogue and its pictures.
#include "catalogue/io_error.h"
#include "catalogue/picture_path.h"
#include "catalogue/quiz_file.h"
#include "files/private_folder.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    namespace fs = std::filesystem;
    static const TPrivateFolder work("wildrix-quiz-fuzz");
    const std::string archive = work.Path() + "/quiz.wildrix";
    const std::string folder = work.Path() + "/unpacked";
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directory(folder);
    if (std::FILE* file = std::fopen(archive.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    try {
        UnpackQuizFile(archive, folder);
    } catch (const EInOutError&) {
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(work.Path())) {
        const std::string name = entry.path().filename().string();
        if (name != "quiz.wildrix" && name != "unpacked")
            __builtin_trap();
    }
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        const bool picture = name.starts_with("pics/") && IsPictureFileName(name.substr(5));
        if (entry.is_symlink() || (name != "huftiere.dat" && name != "pics" && !picture))
            __builtin_trap();
    }
    return 0;
}
