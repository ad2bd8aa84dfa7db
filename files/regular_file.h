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

// The same as a descriptor, for reading at offsets; -1 with errno set.
int OpenRegularDescriptor(const char* path);

// Where OpenRegularFile looks up relative paths in place of the current
// folder, when set: a quiz played from a quiz file reads its catalogue and
// pictures from the archive. Open returns null with errno set.
class TRelativeFiles {
public:
    virtual TFileHandle Open(const char* path) const = 0;

protected:
    ~TRelativeFiles() = default;
};
void SetRelativeFiles(const TRelativeFiles* files);
