// SPDX-License-Identifier: GPL-3.0-or-later
#include "atomic_file.h"

#include "checks/german_text.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Returns at the first failure with a German text and an empty string once the rename is done. Up
// to that rename path itself is untouched, so a full disk costs just the temporary file, which the
// later error branches unlink.
std::string WriteFileAtomically(const std::string& path, const std::string& bytes)
{
    const std::filesystem::path target(path);
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    std::string hidden(1, '.');
    // mkstemp overwrites the six X in place, so the string must be mutable: a/huftiere.dat gives
    // a/.huftiere.dat.XXXXXX.
    hidden.append(target.filename().string()).append(".XXXXXX");
    std::string temporary = (folder / hidden).string();
    const int fd = mkstemp(temporary.data());
    if (fd < 0)
        return "In den Ordner " + QuotedText(folder.string()) + " lässt sich nicht schreiben: " +
               GermanFolderError(errno);

    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // The reason is taken before close and unlink, which may change errno. A write of 0
            // bytes sets no errno, so ENOSPC stands in.
            const std::string reason = GermanSystemError(n < 0 ? errno : ENOSPC);
            close(fd);
            unlink(temporary.c_str());
            return QuotedText(path) + " lässt sich nicht schreiben: " + reason;
        }
        written += static_cast<std::size_t>(n);
    }
    // mkstemp creates the file with mode 0600, which the rename would carry over to path.
    fchmod(fd, 0644);
    const bool synced = fsync(fd) == 0;
    const bool closed = close(fd) == 0;
    if (!synced || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        const std::string reason = GermanSystemError(errno);
        unlink(temporary.c_str());
        return QuotedText(path) + " lässt sich nicht ersetzen: " + reason;
    }
    return {};
}
