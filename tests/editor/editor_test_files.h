// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// The whole file, or empty when there is none.
inline std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline QString Q(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }
