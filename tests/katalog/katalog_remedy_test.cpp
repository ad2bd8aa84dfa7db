// SPDX-License-Identifier: GPL-3.0-or-later
#include "katalog/katalog_remedy.h"

#include <gtest/gtest.h>

namespace {

// Checks the repair command that KatalogRemedy offers for a finding. Each table row is turned into
// one finding, and its command is compared as a whole text, where an empty text stands for no
// command.
TEST(KatalogRemedy, NamesTheCommandAsAShellTakesIt)
{
    using TKind = TFinding::TKind;
    // A path with neither spaces nor special characters stands bare. A space or an apostrophe
    // calls for double quotes, and "$HOME" for single ones, since a shell would expand it within
    // double quotes.
    const struct {
        TKind kind;
        std::string name;
        std::string command;  // empty for none
    } cases[] = {
        {TKind::PictureTooLarge, "Elch", "wildrix-katalog bild pics/Elch.jpg \"Elch\""},
        {TKind::PictureTurned, "Afrikanischer Elefant",
         "wildrix-katalog bild \"pics/Afrikanischer Elefant.jpg\" \"Afrikanischer Elefant\""},
        {TKind::PictureTooLarge, "Rind $HOME", "wildrix-katalog bild 'pics/Rind $HOME.jpg' 'Rind $HOME'"},
        {TKind::PictureTurned, "Elch's", "wildrix-katalog bild \"pics/Elch's.jpg\" \"Elch's\""},
        {TKind::PictureMissing, "Gämse", "wildrix-katalog bild QUELLE \"Gämse\""},
        {TKind::PictureNotJpeg, "Elch", "wildrix-katalog bild pics/Elch.jpg \"Elch\""},
        {TKind::PictureUnreadable, "Elch", "wildrix-katalog bild QUELLE \"Elch\""},
        {TKind::PictureTooLarge, "Elch\xFF", ""},  // cannot be typed
        {TKind::DuplicateName, "Elch", ""},
    };
    for (const auto& c : cases) {
        const TFinding finding{c.kind, 0, "Befund", c.name};
        EXPECT_EQ(KatalogRemedy(finding).value_or(""), c.command) << c.name;
    }
}

}  // namespace
