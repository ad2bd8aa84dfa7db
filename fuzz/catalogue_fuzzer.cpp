// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a catalogue: loading, level lists, answer lists and picture
// paths must neither crash nor take text from outside a field.
#include "catalogue/animal_naming.h"
#include "catalogue/answer_list.h"
#include "catalogue/level_list.h"
#include "catalogue/load_animals.h"
#include "catalogue/picture_path.h"

#include <cstdint>
#include <cstdio>

// Loads the input as catalogue records and passes them through the short-name rule, picture paths,
// level lists and answer lists. ApplyShortNameRule changes the loaded records in place, so the
// lists are built from the changed names. A broken expectation ends in __builtin_trap, which
// libFuzzer reports as a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TQuizAnimals animals;
    // fmemopen may refuse a size of zero, so empty input skips it and must leave no animals.
    if (size > 0) {
        std::FILE* file = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
        if (!file)
            return 0;
        ReadCatalogueStream(file, animals);
        std::fclose(file);
    }
    // The division drops an incomplete last record: two and a half records must load as two.
    if (animals.size() != size / kQuizAnimalRecordSize)
        __builtin_trap();
    for (TQuizAnimal& animal : animals) {
        ApplyShortNameRule(animal);
        // A stored length may exceed its field; Text() has to cut it to the capacity.
        if (animal.Name.Text().size() > kNameCapacity || animal.ShortName.Text().size() > kNameCapacity ||
            animal.Levels.Text().size() > kLevelsCapacity)
            __builtin_trap();
        const std::string path = PicturePath(animal.Name.Text());
        // "./pics/" is 7 characters and ".jpg" 4, so even an empty name gives 11.
        if (path.rfind("./pics/", 0) != 0 || path.size() < 11)
            __builtin_trap();
        (void)StaysInPicturesFolder(path);
    }
    for (char level = '1'; level <= '4'; ++level) {
        TQuizAnimals levelAnimals;
        TQuizAnimalsDone done;
        BuildLevelList(animals, level, levelAnimals, done);
        if (done.size() != levelAnimals.size() || levelAnimals.size() > animals.size())
            __builtin_trap();
        for (const bool shortNames : {false, true}) {
            std::vector<std::string_view> names;
            for (const TQuizAnimal& animal : levelAnimals)
                names.push_back(NameOf(animal, shortNames));
            const std::vector<std::string> entries = AnswerListEntries(names, shortNames);
            // An upper bound only: three names give at most four entries, with kNoAnswer first.
            if (entries.empty() || entries.front() != kNoAnswer || entries.size() > names.size() + 1)
                __builtin_trap();
        }
    }
    return 0;
}
