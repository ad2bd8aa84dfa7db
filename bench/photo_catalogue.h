// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/fixtures/catalogue_writer.h"

#include <string>
#include <vector>

// Smooth shading and a few soft shapes, as in a photo of an animal, as a
// 400 × 400 JPEG; a JPEG of noise would measure only libjpeg's entropy
// decoder.
std::string PhotoLikeJpeg();

// "Huftier 0" to "Huftier N-1", each in every level.
std::vector<TAnimalEntry> NumberedAnimals(int count);

// Writes huftiere.dat of `animals` and, unless `withPictures` is false,
// pics/<name>.jpg of each (the same photo) into `folder`.
void WriteCatalogueFolder(const std::string& folder, const std::vector<TAnimalEntry>& animals, bool withPictures = true);
