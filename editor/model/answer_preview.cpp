// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/model/answer_preview.h"

#include "catalogue/animal_naming.h"
#include "catalogue/answer_list.h"
#include "catalogue/level_list.h"
#include "catalogue/load_animals.h"

// Works on a copy, so the caller's records stay as stored. The short-name rule runs before the
// level list is built, and both answers and question counts come from that list.
TAnswerPreview PreviewLevel(const TQuizAnimals& records, char level, bool shortNames)
{
    TQuizAnimals loaded = records;
    for (TQuizAnimal& animal : loaded)
        ApplyShortNameRule(animal);
    TQuizAnimals levelAnimals;
    TQuizAnimalsDone done;
    BuildLevelList(loaded, level, levelAnimals, done);

    const bool shown = ShortNamesInForce(shortNames, level == '4');
    std::vector<std::string_view> names;
    names.reserve(levelAnimals.size());
    for (const TQuizAnimal& animal : levelAnimals)
        names.push_back(NameOf(animal, shown));

    TAnswerPreview preview;
    // Takes the setting itself, not `shown`, which also depends on the level being '4'.
    preview.answers = AnswerListEntries(std::move(names), shortNames);
    const int n = static_cast<int>(levelAnimals.size());
    preview.questionsForOne = n;
    preview.questionsForTwo = QuestionsForTwo(n);
    return preview;
}

// Rounds down to an even number: 7 gives 6, 0 stays 0; 1 is kept, as rounding would leave no
// question.
int QuestionsForTwo(int forOne)
{
    // Two players get as many questions each; a single animal goes to the
    // first player alone.
    return forOne == 1 ? 1 : forOne - forOne % 2;
}
