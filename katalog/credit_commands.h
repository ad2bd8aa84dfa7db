// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/quiz_animal.h"
#include "pictures/photo_credit.h"

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

// The credit options of "bild": what is given replaces the photo's own.
struct TCreditOptions {
    std::optional<std::string> author, source, licence;
    TPhotoCredit Over(TPhotoCredit credit) const;
};

// Takes --urheber, --quelle and --lizenz (each "--urheber NAME" or
// "--urheber=NAME") out of `args`. False, with a message on `err`, for one
// without its value.
bool TakeCreditOptions(std::vector<std::string>& args, TCreditOptions& options, std::ostream& err);

// The credit list of "nachweise": one animal a line, "Name — Urheber —
// Lizenz — Quelle", read from the pictures in pics/ beside the catalogue.
void PrintCredits(const TQuizAnimals& records, const std::filesystem::path& folder, std::ostream& out);

// The note of "pruefe" naming the pictures that carry no credit, when
// there are any; it is no finding.
void NoteUncreditedPictures(const TQuizAnimals& records, const std::filesystem::path& folder, std::ostream& out);
