// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Writes `bytes` to a temporary file next to `path` and renames it into
// place, so that an existing file is replaced whole or not at all. Returns
// an error text, or empty on success.
std::string WriteFileAtomically(const std::string& path, const std::string& bytes);
