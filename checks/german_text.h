// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pictures/picture_error.h"

#include <cstddef>
#include <string>
#include <string_view>

// What the tools say in German where the system or Qt would speak English.

// "Datei nicht gefunden", "Zugriff verweigert", ...
std::string GermanSystemError(int errnoValue);

// The same for a folder that a file is written into: a folder the user may
// not write is read-only to them.
std::string GermanFolderError(int errnoValue);

std::string GermanPictureError(const TPictureError& error);

// "1 Huftier", "2 Huftiere"
std::string AnimalCount(std::size_t n);
// "1 Befund", "2 Befunde"
std::string FindingCount(std::size_t n);

// Valid UTF-8 as it is; every other byte, every control character, every
// invisible or direction-turning character (a byte order mark, a zero-width
// space, a right-to-left override) and the backslash itself as \xNN, so that
// nothing reaches a terminal raw and nothing hides in a message.
std::string EscapedText(std::string_view bytes);

// EscapedText in double quotes, with a double quote inside as \x22.
std::string QuotedText(std::string_view bytes);

// "Tier 3 ("Elch")": a record by its 1-based number and its escaped name.
std::string RecordLabel(int record, std::string_view name);
