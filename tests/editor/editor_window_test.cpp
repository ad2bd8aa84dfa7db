// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/window/dialog_seam.h"
#include "editor/window/editor_window.h"
#include "editor/window/preview_panel.h"
#include "editor/window/problem_panel.h"
#include "editor/window/recent_folders.h"
#include "tests/editor/editor_test_files.h"
#include "tests/fixtures/catalogue_folder.h"
#include "tests/fixtures/catalogue_writer.h"
#include "tests/fixtures/jpeg_writer.h"
#include "tests/fixtures/temp_folder.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>


namespace {

namespace fs = std::filesystem;

const std::vector<TAnimalEntry> kTwo = {{"Elch", "-", "12"}, {"Wisent", "-", "34"}};

// The editor's window on a catalogue folder, with every question, chooser
// and program start answered by the test.
class EditorWindow : public testing::Test {
protected:
    EditorWindow()
    {
        QStandardPaths::setTestModeEnabled(true);
        editor_seam::TellUsers([this](const editor_seam::TMessage& m) {
            told.push_back({m.title.toStdString(), m.text.toStdString()});
        });
        editor_seam::AnswerQuestions([this](const editor_seam::TQuestion& q) {
            questions.push_back(q.text.toStdString());
            askedDefault = q.byDefault;
            return answer;
        });
        editor_seam::ChooseFiles([this](const QString& start) {
            photoChooserStart = start;
            return chosenFiles;
        });
        editor_seam::ChooseFolders([this] { return chosenFolder; });
        editor_seam::StartPrograms([this](const QString& program, const QString& folder) {
            started.push_back({program.toStdString(), folder.toStdString()});
            return true;
        });
    }
    ~EditorWindow() override
    {
        answer = TAnswer::No;  // no question blocks the window's end
        window.reset();
        editor_seam::AnswerQuestions({});
        editor_seam::TellUsers({});
        editor_seam::ChooseFiles({});
        editor_seam::ChooseFolders({});
        editor_seam::StartPrograms({});
    }

    void MakeCatalogue(const std::vector<TAnimalEntry>& animals) { WriteCatalogueFolder(catalogue, animals); }
    TEditorWindow& Open()
    {
        window = std::make_unique<TEditorWindow>();
        window->show();
        EXPECT_TRUE(window->OpenFolder(Q(catalogue.Path())));
        return *window;
    }
    QString Photo(const std::string& name, int width = 640, int height = 480)
    {
        TJpegRecipe recipe;
        recipe.width = width;
        recipe.height = height;
        photos.Write(name, EncodeTestJpeg(recipe));
        return Q(photos / name);
    }
    TAnimalTableModel& Model() { return window->Model(); }
    std::string NameAt(int row) { return std::string(Model().Document().Rows()[row].record.Name.Text()); }
    bool HasPicture(const std::string& name) { return fs::exists(catalogue / ("pics/" + name + ".jpg")); }
    struct TToldBox {
        std::string title;
        std::string text;
    };
    std::vector<TToldBox> Boxes() { return std::exchange(told, {}); }

    TTempFolder catalogue;
    TTempFolder photos;
    std::unique_ptr<TEditorWindow> window;
    TAnswer answer = TAnswer::Yes;
    std::vector<std::string> questions;
    std::vector<TToldBox> told;
    TAnswer askedDefault = TAnswer::Yes;
    QStringList chosenFiles;
    QString chosenFolder;
    QString photoChooserStart;
    std::vector<std::pair<std::string, std::string>> started;
};

TEST_F(EditorWindow, AddsPhotosFromTheFileDialogAsOneStepAndNamesThemAfterTheirFiles)
{
    MakeCatalogue(kTwo);
    Open();
    photos.Write("kein-bild.jpg", "das ist kein Bild");
    fs::create_directory(photos / "Ordner");
    chosenFiles = {Photo("Rotes_Reh.jpg"), Q(photos / "kein-bild.jpg"), Q(photos / "Ordner"), Photo("Elch.jpg")};
    window->findChild<QPushButton*>()->click();  // "Bilder hinzufügen …", the first button
    EXPECT_TRUE(QFileInfo(photoChooserStart).isDir())
        << photoChooserStart.toStdString() << ": a pictures folder that is not there is not offered";

    ASSERT_EQ(Model().rowCount(), 4);
    EXPECT_EQ(NameAt(2), "Rotes Reh");
    EXPECT_EQ(NameAt(3), "Elch 2") << "a name in use is not given twice";
    EXPECT_EQ(Model().UndoStack().count(), 1);
    EXPECT_EQ(window->table->currentIndex(), Model().index(2, TAnimalTableModel::NameColumn));
    auto* edit = window->table->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr) << "the proposed name is ready to type over";
    EXPECT_EQ(edit->selectedText(), QStringLiteral("Rotes Reh"));
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("kein-bild.jpg"), std::string::npos) << boxes[0].text;
    EXPECT_NE(boxes[0].text.find("ist ein Ordner, kein Bild"), std::string::npos) << boxes[0].text;
    EXPECT_FALSE(HasPicture("Rotes Reh")) << "written only at the save";

    window->saveAction->trigger();
    EXPECT_TRUE(HasPicture("Rotes Reh"));
    EXPECT_TRUE(HasPicture("Elch 2"));
    Model().UndoStack().undo();
    EXPECT_EQ(Model().rowCount(), 2);
}

// A new user's first catalogue: asked at the start, made in an empty
// folder, remembered among the recent folders.
TEST_F(EditorWindow, NewCatalogueInAnEmptyFolder)
{
    window = std::make_unique<TEditorWindow>();
    window->show();
    chosenFolder = Q(catalogue.Path());
    answer = TAnswer::No;  // "Neuer Katalog …"
    window->AskForCatalogue();
    EXPECT_EQ(Model().Document().Folder(), Q(catalogue.Path()));
    EXPECT_EQ(Model().rowCount(), 0);
    window->AddPhotos({Photo("Elch.jpg")}, 0);
    ASSERT_TRUE(window->Save());
    EXPECT_EQ(ReadAll(catalogue / "huftiere.dat"), CatalogueBytes({{"Elch", "-", "1234"}}));
    EXPECT_TRUE(HasPicture("Elch"));
    EXPECT_TRUE(RecentFolders().contains(Q(catalogue.Path())));

    // Opening a folder without a catalogue says that one starts there, and
    // nothing of the other folder's save.
    TTempFolder other;
    ASSERT_TRUE(window->OpenFolder(Q(other.Path())));
    EXPECT_EQ(window->statusBar()->currentMessage(),
              QStringLiteral("In „%1“ gibt es keine huftiere.dat: Hier beginnt ein neuer Katalog.")
                  .arg(QDir::toNativeSeparators(Q(other.Path()))));
    ASSERT_TRUE(window->OpenFolder(Q(catalogue.Path())));
    EXPECT_EQ(window->statusBar()->currentMessage(), QString());
}

// Files dropped between rows are added there; one dropped onto a row
// replaces its picture.
TEST_F(EditorWindow, DroppedFilesAreAddedOrReplaceThePictureOfTheRowTheyFallOn)
{
    MakeCatalogue(kTwo);
    Open();
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(Photo("Gams.jpg")), QUrl::fromLocalFile(Photo("Steinbock.jpg"))});
    ASSERT_TRUE(Model().dropMimeData(&files, Qt::CopyAction, 1, 0, {}));
    ASSERT_EQ(Model().rowCount(), 4);
    EXPECT_EQ(NameAt(1), "Gams");
    EXPECT_EQ(NameAt(2), "Steinbock");

    const TPictureRef before = Model().Document().Rows()[0].picture;
    QMimeData one;
    one.setUrls({QUrl::fromLocalFile(Photo("Neu.jpg", 1000, 200))});
    ASSERT_TRUE(Model().dropMimeData(&one, Qt::CopyAction, -1, -1, Model().index(0, 1)));
    EXPECT_EQ(Model().rowCount(), 4);
    EXPECT_NE(Model().Document().Rows()[0].picture, before);
    Model().UndoStack().undo();
    EXPECT_EQ(Model().Document().Rows()[0].picture, before);
}

// The same through the table's own drag and drop, as a file manager's drop
// arrives.
TEST_F(EditorWindow, FilesDroppedOnTheTableArriveThroughTheView)
{
    MakeCatalogue(kTwo);
    Open();
    QTableView* table = window->table;
    auto drop = [table](const QList<QUrl>& urls, int row) {
        QMimeData mime;
        mime.setUrls(urls);
        const QPoint at = table->visualRect(table->model()->index(row, TAnimalTableModel::NameColumn)).center();
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(table->viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(table->viewport(), &move);
        QDropEvent event(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(table->viewport(), &event);
    };
    const TPictureRef before = Model().Document().Rows()[1].picture;
    drop({QUrl::fromLocalFile(Photo("Bison.jpg"))}, 1);
    EXPECT_EQ(Model().rowCount(), 2);
    EXPECT_NE(Model().Document().Rows()[1].picture, before) << "one photo onto a row replaces its picture";
    drop({QUrl::fromLocalFile(Photo("Gams.jpg")), QUrl::fromLocalFile(Photo("Reh.jpg"))}, 0);
    ASSERT_EQ(Model().rowCount(), 4);
    EXPECT_EQ(NameAt(1), "Gams") << "several photos come after the row";
    EXPECT_EQ(NameAt(2), "Reh");
}

TEST_F(EditorWindow, PastesAPictureFromTheClipboard)
{
    MakeCatalogue(kTwo);
    Open();
    QImage image(800, 600, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QApplication::clipboard()->setImage(image);
    window->table->setFocus();
    const auto paste = window->findChildren<QAction*>();
    for (QAction* action : paste) {
        if (action->text() == QStringLiteral("Bild ein&fügen"))
            action->trigger();
    }
    ASSERT_EQ(Model().rowCount(), 3);
    EXPECT_EQ(NameAt(2), "Eingefügtes Bild");
    window->saveAction->trigger();
    ASSERT_TRUE(HasPicture("Eingefügtes Bild"));
    QImage saved(Q(catalogue / "pics/Eingefügtes Bild.jpg"));
    EXPECT_EQ(saved.size(), QSize(400, 300));
    EXPECT_EQ(saved.pixelColor(10, 10).lightness(), 255) << "transparency becomes white";
}

TEST_F(EditorWindow, RenameRenamesThePictureAndDeleteAsksAboutIt)
{
    MakeCatalogue(kTwo);
    const std::string wisent = ReadAll(catalogue / "pics/Wisent.jpg");
    Open();
    ASSERT_TRUE(Model().setData(Model().index(1, TAnimalTableModel::NameColumn), QStringLiteral("Bison"), Qt::EditRole));
    window->table->setCurrentIndex(Model().index(0, 1));
    answer = TAnswer::Cancel;
    window->DeleteAnimal();
    EXPECT_EQ(Model().rowCount(), 2);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_NE(questions[0].find("Elch.jpg"), std::string::npos) << questions[0];
    answer = TAnswer::Yes;  // "Bild auch löschen"
    window->DeleteAnimal();
    EXPECT_EQ(Model().rowCount(), 1);
    EXPECT_TRUE(HasPicture("Elch")) << "nothing is deleted before the save";

    ASSERT_TRUE(window->Save());
    EXPECT_FALSE(HasPicture("Elch"));
    EXPECT_FALSE(HasPicture("Wisent"));
    EXPECT_EQ(ReadAll(catalogue / "pics/Bison.jpg"), wisent);
    EXPECT_EQ(ReadAll(catalogue / "huftiere.dat"), CatalogueBytes({{"Bison", "-", "34"}}));
}

// Closing with unsaved changes asks: cancel keeps the window, "Verwerfen"
// closes without a save, "Speichern" saves first.
TEST_F(EditorWindow, ClosingWithUnsavedChangesAsks)
{
    MakeCatalogue(kTwo);
    const std::string original = ReadAll(catalogue / "huftiere.dat");
    Open();
    EXPECT_TRUE(window->close()) << "nothing changed: no question";
    EXPECT_TRUE(questions.empty());

    const struct {
        TAnswer answer;
        bool closes;
        bool saved;
    } cases[] = {{TAnswer::Cancel, false, false}, {TAnswer::No, true, false}, {TAnswer::Yes, true, true}};
    for (const auto& c : cases) {
        catalogue.Write("huftiere.dat", original);
        Open();
        Model().MoveAnimal(0, 1);
        answer = c.answer;
        EXPECT_EQ(window->close(), c.closes);
        EXPECT_EQ(ReadAll(catalogue / "huftiere.dat") != original, c.saved);
    }
}

// A folder that may not be written opens for viewing and says so;
// "Speichern" becomes "Speichern unter", which copies the pictures along and
// writes the same bytes.
TEST_F(EditorWindow, ReadOnlyFolderOpensForViewingAndSavesElsewhere)
{
    MakeCatalogue(kTwo);
    TQuizAnimals odd = MakeAnimals(kTwo);
    odd[0].Name.bytes[20] = '\x55';
    catalogue.Write("huftiere.dat", CatalogueBytes(odd) + "xyz");
    fs::permissions(catalogue.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    Open();
    EXPECT_FALSE(window->Writable());
    EXPECT_FALSE(window->readOnlyNotice->isHidden());
    EXPECT_NE(window->readOnlyNotice->text().indexOf(QStringLiteral("schreibgeschützt")), -1);

    TTempFolder elsewhere;
    chosenFolder = Q(elsewhere / "kopie");
    fs::create_directory(elsewhere / "kopie");
    window->saveAction->trigger();
    fs::permissions(catalogue.Path(), fs::perms::owner_all);
    EXPECT_EQ(ReadAll(elsewhere / "kopie/huftiere.dat"), CatalogueBytes(odd) + "xyz");
    EXPECT_EQ(ReadAll(elsewhere / "kopie/pics/Wisent.jpg"), ReadAll(catalogue / "pics/Wisent.jpg"));
    EXPECT_TRUE(window->Writable());
    EXPECT_TRUE(window->readOnlyNotice->isHidden());
}

// "Speichern unter" into a folder that already holds a catalogue or pictures
// of the same names asks first, No by default; No writes nothing there and
// keeps the work in the window, Yes replaces them.
TEST_F(EditorWindow, SaveAsAsksBeforeItReplacesFilesInTheChosenFolder)
{
    const struct {
        const char* what;
        bool catalogueThere;
        std::vector<std::string> picturesThere;
        TAnswer answer;
        const char* question;  // empty: none asked
        bool saved;
    } cases[] = {
        {"empty folder", false, {}, TAnswer::No, "", true},
        {"other pictures only", false, {"Reh"}, TAnswer::No, "", true},
        {"one picture, No", false, {"Reh", "Elch"}, TAnswer::No, "schon 1 Bild, das ersetzt würde. Ersetzen?", false},
        {"catalogue, No", true, {}, TAnswer::No, "schon einen Katalog, der ersetzt würde. Ersetzen?", false},
        {"catalogue and pictures, Yes", true, {"Elch", "Wisent", "Reh"}, TAnswer::Yes,
         "schon einen Katalog und 2 Bilder, die ersetzt würden. Ersetzen?", true},
    };
    const std::string old = "alt";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MakeCatalogue(kTwo);
        Open();
        Model().MoveAnimal(0, 1);
        TTempFolder target;
        if (c.catalogueThere)
            target.Write("huftiere.dat", old);
        if (!c.picturesThere.empty())
            fs::create_directory(target / "pics");
        for (const std::string& name : c.picturesThere)
            target.Write("pics/" + name + ".jpg", old);
        chosenFolder = Q(target.Path());
        questions.clear();
        answer = c.answer;

        EXPECT_EQ(window->SaveAs(), c.saved);
        if (*c.question == '\0') {
            EXPECT_TRUE(questions.empty());
        } else {
            ASSERT_EQ(questions.size(), 1u);
            EXPECT_NE(questions[0].find(c.question), std::string::npos) << questions[0];
            EXPECT_NE(questions[0].find(target.Path().string()), std::string::npos) << questions[0];
            EXPECT_EQ(askedDefault, TAnswer::No);
        }
        if (c.saved) {
            EXPECT_EQ(ReadAll(target / "huftiere.dat"), CatalogueBytes({kTwo[1], kTwo[0]}));
            EXPECT_EQ(ReadAll(target / "pics/Elch.jpg"), ReadAll(catalogue / "pics/Elch.jpg"));
            EXPECT_TRUE(Model().UndoStack().isClean());
            EXPECT_EQ(fs::path(Model().Document().Folder().toStdString()), target.Path());
        } else {
            EXPECT_EQ(fs::exists(target / "huftiere.dat"), c.catalogueThere);
            EXPECT_EQ(fs::exists(target / "pics"), !c.picturesThere.empty());
            if (c.catalogueThere) {
                EXPECT_EQ(ReadAll(target / "huftiere.dat"), old);
            }
            EXPECT_FALSE(Model().UndoStack().isClean());
            EXPECT_EQ(fs::path(Model().Document().Folder().toStdString()), catalogue.Path());
            EXPECT_EQ(NameAt(0), "Wisent");
        }
        for (const std::string& name : c.picturesThere) {
            if (!c.saved || name == "Reh") {
                EXPECT_EQ(ReadAll(target / ("pics/" + name + ".jpg")), old) << name;
            }
        }
        EXPECT_TRUE(Boxes().empty());
    }
}

TEST_F(EditorWindow, QuizStartSavesAndStartsTheQuizInTheCatalogueFolder)
{
    MakeCatalogue(kTwo);
    Open();
    Model().MoveAnimal(1, 0);
    window->StartQuiz();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(fs::path(started[0].first).filename(), "wildrix");
    EXPECT_EQ(fs::path(started[0].second), catalogue.Path());
    EXPECT_EQ(ReadAll(catalogue / "huftiere.dat"), CatalogueBytes({kTwo[1], kTwo[0]}));
    EXPECT_TRUE(Model().UndoStack().isClean());
}

// The room left in a name is counted in bytes of UTF-8, alike in the cell's
// tip and in the status bar while typing.
TEST_F(EditorWindow, RoomLeftInANameIsShownAsTheNameIsTyped)
{
    MakeCatalogue(kTwo);
    Open();
    const QModelIndex cell = Model().index(0, TAnimalTableModel::NameColumn);
    const QString tip = Model().data(cell, Qt::ToolTipRole).toString();
    EXPECT_TRUE(tip.contains(QStringLiteral("26"))) << tip.toStdString();  // "Elch"
    window->table->setFocus();
    window->table->setCurrentIndex(cell);
    window->table->edit(cell);
    auto* edit = window->table->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    edit->setText(QStringLiteral("Gämse"));
    const QString typing = window->statusBar()->currentMessage();
    EXPECT_TRUE(typing.contains(QStringLiteral("24"))) << typing.toStdString();
    EXPECT_EQ(typing, QString(tip).replace(QStringLiteral("26"), QStringLiteral("24")));
}

// Ctrl+S, "Quiz starten" or closing while a name is still being typed: the
// typed name is what is saved and what the quiz shows.
TEST_F(EditorWindow, NameBeingTypedIsSavedWithTheCatalogue)
{
    struct TCase {
        const char* label;
        std::function<void(TEditorWindow&)> leave;
    };
    const TCase cases[] = {
        {"Speichern", [](TEditorWindow& w) { w.saveAction->trigger(); }},
        {"Quiz starten", [](TEditorWindow& w) { w.StartQuiz(); }},
        {"Schließen", [](TEditorWindow& w) { w.close(); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.label);
        MakeCatalogue(kTwo);
        Open();
        window->table->setFocus();
        const QModelIndex cell = Model().index(1, TAnimalTableModel::ShortNameColumn);
        window->table->setCurrentIndex(cell);
        window->table->edit(cell);
        auto* edit = window->table->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        edit->setText(QStringLiteral("Bison"));
        c.leave(*window);
        EXPECT_EQ(ReadAll(catalogue / "huftiere.dat"), CatalogueBytes({kTwo[0], {"Wisent", "Bison", "34"}}));
        EXPECT_TRUE(Model().UndoStack().isClean());
    }
}

// A cancelled import keeps what it had imported, as one step.
TEST_F(EditorWindow, CancelledImportKeepsWhatCameBefore)
{
    MakeCatalogue(kTwo);
    Open();
    QStringList many;
    for (int i = 0; i < 20; ++i)
        many << Photo("Foto" + std::to_string(i) + ".jpg", 2400, 1600);
    QTimer cancel;
    QObject::connect(&cancel, &QTimer::timeout, [this] {
        if (auto* progress = window->findChild<QProgressDialog*>(); progress && progress->value() >= 1)
            progress->findChild<QPushButton*>()->click();  // "Abbrechen"
    });
    cancel.start(1);
    window->AddPhotos(many, 2);
    EXPECT_GE(Model().rowCount(), 3);
    EXPECT_LT(Model().rowCount(), 22);
    EXPECT_EQ(Model().UndoStack().count(), 1);
}

TEST_F(EditorWindow, PreviewShowsTheAnswerListAsTheQuizFillsIt)
{
    MakeCatalogue({{"Hausschaf", "Schaf", "12"}, {"Merinoschaf", "Schaf", "2"}, {"Alpaka", "-", "2"}});
    Open();
    TPreviewPanel& preview = *window->preview;
    preview.level->setCurrentIndex(1);
    preview.shortNames->setChecked(true);
    QStringList shown;
    for (int i = 0; i < preview.answers->count(); ++i)
        shown << preview.answers->item(i)->text();
    EXPECT_EQ(shown, QStringList({"-Keine Antwort-", "Alpaka", "Schaf"}));
    EXPECT_EQ(preview.questions->text(), QStringLiteral("Fragen: 3 für einen Spieler, 2 für zwei Spieler"));
}

// Everything by keyboard: Space toggles a level, Ctrl+Down and Ctrl+Up move
// the row, Ctrl+Z undoes; a screen reader hears each cell's meaning.
TEST_F(EditorWindow, KeyboardAloneAndCellsThatSayWhatTheyHold)
{
    MakeCatalogue(kTwo);
    Open();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTableView* table = window->table;
    table->setFocus();
    table->setCurrentIndex(Model().index(0, TAnimalTableModel::FirstLevelColumn + 2));
    QTest::keyClick(table, Qt::Key_Space);
    EXPECT_EQ(Model().Document().Rows()[0].record.Levels.Text(), "123");
    QTest::keyClick(table, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(NameAt(1), "Elch");
    EXPECT_EQ(table->currentIndex().row(), 1) << "the moved row stays the current one";
    QTest::keyClick(table, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(NameAt(0), "Elch");
    QTest::keyClick(table, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(table, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(NameAt(0), "Elch");
    EXPECT_EQ(Model().Document().Rows()[0].record.Levels.Text(), "12");

    // Alt and a letter reach each control; no letter does two things.
    QStringList texts;
    for (QAction* menu : window->menuBar()->actions())
        texts << menu->text();
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        texts << button->text();
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->buddy())
            texts << label->text();
    }
    QStringList keys;
    for (const QString& text : texts) {
        if (const qsizetype at = text.indexOf(QLatin1Char('&')); at >= 0 && at + 1 < text.size())
            keys << text.mid(at + 1, 1).toLower();
    }
    EXPECT_GE(keys.size(), 10) << texts.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), keys.size())
        << texts.join(QStringLiteral(", ")).toStdString();

    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(table);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->text(QAccessible::Name), QStringLiteral("Huftiere des Katalogs"));
    QAccessibleTableInterface* cells = view->tableInterface();
    ASSERT_NE(cells, nullptr);
    EXPECT_EQ(cells->cellAt(0, TAnimalTableModel::NameColumn)->text(QAccessible::Name), QStringLiteral("Elch"));
    EXPECT_EQ(cells->cellAt(1, TAnimalTableModel::FirstLevelColumn)->text(QAccessible::Name),
              QStringLiteral("Level 1: nein"));
    EXPECT_EQ(cells->cellAt(1, TAnimalTableModel::FirstLevelColumn + 3)->text(QAccessible::Name),
              QStringLiteral("Level 4: ja"));
    EXPECT_EQ(cells->cellAt(0, TAnimalTableModel::PictureColumn)->text(QAccessible::Name),
              QStringLiteral("Bild von Elch"));
}

QStringList Problems(TProblemPanel& panel)
{
    panel.WaitForPictures();
    QStringList texts;
    for (int i = 0; i < panel.count(); ++i)
        texts << panel.item(i)->text();
    return texts;
}

// The problems are listed live, pictures as they are in the folder; a
// renamed or newly imported picture is not "missing" before the save. A
// click on a problem selects its row; "Bild einpassen" mends a picture that
// is too large.
TEST_F(EditorWindow, ProblemListFollowsTheChangesAndLeadsToTheRow)
{
    MakeCatalogue({{"Elch", "-", "1234"}, {"Wisent", "-", ""}, {"Gams", "-", "1234"}});
    TJpegRecipe large;
    large.width = large.height = 600;
    catalogue.Write("pics/Gams.jpg", EncodeTestJpeg(large));
    fs::remove(catalogue / "pics/Elch.jpg");
    Open();
    const QStringList before = Problems(*window->problems);
    ASSERT_EQ(before.size(), 3) << before.join('\n').toStdString();
    EXPECT_TRUE(before[0].contains(QStringLiteral("Wisent"))) << before[0].toStdString();
    EXPECT_TRUE(before[1].contains(QStringLiteral("Elch.jpg")) && before[1].contains(QStringLiteral("fehlt")))
        << before[1].toStdString();
    EXPECT_TRUE(before[2].contains(QStringLiteral("Bild einpassen"))) << before[2].toStdString();

    QListWidgetItem* gams = window->problems->item(2);
    window->problems->itemClicked(gams);
    EXPECT_EQ(window->table->currentIndex().row(), 2);
    window->fitAction->trigger();
    ASSERT_TRUE(Model().setData(Model().index(1, TAnimalTableModel::FirstLevelColumn), Qt::Checked, Qt::CheckStateRole));
    ASSERT_TRUE(Model().setData(Model().index(1, TAnimalTableModel::NameColumn), QStringLiteral("Bison"), Qt::EditRole));
    window->AddPhotos({Photo("Reh.jpg")}, 3);
    const QStringList after = Problems(*window->problems);
    ASSERT_EQ(after.size(), 1) << after.join('\n').toStdString();
    EXPECT_TRUE(after[0].contains(QStringLiteral("Elch.jpg")));

    ASSERT_TRUE(window->Save());
    EXPECT_EQ(QImage(Q(catalogue / "pics/Gams.jpg")).size(), QSize(400, 400));
    EXPECT_EQ(Problems(*window->problems), after);
}

// "Öffnen mit" in a file manager hands over huftiere.dat rather than its
// folder; any other file is no catalogue folder.
TEST_F(EditorWindow, OpensTheFolderOfAGivenCatalogueFile)
{
    MakeCatalogue(kTwo);
    window = std::make_unique<TEditorWindow>();
    ASSERT_TRUE(window->OpenFolder(Q(catalogue / "huftiere.dat")));
    EXPECT_EQ(Model().Document().Folder(), Q(catalogue.Path()));
    EXPECT_EQ(Model().rowCount(), 2);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_FALSE(window->OpenFolder(Q(catalogue / "pics/Elch.jpg")));
    EXPECT_EQ(Boxes().size(), 1u);
}

// A folder or catalogue that cannot be read gets a German reason and leaves
// the window as it was.
TEST_F(EditorWindow, UnreadableCataloguesAreExplained)
{
    MakeCatalogue(kTwo);
    Open();
    fs::create_directories(photos / "Ordner/huftiere.dat");
    const struct {
        fs::path folder;
        const char* says;
    } cases[] = {{photos / "gibt-es-nicht", "gibt es nicht"}, {photos / "Ordner", "lässt sich nicht lesen"}};
    for (const auto& c : cases) {
        EXPECT_FALSE(window->OpenFolder(Q(c.folder)));
        const auto boxes = Boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].text.find(c.says), std::string::npos) << boxes[0].text;
        EXPECT_EQ(Model().rowCount(), 2);
    }
}

// A row dragged onto another row. After a drop that moved, the table view
// clears the cells it dragged (Qt's end of a move drag in a table): the
// moved animal keeps its fields all the same, and the move is one step.
TEST_F(EditorWindow, RowDraggedOntoAnotherKeepsItsFields)
{
    MakeCatalogue({{"Elch", "-", "12"}, {"Wisent", "Bison", "34"}, {"Gams", "-", "1234"}});
    Open();
    QTableView* table = window->table;
    table->selectRow(2);
    std::unique_ptr<QMimeData> dragged(Model().mimeData(table->selectionModel()->selectedIndexes()));
    ASSERT_TRUE(Model().dropMimeData(dragged.get(), Qt::MoveAction, -1, -1, Model().index(0, 1)));
    ASSERT_EQ(NameAt(0), "Gams");
    for (const QModelIndex& index : table->selectionModel()->selectedIndexes()) {
        QMap<int, QVariant> roles = Model().itemData(index);
        for (QVariant& value : roles)
            value = QVariant();
        Model().setItemData(index, roles);
    }
    EXPECT_EQ(Model().Document().Rows()[0].record.Levels.Text(), "1234");
    EXPECT_EQ(NameAt(1), "Elch");
    EXPECT_EQ(Model().UndoStack().count(), 1);
    window->saveAction->trigger();
    EXPECT_EQ(ReadAll(catalogue / "huftiere.dat"),
              CatalogueBytes({{"Gams", "-", "1234"}, {"Elch", "-", "12"}, {"Wisent", "Bison", "34"}}));
}

}  // namespace
