// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

struct TFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using TFileHandle = std::unique_ptr<std::FILE, TFileCloser>;

// Opens an existing regular file for reading, or returns null with errno
// set: EISDIR for a folder, EACCES for a pipe or a device, which could block
// or never end.
TFileHandle OpenRegularFile(const char* path);

// Appends the rest of `file` to `bytes`. Returns 0, or the system's error
// number: EFBIG once the file holds more than `maxBytes`, which is told from
// its size where it can be, so that a huge file is not read first.
int ReadWholeFile(std::FILE* file, std::size_t maxBytes, std::string& bytes);

// Called with each path before OpenRegularFile opens it, when set: a
// program whose files are still being written on another thread waits
// there for them.
void SetOpenGate(void (*gate)(const char* path));
