// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

// Replaces the file at `path` with `bytes` whole or not at all (see
// files/atomic_file.h). Returns the tool's error text, or empty on success.
std::string ReplaceFile(const std::string& path, const std::string& bytes);

// The same for what `write` writes to the new file's descriptor (0 or the
// system's error number).
std::string ReplaceFileWith(const std::string& path, const std::function<int(int fd)>& write);
