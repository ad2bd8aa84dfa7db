// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/zip_names.h"

#include <gtest/gtest.h>

TEST(ZipNames, AreReadAsTheZipFormatSays)
{
    const struct {
        std::string raw;
        bool flagged;
        std::optional<std::string> name;
    } cases[] = {
        {"pics/Elch.jpg", false, "pics/Elch.jpg"},
        {"pics/Gämse.jpg", true, "pics/Gämse.jpg"},
        {"pics/Gämse.jpg", false, "pics/Gämse.jpg"},  // UTF-8 without the flag, as many write it
        {"pics/G\x84mse.jpg", false, "pics/Gämse.jpg"},
        {"Wasserb\x81""ffel \x94\xE1\xFF", false, "Wasserbüffel öß\u00A0"},
        {"\xC0\xA0", false, "└á"},          // an overlong form is no UTF-8
        {"\xED\xA0\x80", false, "φáÇ"},      // nor a surrogate
        {"\xF4\x90\x80\x80", false, "⌠ÉÇÇ"},  // nor beyond U+10FFFF
        {"pics/G\x84mse.jpg", true, std::nullopt},
        {"\xC3", true, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZipNameAsUtf8(c.raw, c.flagged), c.name) << c.raw;
}
