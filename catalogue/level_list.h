// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz_animal.h"

// Copies of the animals whose level digits contain `level`, in catalogue
// order, with an asked-flag (false) for each.
void BuildLevelList(const TQuizAnimals& animals, char level, TQuizAnimals& levelAnimals,
                    TQuizAnimalsDone& done);
