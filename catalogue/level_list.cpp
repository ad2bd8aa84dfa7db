// SPDX-License-Identifier: GPL-3.0-or-later
#include "level_list.h"

// Filters by level digit, so an animal with digits "13" joins the lists of 1 and 3; `animals` and
// `levelAnimals` must be different vectors, as the target is emptied first.
void BuildLevelList(const TQuizAnimals& animals, char level, TQuizAnimals& levelAnimals,
                    TQuizAnimalsDone& done)
{
    levelAnimals.clear();
    levelAnimals.reserve(animals.size());
    for (const TQuizAnimal& animal : animals) {
        if (animal.Levels.Text().find(level) != std::string_view::npos)
            levelAnimals.push_back(animal);
    }
    done.assign(levelAnimals.size(), false);
}
