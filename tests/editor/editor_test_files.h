// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/fixtures/temp_folder.h"

#include <QString>

#include <filesystem>
#include <string>

// The path's bytes are read as UTF-8, which keeps umlauts intact.
inline QString Q(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }
