// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Replaces the file at `path` with `bytes` whole or not at all (see
// files/atomic_file.h). Returns the tool's error text, or empty on success.
std::string ReplaceFile(const std::string& path, const std::string& bytes);
