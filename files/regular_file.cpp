// SPDX-License-Identifier: GPL-3.0-or-later
#include "regular_file.h"

#include <atomic>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::atomic<const TRelativeFiles*> gRelativeFiles{nullptr};

}  // namespace

void SetRelativeFiles(const TRelativeFiles* files) { gRelativeFiles = files; }

TFileHandle OpenRegularFile(const char* path)
{
    if (const TRelativeFiles* files = gRelativeFiles.load(); files && path[0] != '/')
        return files->Open(path);
    const int fd = OpenRegularDescriptor(path);
    if (fd < 0)
        return nullptr;
    if (std::FILE* file = fdopen(fd, "rb"))
        return TFileHandle(file);
    const int error = errno;
    close(fd);
    errno = error;
    return nullptr;
}

int OpenRegularDescriptor(const char* path)
{
    // Non-blocking, so that opening a pipe without a writer returns at once.
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat status;
    int error = 0;
    if (fstat(fd, &status) != 0)
        error = errno;
    else if (S_ISDIR(status.st_mode))
        error = EISDIR;
    else if (!S_ISREG(status.st_mode))
        error = EACCES;
    else if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        error = errno;
    if (error == 0)
        return fd;
    close(fd);
    errno = error;
    return -1;
}

int ReadWholeFile(std::FILE* file, std::size_t maxBytes, std::string& bytes)
{
    // A stream of an archive's entry has no descriptor; its size is bounded
    // by the archive.
    struct stat status;
    if (fileno(file) >= 0 && fstat(fileno(file), &status) != 0)
        return errno;
    if (fileno(file) >= 0 && static_cast<unsigned long long>(status.st_size) > maxBytes)
        return EFBIG;
    // Read to the end rather than trust the size: the file may change.
    char buffer[65536];
    const std::size_t start = bytes.size();
    for (;;) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, file);
        bytes.append(buffer, got);
        if (bytes.size() - start > maxBytes)
            return EFBIG;
        if (got < sizeof buffer)
            return std::ferror(file) ? (errno != 0 ? errno : EIO) : 0;
    }
}
