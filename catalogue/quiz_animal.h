// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "short_string.h"

#include <cstddef>
#include <type_traits>
#include <vector>

constexpr std::size_t kNameCapacity = 30;
constexpr std::size_t kLevelsCapacity = 4;

// One catalogue record, laid out in memory exactly as in "huftiere.dat".
struct TQuizAnimal {
    TShortString<kNameCapacity> Name;
    TShortString<kNameCapacity> ShortName;  // starting with "-": no short name
    TShortString<kLevelsCapacity> Levels;   // level digits "1" to "4"
};

constexpr std::size_t kQuizAnimalRecordSize = 67;
static_assert(sizeof(TQuizAnimal) == kQuizAnimalRecordSize);
static_assert(offsetof(TQuizAnimal, ShortName) == 31);
static_assert(offsetof(TQuizAnimal, Levels) == 62);
static_assert(std::is_trivially_copyable_v<TQuizAnimal>);

using TQuizAnimals = std::vector<TQuizAnimal>;
using TQuizAnimalsDone = std::vector<bool>;  // asked-flags, parallel to a level list
