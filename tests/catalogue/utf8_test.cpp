// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CutUtf8, KeepsWholeCharactersOnly)
{
    const struct {
        std::string text;
        std::size_t maxBytes;
        std::string cut;
    } cases[] = {
        {"Elch", 10, "Elch"},
        {"Elch", 4, "Elch"},
        {"Elch", 2, "El"},
        {"Gämse", 2, "G"},              // "ä" is two bytes: it goes whole
        {"Gämse", 3, "Gä"},
        {"a\xE2\x82\xAC" "b", 3, "a"},  // a three-byte euro sign
        {"a\xF0\x9F\x90\x84", 4, "a"},  // a four-byte cow
        {"ä", 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CutUtf8(c.text, c.maxBytes), c.cut) << c.text << " " << c.maxBytes;
}

}  // namespace
