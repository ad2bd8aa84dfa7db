#pragma once

#include "catalogue/quiz_animal.h"

#include <filesystem>
#include <string>
#include <vector>

// Everything about a catalogue that the quiz would trip over: length bytes
// over their field, animals in no level, levels without animals, duplicate
// full names, names whose picture path leaves pics/, and pictures that are
// missing or not readable. `folder` is where the quiz would run.
std::vector<std::string> CheckCatalogue(const TQuizAnimals& records,
                                        const std::filesystem::path& folder, bool checkPictures);
