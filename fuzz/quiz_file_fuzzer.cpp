// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a quiz file: opening it and reading every file it holds,
// whole and as a stream, must neither crash nor take unbounded memory.
#include "catalogue/io_error.h"
#include "catalogue/quiz_file.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string archive = [] {
        char name[] = "/tmp/wildrix-quiz-fuzz-XXXXXX";
        const int fd = mkstemp(name);
        if (fd >= 0)
            close(fd);
        return std::string(name);
    }();
    if (std::FILE* file = std::fopen(archive.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    try {
        const TQuizFile quiz(archive);
        for (const std::string& file : quiz.Files()) {
            try {
                quiz.Read(file);
            } catch (const EInOutError&) {
            }
            if (const TFileHandle stream = quiz.Open(file.c_str())) {
                char buffer[4096];
                while (std::fread(buffer, 1, sizeof buffer, stream.get()) > 0) {
                }
            }
        }
    } catch (const EInOutError&) {
    }
    return 0;
}
