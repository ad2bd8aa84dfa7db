#pragma once

#include <cstdio>
#include <memory>

struct TFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using TFileHandle = std::unique_ptr<std::FILE, TFileCloser>;

// Opens an existing regular file for reading, or returns null with errno
// set: EISDIR for a folder, EACCES for a pipe or a device, which could block
// or never end.
TFileHandle OpenRegularFile(const char* path);
