// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's "Datei" menu passes the saved catalogue on as a web page and
// as a package for learning platforms.
#include "catalogue/quiz_file.h"
#include "editor/window/dialog_seam.h"
#include "editor/window/editor_window.h"
#include "editor/window/quiz_file_dialogs.h"
#include "tests/editor/editor_test_files.h"
#include "tests/fixtures/catalogue_writer.h"
#include "tests/fixtures/jpeg_writer.h"

#include <QByteArray>
#include <QLabel>
#include <QStandardPaths>
#include <QStatusBar>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Drives a whole TEditorWindow with its dialogs answered by callbacks: questions get Yes, the
// choosers return chosen and chosenFolder, and messages are collected in told. The constructor
// writes a catalogue folder with two animals and one photo, and a test sets the answers before it
// triggers a menu action. It then reads the written file back and compares it with the catalogue
// and the photo. The path offered to the file chooser is kept in proposed.
class HandoutWindow : public testing::Test {
protected:
    HandoutWindow()
    {
        // In test mode QStandardPaths names separate writable places, so that what is stored
        // through it stays apart from the user's own files.
        QStandardPaths::setTestModeEnabled(true);
        editor_seam::TellUsers([this](const editor_seam::TMessage& m) { told.push_back(m.text.toStdString()); });
        editor_seam::AnswerQuestions([](const editor_seam::TQuestion&) { return TAnswer::Yes; });
        editor_seam::ChooseFolders([this] { return chosenFolder; });
        // The parameter hides the member of the same name, hence this->. chosen is read when the
        // dialog is asked for, so a test can change it between two actions.
        editor_seam::ChooseQuizFiles([this](const QString& proposed) {
            this->proposed = proposed;
            return chosen;
        });
        // Elch becomes row 0 and has a photo, Wisent row 1 and has none.
        place.Write("Zoo/huftiere.dat", CatalogueBytes({{"Elch", "-", "12"}, {"Wisent", "-", "34"}}));
        place.Write("Zoo/pics/Elch.jpg", jpeg);
        window->show();
    }
    ~HandoutWindow() override
    {
        // The window goes while the callbacks are still in place, so that a dialog raised on
        // closing would still be answered; then they are taken out, as they point into this
        // fixture.
        window.reset();
        editor_seam::AnswerQuestions({});
        editor_seam::TellUsers({});
        editor_seam::ChooseQuizFiles({});
        editor_seam::ChooseFolders({});
    }

    const std::string jpeg = EncodeTestJpeg({});
    TTempFolder place;
    std::unique_ptr<TEditorWindow> window = std::make_unique<TEditorWindow>();
    QString chosen;
    QString chosenFolder;
    QString proposed;
    std::vector<std::string> told;
};

TEST_F(HandoutWindow, PassesTheSavedCatalogueOnAsPageAndAsPackage)
{
    ASSERT_TRUE(window->OpenFolder(Q(place / "Zoo")));
    // The rename is left unsaved on purpose: the page has to hold Bison, which is on the disk only
    // if the action saves first.
    window->Model().setData(window->Model().index(1, TAnimalTableModel::NameColumn), QStringLiteral("Bison"),
                            Qt::EditRole);
    const std::string saved = CatalogueBytes({{"Elch", "-", "12"}, {"Bison", "-", "34"}});
    // The closing "<" makes the match cover the element's whole content, so further bytes after
    // the catalogue would fail it.
    const std::string catalogueElement = "id=\"wildrix-katalog\">" + QByteArray::fromStdString(saved).toBase64().toStdString() + "<";

    // Chosen without an ending: the page is then expected in Seite.html.
    chosen = Q(place / "Seite");
    window->webPageAction->trigger();
    EXPECT_EQ(proposed, Q(place / "Zoo.html"));
    EXPECT_TRUE(window->Model().UndoStack().isClean()) << "saved first";
    const std::string page = ReadAll(place / "Seite.html");
    EXPECT_NE(page.find(catalogueElement), std::string::npos);
    EXPECT_NE(page.find("<title>\nZoo\n</title>"), std::string::npos);
    EXPECT_NE(page.find(QByteArray::fromStdString(jpeg).toBase64().toStdString()), std::string::npos);
    EXPECT_TRUE(window->statusBar()->currentMessage().contains(QStringLiteral("Seite.html")));

    chosen = Q(place / "Paket.zip");
    window->scormAction->trigger();
    EXPECT_EQ(proposed, Q(place / "Zoo.zip"));
    // The package is read back as a quiz file; the photo must come out byte for byte, so packing
    // may not encode it again.
    const TQuizFile played((place / "Paket.zip").string());
    EXPECT_EQ(played.CatalogueBytes(), saved);
    EXPECT_EQ(played.Read("./pics/Elch.jpg"), jpeg);
    // The streamed text is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(told.empty()) << told.front();
}

// A quiz file viewed here goes on as a quiz file does: saved into a folder
// of the user's first.
TEST_F(HandoutWindow, PassesAViewedQuizFileOnOnceSavedIntoAFolder)
{
    ASSERT_TRUE(window->OpenFolder(Q(place / "Zoo")));
    // The package made here from the Zoo folder is the quiz file opened next.
    chosen = Q(place / "Zoo.zip");
    window->scormAction->trigger();
    ASSERT_TRUE(window->OpenFolder(Q(place / "Zoo.zip")));
    ASSERT_FALSE(window->Writable());
    // Opened with a folder open before, it is still viewed as a quiz file.
    EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("Zoo.zip"))) << window->windowTitle().toStdString();
    EXPECT_TRUE(window->readOnlyNotice->isVisibleTo(window.get()));
    ASSERT_TRUE(window->Model().UndoStack().isClean());
    ASSERT_TRUE(window->Model().Document().Folder().isEmpty());
    chosen = Q(place / "Seite.html");
    // Two answers are needed now: the folder to save into, then the file for the page. The name
    // proposed for the page follows that new folder, not Zoo.zip.
    chosenFolder = Q(place / "Entpackt");
    window->webPageAction->trigger();
    EXPECT_EQ(proposed, Q(place / "Entpackt.html"));
    EXPECT_EQ(ReadAll(place / "Entpackt/pics/Elch.jpg"), jpeg);
    EXPECT_TRUE(told.empty()) << told.front();
    const std::string page = ReadAll(place / "Seite.html");
    EXPECT_NE(page.find(QByteArray::fromStdString(ReadAll(place / "Zoo/huftiere.dat")).toBase64().toStdString()),
              std::string::npos);
    EXPECT_NE(page.find(QByteArray::fromStdString(jpeg).toBase64().toStdString()), std::string::npos);
}

TEST_F(HandoutWindow, SaysWhyNothingWasWritten)
{
    ASSERT_TRUE(window->OpenFolder(Q(place / "Zoo")));
    // The folder "fehlt" was never made, so neither file can be written.
    chosen = Q(place / "fehlt/Seite.html");
    window->webPageAction->trigger();
    chosen = Q(place / "fehlt/Paket.zip");
    window->scormAction->trigger();
    ASSERT_EQ(told.size(), 2u);
    // rfind from position 0 can match only at the very start, which makes this a test for the
    // first line of the message.
    EXPECT_EQ(told[0].rfind("Die Webseite wurde nicht geschrieben.\n", 0), 0u) << told[0];
    EXPECT_NE(told[0].find("Der Ordner fehlt"), std::string::npos) << told[0];
    EXPECT_EQ(told[1].rfind("Das Paket für die Lernplattform wurde nicht geschrieben.\n", 0), 0u) << told[1];

    told.clear();
    place.Write("Leer/huftiere.dat", "");
    ASSERT_TRUE(window->OpenFolder(Q(place / "Leer")));
    // chosen still names the missing folder, yet the one message is about the empty catalogue:
    // that is found before any writing is tried.
    window->webPageAction->trigger();
    EXPECT_EQ(told, std::vector<std::string>{"Der Katalog hat noch keine Huftiere."});
}

}  // namespace
