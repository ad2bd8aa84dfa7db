// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/load_animals.h"
#include "catalogue/quiz_animal.h"

#include <string>

class TImage;

// The catalogue routines of the quiz. They read the settings from the check
// marks of the menu and write the answer list of the window fWildrix.

// The name under which animal `Index` is shown and judged: its short name
// while short names are in force (never at level 4), else its full name.
std::string AnimalName(const TQuizAnimals& Animals, int Index);

// Builds the level list of `Level` with all asked-flags false and refills
// the answer list from it.
void SelectLevelAnimals(const TQuizAnimals& Animals, char Level, TQuizAnimals& LevelAnimals,
                        TQuizAnimalsDone& Done);

// Refills the answer list: "-Keine Antwort-" (selected), then the names,
// sorted while short names are checked.
void FillAnimalList(const TQuizAnimals& Animals);

// Shows the picture of an animal, found by its full name in "./pics/".
void LoadAnimalPicture(TImage& image, const TQuizAnimal& animal);
