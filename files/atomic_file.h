// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <cstddef>
#include <string_view>

// Where WriteFileAtomically failed, with the system's error number.
struct TAtomicWriteError {
    enum class TStep {
        None,
        CreateTemporary,  // next to the target: the folder refused it
        Write,            // the bytes, or bringing them to the disk
        Replace,          // the rename over the target
    };
    TStep step = TStep::None;
    int systemError = 0;

    explicit operator bool() const { return step != TStep::None; }
};

// Writes `bytes` to a temporary file next to `path` and renames it over
// `path`, so that a crash or a full disk leaves an existing file whole: it is
// replaced whole or not at all. The file gets `permissions` when given, set
// before the first byte is written; else those of the file it replaces, or
// the umask's for a new one.
TAtomicWriteError WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                      std::optional<std::filesystem::perms> permissions = {});

// The same for what `write` writes to the temporary file's descriptor, in
// pieces, for contents too large to hold in memory; it returns 0 or the
// system's error number.
TAtomicWriteError WriteFileAtomically(const std::filesystem::path& path, const std::function<int(int fd)>& write,
                                      std::optional<std::filesystem::perms> permissions = {});

// Writes all of `bytes` to `fd`: 0, or the system's error number.
int WriteAll(int fd, const char* bytes, std::size_t size);
