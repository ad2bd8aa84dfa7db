// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/quiz_file.h"
#include "editor/window/dialog_seam.h"
#include "editor/window/editor_window.h"
#include "editor/window/quiz_file_dialogs.h"
#include "editor/window/recent_folders.h"
#include "editor/window/status_line.h"
#include "tests/editor/editor_test_files.h"
#include "tests/fixtures/catalogue_writer.h"
#include "tests/fixtures/jpeg_writer.h"
#include "tests/fixtures/zip_maker.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QStandardPaths>
#include <QStatusBar>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// Two animals, of which Elch alone has a picture in the quiz files made below; Wisent covers the
// row without one.
const std::vector<TAnimalEntry> kTwo = {{"Elch", "-", "12"}, {"Wisent", "-", "34"}};

// The editor's window with its questions and choosers answered by the test.
class QuizFileWindow : public testing::Test {
protected:
    // Members are initialised before this body, so the window exists by now, but no test has
    // opened a folder or triggered an action before the answers are in place. Test mode turns Qt's
    // standard paths away from the user's own settings and data.
    QuizFileWindow()
    {
        QStandardPaths::setTestModeEnabled(true);
        editor_seam::TellUsers([this](const editor_seam::TMessage& m) { told.push_back(m.text.toStdString()); });
        editor_seam::AnswerQuestions([](const editor_seam::TQuestion&) { return TAnswer::Yes; });
        editor_seam::ChooseFolders([this] { return chosenFolder; });
        // The parameter hides the member of the same name, hence the this->. What the window
        // proposes is kept for the test to check, and the answer is whatever the test has set by
        // then.
        editor_seam::ChooseQuizFiles([this](const QString& proposed) {
            this->proposed = proposed;
            return chosenQuizFile;
        });
        window->show();
    }
    ~QuizFileWindow() override
    {
        // The window goes first, while its questions and messages still have someone to answer
        // them. The answers hold a pointer to this fixture, so they are taken back before its
        // members are destroyed.
        window.reset();
        editor_seam::AnswerQuestions({});
        editor_seam::TellUsers({});
        editor_seam::ChooseFolders({});
        editor_seam::ChooseQuizFiles({});
    }
    // The extra entry is for names a proper quiz file would not hold, such as one leading out of
    // the folder.
    std::string QuizFile(const std::string& catalogueBytes, const std::string& extra = {})
    {
        std::vector<TZipEntryRecipe> entries{{"huftiere.dat", catalogueBytes, true}, {"pics/Elch.jpg", jpeg}};
        if (!extra.empty())
            entries.push_back({extra, "x"});
        return MakeZip(entries);
    }
    std::vector<std::string> Unpacked(const fs::path& quizFile)
    {
        const TQuizFile quiz(quizFile.string());
        std::vector<std::string> files;
        // Joins name and content into one string, so a single comparison covers which files are
        // there and what is in them.
        for (const std::string& file : quiz.Files())
            files.push_back(file + "=" + quiz.Read(file));
        std::sort(files.begin(), files.end());
        return files;
    }

    const std::string jpeg = EncodeTestJpeg({});
    TTempFolder place;
    std::unique_ptr<TEditorWindow> window = std::make_unique<TEditorWindow>();
    // Read when a chooser is called, not when it is set up, so a test fills these in just before
    // the action that asks.
    QString chosenFolder;
    QString chosenQuizFile;
    QString proposed;
    std::vector<std::string> told;
};

TEST_F(QuizFileWindow, PassesTheSavedCatalogueOnWithThePicturesItsAnimalsUse)
{
    place.Write("Zoo/huftiere.dat", CatalogueBytes(kTwo));
    place.Write("Zoo/pics/Elch.jpg", jpeg);
    place.Write("Zoo/pics/Alt.jpg", jpeg);  // no animal's
    ASSERT_TRUE(window->OpenFolder(Q(place / "Zoo")));
    // Leaves an unsaved change behind, so passing on has to save before it exports. Otherwise the
    // quiz file would still say Wisent.
    window->Model().setData(window->Model().index(1, TAnimalTableModel::NameColumn), QStringLiteral("Bison"), Qt::EditRole);
    // Given without an ending; the file is expected below as Weitergabe.wildrix.
    chosenQuizFile = Q(place / "Weitergabe");
    window->passOnAction->trigger();

    // The proposal takes the folder's name and lies beside the folder, not in it, so the export
    // does not end up among the catalogue's own files.
    EXPECT_EQ(proposed, Q(place / "Zoo.wildrix"));
    EXPECT_TRUE(window->Model().UndoStack().isClean()) << "saved first";
    const std::string saved = CatalogueBytes({{"Elch", "-", "12"}, {"Bison", "-", "34"}});
    EXPECT_EQ(ReadAll(place / "Zoo/huftiere.dat"), saved);
    EXPECT_EQ(Unpacked(place / "Weitergabe.wildrix"),
              (std::vector<std::string>{"huftiere.dat=" + saved, "pics/Elch.jpg=" + jpeg}));
    EXPECT_TRUE(told.empty());
}

TEST_F(QuizFileWindow, ViewsAQuizFileWhereItLiesAndWritesItsFolderWithSaveAs)
{
    place.Write("Zoo.wildrix", QuizFile(CatalogueBytes(kTwo)));
    ASSERT_TRUE(window->OpenFolder(Q(place / "Zoo.wildrix")));  // as given on the command line
    EXPECT_EQ(window->Model().rowCount(), 2);
    EXPECT_FALSE(window->Writable());
    EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("Zoo.wildrix"))) << window->windowTitle().toStdString();
    // Asks whether the notice would show within its window, which does not depend on the window
    // itself being on screen.
    EXPECT_TRUE(window->readOnlyNotice->isVisibleTo(window.get()));
    EXPECT_TRUE(window->readOnlyNotice->text().contains(QStringLiteral("Zoo.wildrix")));
    EXPECT_EQ(fs::directory_iterator(place.Path())->path().filename(), "Zoo.wildrix") << "nothing unpacked";
    ASSERT_FALSE(RecentFolders().isEmpty());
    EXPECT_EQ(RecentFolders().front(), Q(place / "Zoo.wildrix")) << "offered again under \"Zuletzt geöffnet\"";

    // Here the folder exists already and is empty, as a folder chooser would hand it over.
    chosenFolder = Q(place / "Entpackt");
    fs::create_directory(place / "Entpackt");
    // The plain save action asks for a folder, since a viewed quiz file has none to save to.
    // Afterwards the window works on that folder: it is writable, the title names it and the
    // notice is gone.
    window->saveAction->trigger();
    EXPECT_EQ(ReadAll(place / "Entpackt/huftiere.dat"), CatalogueBytes(kTwo));
    EXPECT_EQ(ReadAll(place / "Entpackt/pics/Elch.jpg"), jpeg);
    EXPECT_TRUE(window->Writable());
    EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("Entpackt"))) << window->windowTitle().toStdString();
    EXPECT_FALSE(window->readOnlyNotice->isVisibleTo(window.get()));
}

TEST_F(QuizFileWindow, ADroppedQuizFileOpensAndAHostileOneIsRefused)
{
    place.Write("Zoo/huftiere.dat", CatalogueBytes(kTwo));
    // Something must be open beforehand, to show that a refused drop leaves it alone.
    ASSERT_TRUE(window->OpenFolder(Q(place / "Zoo")));
    place.Write("Böse.wildrix", QuizFile(CatalogueBytes(kTwo), "../evil"));
    // A different ending and a single animal: the file must open under .zip too, and one row
    // instead of two shows that its catalogue has replaced the old one.
    place.Write("Gut.zip", QuizFile(CatalogueBytes({{"Reh", "-", "1"}})));
    const auto drop = [this](const fs::path& file) {
        // As the table takes a file manager's drop.
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(Q(file))});
        // Row and column of -1 with no parent are what Qt passes for a drop that hits no
        // particular cell.
        window->Model().dropMimeData(&data, Qt::CopyAction, -1, -1, {});
    };

    drop(place / "Böse.wildrix");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("„../evil“ führt aus dem Ordner hinaus"), std::string::npos) << told[0];
    EXPECT_EQ(window->Model().Document().Folder(), Q(place / "Zoo")) << "the open catalogue stays";
    // Where the entry would land if it were unpacked relative to the folder the quiz file lies in.
    EXPECT_FALSE(fs::exists(place.Path().parent_path() / "evil"));

    drop(place / "Gut.zip");
    EXPECT_EQ(window->Model().rowCount(), 1);
    EXPECT_FALSE(window->Writable());
}

// The status line says each thing done whole, names the quiz file and not
// the folder it is unpacked in, and forgets the last catalogue's words.
TEST_F(QuizFileWindow, TheStatusLineSaysWhatWasDoneWholeAndForgetsTheLastCatalogue)
{
    place.Write("Zoo/huftiere.dat", CatalogueBytes(kTwo));
    place.Write("Zoo/pics/Elch.jpg", jpeg);
    place.Write("Park/huftiere.dat", CatalogueBytes(kTwo));
    ASSERT_TRUE(window->OpenFolder(Q(place / "Zoo")));
    // Long enough to need several lines once the window is made narrow below. It is also given
    // without an ending, which the later opening adds.
    const QString longName = QStringLiteral("Huftiere aus dem Tierpark am Rand der Stadt, zweite Ausgabe");
    chosenQuizFile = Q(place / longName.toStdString());
    window->passOnAction->trigger();
    TStatusLine* status = window->status;
    EXPECT_TRUE(status->text().startsWith(QStringLiteral("Als Quiz-Datei „"))) << status->text().toStdString();
    EXPECT_TRUE(window->statusBar()->currentMessage().isEmpty()) << "it would hide the status line for good";

    window->Model().setData(window->Model().index(1, TAnimalTableModel::NameColumn), QStringLiteral("Bison"), Qt::EditRole);
    ASSERT_TRUE(window->Save());
    EXPECT_TRUE(status->text().startsWith(QStringLiteral("Gespeichert in"))) << status->text().toStdString();
    EXPECT_TRUE(status->isVisible());

    ASSERT_TRUE(window->OpenFolder(Q(place / (longName + QStringLiteral(".wildrix")).toStdString())));
    EXPECT_TRUE(status->text().contains(longName + QStringLiteral(".wildrix"))) << status->text().toStdString();
    window->resize(420, 500);
    for (int settle = 0; settle < 3; ++settle)  // its new width, then its new height
        QCoreApplication::processEvents();
    EXPECT_GE(status->height(), status->heightForWidth(status->width())) << "every line of it is shown";
    // The right edge in window coordinates: the long text must wrap inside the window and not push
    // the line out past it.
    EXPECT_LE(status->mapTo(window.get(), QPoint(status->width(), 0)).x(), window->width());

    ASSERT_TRUE(window->OpenFolder(Q(place / "Park")));
    EXPECT_EQ(status->text(), QString());
}

TEST_F(QuizFileWindow, APipeNamedLikeAQuizFileIsToldForWhatItIs)
{
    // Nobody writes to this pipe, and opening one for reading normally waits for a writer. The
    // window has to find out what it is before it reads, or the test would hang.
    ASSERT_EQ(mkfifo((place / "x.wildrix").c_str(), 0600), 0);
    EXPECT_FALSE(window->OpenFolder(Q(place / "x.wildrix")));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("x.wildrix“ ist weder ein Ordner noch eine gewöhnliche Datei"), std::string::npos) << told[0];
}

}  // namespace
