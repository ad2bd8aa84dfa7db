// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/quiz_animal.h"

#include <string>
#include <vector>

// What a player of a level sees: the answer list exactly as the quiz fills
// it, and how many questions one and two players get.
struct TAnswerPreview {
    std::vector<std::string> answers;  // "-Keine Antwort-" first
    int questionsForOne = 0;
    int questionsForTwo = 0;
};

// `records` as stored; the quiz's short-name rule is applied here.
TAnswerPreview PreviewLevel(const TQuizAnimals& records, char level, bool shortNames);
// The questions each of two players gets when one player gets `forOne`.
int QuestionsForTwo(int forOne);
