// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/quiz_animal.h"

#include <string>
#include <string_view>
#include <vector>

// The catalogue as UTF-8 text: one animal a line, its full name, short name
// as stored ("-" for none) and levels, separated by tabs.

struct TTextProblem {
    int line;  // 1-based; for records: the record number
    std::string message;
};

struct TParsedCatalogue {
    TQuizAnimals animals;
    std::vector<TTextProblem> problems;  // empty when the text is sound
    std::vector<TTextProblem> warnings;  // what the quiz takes, though likely a slip
};

// Empty lines are skipped; a CR before the line end and a byte order mark
// at the start are ignored.
TParsedCatalogue ParseCatalogueText(std::string_view text);

// The text of the records. A record with a field that the text cannot carry
// (a control character, bytes that are not UTF-8) is left out and reported,
// its name escaped, so that no raw bytes reach a terminal.
std::string FormatCatalogueText(const TQuizAnimals& animals, std::vector<TTextProblem>& problems);
