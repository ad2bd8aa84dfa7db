// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/window/credit_panel.h"
#include "editor/window/dialog_seam.h"
#include "editor/window/editor_window.h"
#include "pictures/photo_metadata.h"
#include "tests/editor/editor_test_files.h"
#include "tests/fixtures/photo_metadata_writer.h"
#include "tests/fixtures/catalogue_folder.h"
#include "tests/fixtures/catalogue_writer.h"
#include "tests/fixtures/jpeg_writer.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const TPhotoCredit kAnna{"Anna Berg", "https://example.org/elch", "CC0"};

// The window on a folder whose Elch carries a credit and whose Wisent has
// none.
class CreditWindow : public testing::Test {
protected:
    CreditWindow()
    {
        QStandardPaths::setTestModeEnabled(true);
        editor_seam::TellUsers([this](const editor_seam::TMessage& m) { told.push_back(m.text.toStdString()); });
        editor_seam::AnswerQuestions([](const editor_seam::TQuestion&) { return TAnswer::No; });
        WriteCatalogueFolder(folder, {{"Elch", "-", "12"}, {"Wisent", "-", "34"}});
        folder.Write("pics/Elch.jpg", WithPhotoCredit(EncodeTestJpeg({}), kAnna));
        window.show();
        EXPECT_TRUE(window.OpenFolder(Q(folder.Path())));
    }
    ~CreditWindow() override
    {
        editor_seam::AnswerQuestions({});
        editor_seam::TellUsers({});
    }
    void Choose(int row) { window.table->setCurrentIndex(window.Model().index(row, TAnimalTableModel::NameColumn)); }
    TPhotoCredit Shown() const { return window.credits->Typed(); }
    TPhotoCredit Saved(const std::string& name) const { return ReadPhotoCredit(ReadAll(folder / ("pics/" + name + ".jpg"))); }
    // As typed, without leaving the field.
    void Type(QLineEdit* field, const QString& text)
    {
        field->setFocus();
        field->setText(text);
    }

    TTempFolder folder;
    TEditorWindow window;
    std::vector<std::string> told;
};

TEST_F(CreditWindow, ShowsTheCreditOfTheChosenPictureAndMarksAMissingOne)
{
    Choose(0);
    EXPECT_EQ(Shown(), kAnna);
    EXPECT_FALSE(window.credits->missing->isVisibleTo(&window));
    Choose(1);
    EXPECT_EQ(Shown(), TPhotoCredit{});
    EXPECT_TRUE(window.credits->missing->isVisibleTo(&window));
    EXPECT_TRUE(window.credits->isEnabled());
    QStringList licences;
    for (int i = 0; i < window.credits->licence->count(); ++i)
        licences << window.credits->licence->itemText(i);
    EXPECT_EQ(licences, (QStringList{"CC0", "CC BY 4.0", "CC BY-SA 4.0", "GPL-2.0-or-later", "Eigenes Foto", "Unbekannt"}));
}

// Typed, chosen from the list, undone and saved: each change is one step,
// and the save writes what is shown, also a field still being typed in.
TEST_F(CreditWindow, EditsAreUndoableAndTheSaveWritesThem)
{
    Choose(1);
    Type(window.credits->author, QStringLiteral("Jörg Müller"));
    QTest::keyClick(window.credits->author, Qt::Key_Return);
    window.credits->licence->setFocus();
    window.credits->licence->setCurrentIndex(1);
    emit window.credits->licence->activated(1);
    EXPECT_EQ(window.Model().UndoStack().count(), 2);
    EXPECT_EQ(Shown(), (TPhotoCredit{"Jörg Müller", "", "CC BY 4.0"}));
    EXPECT_FALSE(window.credits->missing->isVisibleTo(&window));
    EXPECT_TRUE(window.isWindowModified());

    window.Model().UndoStack().undo();
    EXPECT_EQ(Shown(), (TPhotoCredit{"Jörg Müller", "", ""}));
    window.Model().UndoStack().redo();

    Type(window.credits->source, QStringLiteral("Klassenfahrt"));
    ASSERT_TRUE(window.Save());
    EXPECT_EQ(Saved("Wisent"), (TPhotoCredit{"Jörg Müller", "Klassenfahrt", "CC BY 4.0"}));
    EXPECT_EQ(Saved("Elch"), kAnna);
    EXPECT_TRUE(told.empty());

    // What is typed for one animal stays its own when another is chosen.
    Type(window.credits->author, QStringLiteral("Lena"));
    Choose(0);
    window.credits->author->clearFocus();
    EXPECT_EQ(Shown(), kAnna);
    Choose(1);
    EXPECT_EQ(Shown().author, "Lena");
    EXPECT_EQ(window.Model().Document().Rows()[0].picture->Credit(), kAnna);
}

}  // namespace
