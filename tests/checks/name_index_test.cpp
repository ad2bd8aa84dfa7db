// SPDX-License-Identifier: GPL-3.0-or-later
#include "checks/name_index.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

namespace {

// Names added and removed at random, many of them landing in one run of
// slots: after each step every name is found under its number, and every
// name removed is not.
TEST(NameIndex, FindsEachNameUnderItsNumberThroughAddsAndRemoves)
{
    TNameIndex index;
    std::map<std::string, int> held;
    std::mt19937 random(7);
    for (int step = 0; step < 6000; ++step) {
        const std::string name = "Huftier " + std::to_string(random() % 700);
        if (const auto found = held.find(name); found != held.end()) {
            ASSERT_EQ(index.Find(name), found->second) << name;
            if (random() % 3 != 0) {
                index.Remove(found->second);
                held.erase(found);
            }
        } else {
            ASSERT_EQ(index.Find(name), -1) << name;
            const int id = index.Add(name);
            for (const auto& [other, otherId] : held)
                ASSERT_NE(otherId, id) << "two names with one number";
            held.emplace(name, id);
        }
        if (step % 500 == 0) {
            for (const auto& [other, id] : held) {
                ASSERT_EQ(index.Find(other), id) << other;
                ASSERT_EQ(index.Name(id), other);
            }
        }
    }
    for (const auto& [name, id] : held)
        EXPECT_EQ(index.Find(name), id) << name;
    // Numbers given up are given again: the ids stay few.
    EXPECT_LE(index.Ids(), 700u);
}

TEST(NameIndex, ReservedRoomTakesEveryName)
{
    TNameIndex index;
    index.Reserve(5000);
    for (int i = 0; i < 5000; ++i)
        ASSERT_EQ(index.Add("Tier " + std::to_string(i)), i);
    for (int i = 0; i < 5000; ++i)
        ASSERT_EQ(index.Find("Tier " + std::to_string(i)), i);
    EXPECT_EQ(index.Find("Tier 5000"), -1);
    EXPECT_EQ(index.Find(""), -1);
}

}  // namespace
