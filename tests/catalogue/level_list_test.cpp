// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/level_list.h"
#include "tests/fixtures/catalogue_writer.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Checks how BuildLevelList picks the animals whose level text holds a given digit and sizes the
// list of done flags to match. Names reduces a result to its names, so that selection and order
// can be compared at once.
std::vector<std::string> Names(const TQuizAnimals& animals)
{
    std::vector<std::string> names;
    for (const TQuizAnimal& animal : animals)
        names.emplace_back(animal.Name.Text());
    return names;
}

TEST(LevelList, HoldsTheAnimalsWithTheLevelDigitInCatalogueOrder)
{
    const TQuizAnimals all = MakeAnimals(
        {{"A", "-", "123"}, {"B", "-", "34"}, {"C", "-", "2"}, {"D", "-", ""}, {"E", "-", "x3"}});
    // Leftovers in both outputs must be gone after the call: the stale animal is replaced and the
    // true flag reset.
    TQuizAnimals level = MakeAnimals({{"stale", "", "3"}});
    TQuizAnimalsDone done{true};
    BuildLevelList(all, '3', level, done);
    EXPECT_EQ(Names(level), (std::vector<std::string>{"A", "B", "E"}));
    EXPECT_EQ(done, (TQuizAnimalsDone{false, false, false}));

    BuildLevelList(all, '4', level, done);
    EXPECT_EQ(Names(level), (std::vector<std::string>{"B"}));
}

TEST(LevelList, IgnoresDigitsInThePadding)
{
    TQuizAnimal animal = MakeAnimal({"Elch", "-", "1"});
    // The level text is one byte long, so bytes[1] lies behind its end.
    animal.Levels.bytes[1] = '4';
    TQuizAnimals level;
    TQuizAnimalsDone done;
    BuildLevelList({animal}, '4', level, done);
    EXPECT_TRUE(level.empty());
    EXPECT_TRUE(done.empty());
}

TEST(LevelList, CopiesWholeRecords)
{
    const TQuizAnimals all = MakeAnimals({{"Dromedar", "Kamel", "2"}});
    TQuizAnimals level;
    TQuizAnimalsDone done;
    BuildLevelList(all, '2', level, done);
    ASSERT_EQ(level.size(), 1u);
    // memcmp takes in the padding too, which comparing the texts would miss.
    EXPECT_EQ(std::memcmp(&level[0], &all[0], sizeof(TQuizAnimal)), 0);
}

}  // namespace
