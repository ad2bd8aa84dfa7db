// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/quiz_animal.h"
#include "name_rules.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The pieces of the record checks that CheckRecords and TRecordFindings
// both use, so that the two give the same findings word for word.

// What one record alone shows, in the order the findings list it: length
// bytes over their field, then the names, then the level field. Messages
// without the record in front. Appends to `problems`.
void FindRecordProblems(const TQuizAnimal& animal, std::vector<TNameProblem>& problems);

// A finding of one record, with the record in front of `message`.
TFinding RecordFinding(int record, const TQuizAnimal& animal, TFinding::TKind kind, std::string_view message);

// The levels an animal counts for: bit n for level n (1 to 4).
std::uint8_t LevelsCounted(const TQuizAnimal& animal);
TFinding LevelWithoutAnimals(int level);

// As file systems that ignore case compare names. Not UTF-8: left as it is.
std::string FoldedCase(std::string_view name);

// Of a record whose picture name an earlier record `first` has as well.
std::string DuplicateNameMessage(int first);
// Of a record whose picture name `picture` differs from that of the earlier
// record `other`, `otherPicture`, only in case.
std::string CaseOnlyMessage(int other, std::string_view otherPicture, std::string_view picture);
