// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

// An entry's name as the ZIP format says to read it: UTF-8 where the entry
// is flagged so, and nothing when it is not valid UTF-8 then; else UTF-8
// where it is valid (as most archivers write today without the flag), and
// otherwise the DOS code page CP437 (Windows' own compressed folders, older
// archivers), turned into UTF-8.
std::optional<std::string> ZipNameAsUtf8(std::string_view raw, bool flaggedUtf8);
