#pragma once

#include <cstdio>

// Opens an existing regular file for reading, or returns nullptr with errno
// set: EISDIR for a folder, EACCES for a pipe or a device, which could block
// or never end.
std::FILE* OpenRegularFile(const char* path);
