// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/model/catalogue_problems.h"

#include <gtest/gtest.h>

namespace {

TEST(EditorProblemText, NamesTheButtonThatMendsAPicture)
{
    using TKind = TFinding::TKind;
    const struct {
        TKind kind;
        const char* remedy;  // after the message; empty for none
    } cases[] = {
        {TKind::PictureTooLarge, "; Abhilfe: Schaltfläche \"Bild einpassen\""},
        {TKind::PictureNotJpeg, "; Abhilfe: Schaltfläche \"Bild einpassen\""},
        {TKind::PictureMissing, "; Abhilfe: Schaltfläche \"Bild ersetzen …\""},
        {TKind::PictureUnreadable, "; Abhilfe: Schaltfläche \"Bild ersetzen …\""},
        {TKind::DuplicateName, ""},
    };
    for (const auto& c : cases) {
        const TFinding finding{c.kind, 0, "Befund", "Elch"};
        EXPECT_EQ(ProblemText(finding).toStdString(), std::string("Befund") + c.remedy) << c.remedy;
    }
}

}  // namespace
