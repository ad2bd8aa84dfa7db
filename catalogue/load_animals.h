// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz_animal.h"

#include <cstdio>
#include <string>

inline constexpr const char* kCatalogueFileName = "huftiere.dat";

// Empties `Animals`, then appends every whole record of the catalogue
// "huftiere.dat" in the current directory. Raises EInOutError; the records
// read before a failed read stay in `Animals`.
void LoadAnimals(TQuizAnimals& Animals);

// The same for a catalogue at `path`, and from an open stream read to its
// end. After a failed read the element of the failed record is kept as read.
void LoadAnimalsFrom(const std::string& path, TQuizAnimals& Animals);
void LoadAnimalsFromStream(std::FILE* file, TQuizAnimals& Animals);

// The records of the catalogue at `path` exactly as stored, without the
// short-name rule.
void ReadCatalogueRecords(const std::string& path, TQuizAnimals& Animals);

// The same from an open stream, read to its end.
void ReadCatalogueStream(std::FILE* file, TQuizAnimals& Animals);

// A record whose short name starts with "-" has none of its own and is
// shown under its full name.
void ApplyShortNameRule(TQuizAnimal& animal);
