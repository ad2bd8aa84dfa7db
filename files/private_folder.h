// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

// A fresh folder in the session's runtime folder ($XDG_RUNTIME_DIR) or
// else the temporary folder ($TMPDIR or /tmp) that only this user may enter, named `prefix`-PID-XXXXXX and removed with all it holds when the
// object ends. Folders of the same prefix that a process which no longer
// runs has left behind (after a crash) are removed first. Raises
// std::runtime_error with the system's reason when none can be made.
class TPrivateFolder {
public:
    explicit TPrivateFolder(const std::string& prefix);
    ~TPrivateFolder();
    TPrivateFolder(const TPrivateFolder&) = delete;
    TPrivateFolder& operator=(const TPrivateFolder&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// The bytes that this user may still write in the file system of `path`;
// the largest value when the system does not tell.
std::uint64_t FreeBytes(const std::string& path);

// Removes the folders that ended processes left, as TPrivateFolder does
// before it makes its own; in `parent`, or the temporary folder when empty.
void RemoveStalePrivateFolders(const std::string& prefix, const std::string& parent = {});
