// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz_animal.h"

#include <cstddef>
#include <string>
#include <string_view>

// A catalogue file exactly as stored: its whole records, without the
// short-name rule, and the bytes after the last whole record, which the quiz
// ignores. Writing it back gives the same bytes.
struct TCatalogueFile {
    TQuizAnimals records;
    std::string trailing;  // fewer than kQuizAnimalRecordSize bytes

    std::string Bytes() const;
};

// Files of tools that edit catalogues are read whole; a million animals
// is far beyond any quiz, and a larger file is refused with EFBIG.
inline constexpr std::size_t kMaxCatalogueFileBytes = 64u * 1024 * 1024;

// The records and trailing bytes of a catalogue file's contents.
TCatalogueFile CatalogueFromBytes(std::string_view bytes);

// Raises EInOutError with the system's error number.
TCatalogueFile ReadCatalogueFile(const std::string& path);
