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
    EXPECT_EQ(RecordLabel(2, "Elch\xFF"), "Datensatz 3 (\"Elch\\xFF\")");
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

TEST(WithRemedy, NamesTheCommandOrTheButtonThatFits)
{
    using TKind = TFinding::TKind;
    const struct {
        TKind kind;
        std::string name;
        TProgram program;
        std::string remedy;  // after the message; empty for none
        bool beyondImport = false;
    } cases[] = {
        {TKind::PictureTooLarge, "Elch", TProgram::Katalog, "; Abhilfe: wildrix-katalog bild pics/Elch.jpg \"Elch\""},
        {TKind::PictureTurned, "Afrikanischer Elefant", TProgram::Katalog,
         "; Abhilfe: wildrix-katalog bild \"pics/Afrikanischer Elefant.jpg\" \"Afrikanischer Elefant\""},
        {TKind::PictureTooLarge, "Rind $HOME", TProgram::Katalog,
         "; Abhilfe: wildrix-katalog bild 'pics/Rind $HOME.jpg' 'Rind $HOME'"},
        {TKind::PictureTurned, "Elch's", TProgram::Katalog,
         "; Abhilfe: wildrix-katalog bild \"pics/Elch's.jpg\" \"Elch's\""},
        {TKind::PictureMissing, "Gämse", TProgram::Katalog, "; Abhilfe: wildrix-katalog bild QUELLE \"Gämse\""},
        {TKind::PictureNotJpeg, "Elch", TProgram::Katalog, "; Abhilfe: wildrix-katalog bild pics/Elch.jpg \"Elch\""},
        {TKind::PictureUnreadable, "Elch", TProgram::Katalog, "; Abhilfe: wildrix-katalog bild QUELLE \"Elch\""},
        {TKind::PictureTooLarge, "Elch\xFF", TProgram::Katalog, ""},  // cannot be typed
        {TKind::PictureTooLarge, "Elch", TProgram::Editor, "; Abhilfe: Schaltfläche \"Bild einpassen\""},
        {TKind::PictureNotJpeg, "Elch", TProgram::Editor, "; Abhilfe: Schaltfläche \"Bild einpassen\""},
        {TKind::PictureMissing, "Elch", TProgram::Editor, "; Abhilfe: Schaltfläche \"Bild ersetzen …\""},
        {TKind::PictureUnreadable, "Elch", TProgram::Editor, "; Abhilfe: Schaltfläche \"Bild ersetzen …\""},
        {TKind::DuplicateName, "Elch", TProgram::Katalog, ""},
        // Too large for the import to read: it cannot be fitted in place.
        {TKind::PictureTooLarge, "Elch", TProgram::Katalog, "; Abhilfe: wildrix-katalog bild QUELLE \"Elch\"", true},
        {TKind::PictureTurned, "Elch", TProgram::Katalog, "; Abhilfe: wildrix-katalog bild QUELLE \"Elch\"", true},
        {TKind::PictureTooLarge, "Elch", TProgram::Editor, "; Abhilfe: Schaltfläche \"Bild ersetzen …\"", true},
    };
    for (const auto& c : cases) {
        const TFinding finding{c.kind, 0, "Befund", c.name, c.beyondImport};
        EXPECT_EQ(WithRemedy(finding, c.program), "Befund" + c.remedy) << c.name;
    }
}

}  // namespace
