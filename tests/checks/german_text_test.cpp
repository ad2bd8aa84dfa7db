// SPDX-License-Identifier: GPL-3.0-or-later
#include "checks/german_text.h"
#include "checks/remedy.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

TEST(EscapedText, KeepsVisibleUtf8AndEscapesEverythingElse)
{
    const struct {
        std::string bytes;
        std::string shown;
    } cases[] = {
        {"Gämse", "Gämse"},
        {"Elch\xFF", "Elch\\xFF"},
        {"Elch\xC3", "Elch\\xC3"},                   // cut sequence
        {"\xC0\xA0", "\\xC0\\xA0"},                  // overlong space
        {"a\x1B[31mb", "a\\x1B[31mb"},               // terminal escape
        {"\xC2\x85", "\\xC2\\x85"},                  // C1 control
        {"\xEF\xBB\xBF" "Elch", "\\xEF\\xBB\\xBF" "Elch"},  // byte order mark
        {"El\xE2\x80\x8B" "ch", "El\\xE2\\x80\\x8B" "ch"},  // zero-width space
        {"\xE2\x80\xAE" "hclE", "\\xE2\\x80\\xAE" "hclE"},  // right-to-left override
        {"Elch\xC2\xA0", "Elch\xC2\xA0"},                 // a no-break space shows as a space
        {std::string("a\0b", 3), "a\\x00b"},
        {"a\\xFF", "a\\x5CxFF"},                     // a backslash cannot pose as an escape
    };
    for (const auto& c : cases)
        EXPECT_EQ(EscapedText(c.bytes), c.shown);
    EXPECT_EQ(RecordLabel(2, "Elch\xFF"), "Tier 3 (\"Elch\\xFF\")");
    // A quote inside a quoted name must not look like its end.
    EXPECT_EQ(QuotedText("Elch\" Kuh\\"), "\"Elch\\x22 Kuh\\x5C\"");
}

TEST(GermanText, CountsAndSystemErrors)
{
    EXPECT_EQ(AnimalCount(0), "0 Huftiere");
    EXPECT_EQ(AnimalCount(1), "1 Huftier");
    EXPECT_EQ(AnimalCount(2), "2 Huftiere");
    EXPECT_EQ(FindingCount(1), "1 Befund");
    EXPECT_EQ(GermanSystemError(ENOENT), "Datei nicht gefunden");
    EXPECT_EQ(GermanSystemError(EACCES), "Zugriff verweigert");
    EXPECT_EQ(GermanSystemError(EROFS), "Der Ordner ist schreibgeschützt");
    EXPECT_EQ(GermanSystemError(ENOSPC), "Kein Platz mehr auf dem Datenträger");
    // A folder the user may not write is read-only to them, not missing.
    EXPECT_EQ(GermanFolderError(EACCES), "Der Ordner ist schreibgeschützt");
    EXPECT_EQ(GermanFolderError(ENOENT), "Der Ordner fehlt");
    const TPictureError missing(TPictureError::TKind::CannotOpen, "Unable to open file \"x\"", ENOENT);
    EXPECT_EQ(GermanPictureError(missing), "Datei nicht gefunden");
    EXPECT_STREQ(missing.what(), "Unable to open file \"x\"");
}

TEST(Remedy, PicturesAreFittedOrComeAnewAndTheMessageNamesHow)
{
    using TKind = TFinding::TKind;
    const struct {
        TKind kind;
        TRemedy remedy;
    } cases[] = {
        {TKind::PictureTooLarge, TRemedy::FitPicture},   {TKind::PictureTurned, TRemedy::FitPicture},
        {TKind::PictureNotJpeg, TRemedy::FitPicture},    {TKind::PictureMissing, TRemedy::NewPicture},
        {TKind::PictureUnreadable, TRemedy::NewPicture}, {TKind::DuplicateName, TRemedy::None},
        {TKind::UnusedPicture, TRemedy::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RemedyOf({c.kind, 0, "Befund", "Elch"}), c.remedy) << static_cast<int>(c.kind);
    // Larger than the import reads: fitting it in place would fail.
    for (TKind kind : {TKind::PictureTooLarge, TKind::PictureTurned})
        EXPECT_EQ(RemedyOf({kind, 0, "Befund", "Elch", true}), TRemedy::NewPicture) << static_cast<int>(kind);
    const TFinding finding{TKind::PictureTooLarge, 0, "Befund", "Elch"};
    EXPECT_EQ(WithRemedy(finding, "mach es"), "Befund; Abhilfe: mach es");
    EXPECT_EQ(WithRemedy(finding, std::nullopt), "Befund");
}

}  // namespace
