// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/model/quiz_program.h"
#include "editor/window/dialog_seam.h"
#include "editor/window/editor_window.h"
#include "editor/window/import_progress.h"
#include "editor/window/preview_panel.h"
#include "editor/window/problem_panel.h"
#include "editor/window/recent_folders.h"
#include "editor/window/screen_reader.h"
#include "editor/window/status_line.h"
#include "platform/spoken_notice.h"
#include "tests/editor/editor_test_files.h"
#include "tests/editor/test_http_server.h"
#include "tests/fixtures/catalogue_folder.h"
#include "tests/fixtures/catalogue_writer.h"
#include "tests/fixtures/jpeg_writer.h"
#include "tests/fixtures/temp_folder.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QProgressDialog>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QThread>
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
            asked.push_back(q);
            askedDefault = q.byDefault;
            return answer;
        });
        editor_seam::ChooseFiles([this](const QString& start) {
            photoChooserStart = start;
            return chosenFiles;
        });
        editor_seam::ChooseFile([this](const QString& title, const QString&) {
            fileChooserTitle = title;
            return chosenFiles.value(0);
        });
        editor_seam::ChooseFolders([this] { return chosenFolder; });
        editor_seam::StartPrograms([this](const QString& program, const QString& folder, qint64* pid) {
            started.push_back({program.toStdString(), folder.toStdString()});
            if (!quizStandIn)
                return true;
            const bool ok = QProcess::startDetached(QStringLiteral("sleep"), {QStringLiteral("60")}, folder, pid);
            quizzes.push_back(FollowQuiz(*pid));
            return ok;
        });
    }
    ~EditorWindow() override
    {
        answer = TAnswer::No;  // no question blocks the window's end
        window.reset();
        editor_seam::AnswerQuestions({});
        editor_seam::TellUsers({});
        editor_seam::ChooseFiles({});
        editor_seam::ChooseFile({});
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
    std::vector<editor_seam::TQuestion> asked;
    QString fileChooserTitle;
    std::vector<TToldBox> told;
    TAnswer askedDefault = TAnswer::Yes;
    QStringList chosenFiles;
    QString chosenFolder;
    QString photoChooserStart;
    std::vector<std::pair<std::string, std::string>> started;
    bool quizStandIn = false;  // start `sleep 60` for the quiz
    std::vector<TQuizProcess> quizzes;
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
    EXPECT_EQ(window->status->text(),
              QStringLiteral("In „%1“ gibt es keine huftiere.dat: Hier beginnt ein neuer Katalog.")
                  .arg(QDir::toNativeSeparators(Q(other.Path()))));
    ASSERT_TRUE(window->OpenFolder(Q(catalogue.Path())));
    EXPECT_EQ(window->status->text(), QString());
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

// What a web browser drags: its pixels, or its web address, which is fetched
// (here from a server of the test's own on 127.0.0.1); a failure says why.
TEST_F(EditorWindow, ImagesDraggedFromAWebBrowserAreTaken)
{
    MakeCatalogue(kTwo);
    Open();
    TTestHttpServer server;
    TJpegRecipe wide;
    wide.width = 300;
    wide.height = 100;
    server.Serve("/tiere/Gams.jpg", QByteArray::fromStdString(EncodeTestJpeg(wide)), "image/jpeg");
    server.Serve("/tiere/seite.jpg", "<html>keine Bilddaten</html>", "image/jpeg");

    QMimeData pixels;
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    pixels.setImageData(image);
    ASSERT_TRUE(Model().dropMimeData(&pixels, Qt::CopyAction, 2, 0, {}));
    ASSERT_EQ(Model().rowCount(), 3);
    EXPECT_EQ(NameAt(2), "Bild aus dem Browser");

    // The address is fetched once the drop has returned, with its progress
    // dialog's own event loop.
    auto settle = [] { QCoreApplication::processEvents(); };
    QMimeData address;
    address.setUrls({server.Url(QStringLiteral("/tiere/Gams.jpg"))});
    ASSERT_TRUE(Model().dropMimeData(&address, Qt::CopyAction, 0, 0, {}));
    settle();
    ASSERT_EQ(Model().rowCount(), 4);
    EXPECT_EQ(NameAt(0), "Gams");
    window->saveAction->trigger();
    EXPECT_EQ(QImage(Q(catalogue / "pics/Gams.jpg")).size(), QSize(300, 100));
    EXPECT_TRUE(Boxes().empty());

    const TPictureRef before = Model().Document().Rows()[1].picture;
    ASSERT_TRUE(Model().dropMimeData(&address, Qt::CopyAction, -1, -1, Model().index(1, 0)));
    settle();
    EXPECT_EQ(Model().rowCount(), 4);
    EXPECT_NE(Model().Document().Rows()[1].picture, before) << "dropped onto a row, it replaces the picture";

    const struct {
        QUrl url;
        const char* says;
    } failures[] = {
        {server.Url(QStringLiteral("/tiere/fehlt.jpg")), "Fehler 404"},
        {server.Url(QStringLiteral("/tiere/seite.jpg")), "kein lesbares Bild"},
        {QUrl(QStringLiteral("ftp://127.0.0.1/Gams.jpg")), "Web-Adressen"},
    };
    for (const auto& f : failures) {
        QMimeData refused;
        refused.setUrls({f.url});
        ASSERT_TRUE(Model().dropMimeData(&refused, Qt::CopyAction, 0, 0, {}));
        settle();
        EXPECT_EQ(Model().rowCount(), 4);
        const auto boxes = Boxes();
        ASSERT_EQ(boxes.size(), 1u) << f.says;
        EXPECT_NE(boxes[0].text.find(f.says), std::string::npos) << boxes[0].text;
    }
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

// A name cut from a long file name is offered whole in its cell, marked as
// a typed name that is too long, and the status line says so; Escape keeps
// the cut name, and a name that fits is offered as it is.
TEST_F(EditorWindow, ANameCutFromALongFileNameIsMarkedAndSaidSo)
{
    MakeCatalogue(kTwo);
    Open();
    const QString longName = QStringLiteral("Okapi (Waldgiraffe) aus dem Kongo-Regenwald");
    fs::copy_file(Photo("Elch.jpg").toStdString(), (photos / (longName.toStdString() + ".jpg")));
    window->AddPhotos({Q(photos / (longName.toStdString() + ".jpg"))}, 2);
    ASSERT_EQ(Model().rowCount(), 3);
    EXPECT_EQ(NameAt(2), "Okapi (Waldgiraffe) aus dem Ko") << "the row holds what fits";
    auto* editor = qobject_cast<QLineEdit*>(window->table->indexWidget(window->table->currentIndex()));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), longName);
    const auto* mark = editor->findChild<QLabel*>(QStringLiteral("overLength"));
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->isVisible());
    EXPECT_EQ(mark->text(), QStringLiteral("13 zu lang"));
    EXPECT_EQ(window->status->text().toStdString(),
              "Der Name aus dem Dateinamen ist 13 Zeichen zu lang (Umlaute zählen doppelt); in der Tabelle steht er "
              "gekürzt als „Okapi (Waldgiraffe) aus dem Ko“. Kürzen Sie ihn selbst, oder Esc behält die Kürzung.");
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(NameAt(2), "Okapi (Waldgiraffe) aus dem Ko");

    window->AddPhotos({Photo("Gams.jpg")}, 3);
    editor = qobject_cast<QLineEdit*>(window->table->indexWidget(window->table->currentIndex()));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("Gams"));
    EXPECT_FALSE(editor->findChild<QLabel*>(QStringLiteral("overLength"))->isVisible());
}

// A paste takes the picture file's bytes where the clipboard offers them,
// as the tool takes a file (a JPEG upright by its Exif orientation), and
// the pixels otherwise.
TEST_F(EditorWindow, PastesAPictureFromTheClipboard)
{
    MakeCatalogue(kTwo);
    Open();
    QImage clear(800, 600, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(clear.save(&buffer, "PNG"));
    TJpegRecipe turned;
    turned.width = 300, turned.height = 100, turned.exifOrientation = 6;
    const QByteArray jpeg = QByteArray::fromStdString(EncodeTestJpeg(turned));
    const struct {
        const char* label;
        std::function<void(QMimeData&)> offer;
        QSize saved;
        bool white;
    } cases[] = {
        {"pixels", [&](QMimeData& m) { m.setImageData(clear); }, {400, 300}, true},
        {"PNG bytes", [&](QMimeData& m) { m.setData(QStringLiteral("image/png"), png); }, {400, 300}, true},
        {"JPEG bytes", [&](QMimeData& m) { m.setData(QStringLiteral("image/jpeg"), jpeg); }, {100, 300}, false},
    };
    for (const auto& c : cases) {
        auto* offered = new QMimeData;
        c.offer(*offered);
        QApplication::clipboard()->setMimeData(offered);
        window->table->setFocus();
        window->PastePicture();
        const int row = Model().rowCount() - 1;
        ASSERT_EQ(row, 2) << c.label;
        EXPECT_EQ(NameAt(row), "Eingefügtes Bild");
        window->saveAction->trigger();
        ASSERT_TRUE(HasPicture("Eingefügtes Bild")) << c.label;
        QImage saved(Q(catalogue / "pics/Eingefügtes Bild.jpg"));
        EXPECT_EQ(saved.size(), c.saved) << c.label;
        if (c.white) {
            EXPECT_EQ(saved.pixelColor(10, 10).lightness(), 255) << c.label << ": transparency becomes white";
        }
        Model().UndoStack().undo();
    }
    EXPECT_TRUE(Boxes().empty());
    QApplication::clipboard()->setMimeData(new QMimeData);
    window->PastePicture();
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Die Zwischenablage enthält kein Bild.");
}

// An import that takes longer than half a second shows that it is under
// way; a quick one shows nothing.
TEST_F(EditorWindow, ASlowPasteShowsProgress)
{
    MakeCatalogue(kTwo);
    Open();
    for (const int ms : {0, kProgressAfterMs + 400}) {
        bool shown = false;
        QTimer::singleShot(kProgressAfterMs + 200, [&] {
            for (const QProgressDialog* progress : window->findChildren<QProgressDialog*>())
                shown = shown || progress->isVisible();
        });
        const TImportedPhoto photo = ImportOneWithProgress(window.get(), [ms] {
            QThread::msleep(static_cast<unsigned long>(ms));
            return TImportedPhoto{{}, "x", QByteArray("jpeg"), {}, {}};
        });
        EXPECT_EQ(photo.jpeg, "jpeg");
        QTest::qWait(kProgressAfterMs + 300 - ms);
        EXPECT_EQ(shown, ms > kProgressAfterMs) << ms << " ms";
        EXPECT_TRUE(window->findChildren<QProgressDialog*>().empty() || !window->findChild<QProgressDialog*>()->isVisible());
    }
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

// F5 while the quiz started before is still open ends that one and starts
// the quiz anew on the saved catalogue: never two quiz windows.
TEST_F(EditorWindow, QuizStartedAgainReplacesTheOneStillOpen)
{
    MakeCatalogue(kTwo);
    Open();
    quizStandIn = true;
    window->StartQuiz();
    ASSERT_EQ(quizzes.size(), 1u);
    EXPECT_TRUE(QuizRuns(quizzes[0]));
    EXPECT_FALSE(QuizRuns({quizzes[0].pid, quizzes[0].began + 1})) << "another process under the same id";
    Model().MoveAnimal(1, 0);
    window->StartQuiz();
    ASSERT_EQ(quizzes.size(), 2u);
    EXPECT_FALSE(QuizRuns(quizzes[0])) << "the first quiz has ended";
    EXPECT_TRUE(QuizRuns(quizzes[1]));
    EXPECT_EQ(ReadAll(catalogue / "huftiere.dat"), CatalogueBytes({kTwo[1], kTwo[0]}));
    EndQuiz(quizzes[1]);
    EXPECT_FALSE(QuizRuns(quizzes[1]));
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
    const QString typing = window->status->text();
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

// The preview opens where the quiz starts (level 2, short names) and follows
// every edit in place: the entry the user stands on stays current.
TEST_F(EditorWindow, PreviewShowsTheAnswerListAsTheQuizFillsIt)
{
    MakeCatalogue({{"Hausschaf", "Schaf", "12"}, {"Merinoschaf", "Schaf", "2"}, {"Alpaka", "-", "2"}, {"Elch", "-", "1"}});
    Open();
    TPreviewPanel& preview = *window->preview;
    auto shown = [&preview] {
        QStringList texts;
        for (int i = 0; i < preview.answerList->rowCount(); ++i)
            texts << preview.answerList->Text(i);
        return texts;
    };
    EXPECT_EQ(preview.level->currentText(), QStringLiteral("Level 2"));
    EXPECT_TRUE(preview.shortNames->isChecked());
    EXPECT_EQ(shown(), QStringList({"-Keine Antwort-", "Alpaka", "Schaf"}));
    EXPECT_EQ(preview.questions->text(), QStringLiteral("Fragen: 3 für einen Spieler, 2 für zwei Spieler"));
    preview.answers->setCurrentIndex(preview.answerList->index(2));

    // Elch joins level 2, between the two; the Alpaka is renamed past them.
    ASSERT_TRUE(Model().setData(Model().index(3, TAnimalTableModel::FirstLevelColumn + 1), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(shown(), QStringList({"-Keine Antwort-", "Alpaka", "Elch", "Schaf"}));
    EXPECT_EQ(preview.answers->currentIndex().data().toString(), QStringLiteral("Schaf"));
    ASSERT_TRUE(Model().setData(Model().index(2, TAnimalTableModel::NameColumn), QStringLiteral("Vikunja"), Qt::EditRole));
    EXPECT_EQ(shown(), QStringList({"-Keine Antwort-", "Elch", "Schaf", "Vikunja"}));
    EXPECT_EQ(preview.answers->currentIndex().data().toString(), QStringLiteral("Schaf"));
    EXPECT_EQ(preview.questions->text(), QStringLiteral("Fragen: 4 für einen Spieler, 4 für zwei Spieler"));

    // Without short names: the full names in catalogue order.
    preview.shortNames->setChecked(false);
    EXPECT_EQ(shown(), QStringList({"-Keine Antwort-", "Hausschaf", "Merinoschaf", "Vikunja", "Elch"}));
    Model().UndoStack().undo();
    EXPECT_EQ(shown(), QStringList({"-Keine Antwort-", "Hausschaf", "Merinoschaf", "Alpaka", "Elch"}));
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
              QStringLiteral("Wisent, Level 1"));
    EXPECT_EQ(cells->cellAt(0, TAnimalTableModel::PictureColumn)->text(QAccessible::Name),
              QStringLiteral("Bild von Elch"));
}

QStringList Problems(TProblemPanel& panel)
{
    panel.WaitForPictures();
    QStringList texts;
    for (int i = 0; i < panel.List().rowCount(); ++i)
        texts << panel.List().Text(i);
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

    emit window->problems->clicked(window->problems->model()->index(2, 0));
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

// A name too long for its field stays as typed, marked in its cell with how
// much too long it is; nothing is cut, and it is refused with the reason.
TEST_F(EditorWindow, TooLongNameStaysAsTypedAndIsRefusedVisibly)
{
    MakeCatalogue(kTwo);
    Open();
    const QString typed = QStringLiteral("Schwarzbuntes Holstein-Friesian-Rind");  // 36 bytes
    window->table->setCurrentIndex(Model().index(0, TAnimalTableModel::NameColumn));
    window->table->edit(window->table->currentIndex());
    auto* edit = window->table->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    edit->insert(typed);  // as a paste arrives
    EXPECT_EQ(edit->text(), typed);
    auto* mark = edit->findChild<QLabel*>(QStringLiteral("overLength"));
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->isVisible());
    EXPECT_EQ(mark->text(), QStringLiteral("6 zu lang"));
    EXPECT_EQ(window->status->text().toStdString(),
              "Der Name ist 6 Zeichen zu lang (Umlaute zählen doppelt); erlaubt sind 30.");

    QTest::keyClick(edit, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->table->viewport()->findChild<QLineEdit*>(), edit) << "Enter does not take it";
    EXPECT_EQ(edit->text(), typed);
    EXPECT_EQ(NameAt(0), "Elch");

    edit->backspace();
    EXPECT_EQ(mark->text(), QStringLiteral("5 zu lang"));
    window->saveAction->trigger();  // takes what is typed, and refuses it
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("5 Zeichen zu lang"), std::string::npos) << boxes[0].text;
    EXPECT_EQ(NameAt(0), "Elch");
    EXPECT_EQ(ReadAll(catalogue / "huftiere.dat"), CatalogueBytes(kTwo));
}

// Bytes after the last animal are explained in plain words and removed only
// when the user chooses so, as one undo step.
TEST_F(EditorWindow, BytesAfterTheLastAnimalGoOnlyWhenTheUserChooses)
{
    MakeCatalogue(kTwo);
    catalogue.Write("huftiere.dat", CatalogueBytes(kTwo) + "0123456789");
    Open();
    const QStringList listed = Problems(*window->problems);
    ASSERT_EQ(listed.size(), 1);
    EXPECT_TRUE(listed[0].contains(QStringLiteral("10 Bytes, die zu keinem Tier gehören"))) << listed[0].toStdString();
    const QModelIndex note = window->problems->model()->index(0, 0);

    answer = TAnswer::No;
    emit window->problems->activated(note);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(askedDefault, TAnswer::No);
    EXPECT_EQ(Model().Document().Trailing().size(), 10u);
    window->saveAction->trigger();
    EXPECT_EQ(ReadAll(catalogue / "huftiere.dat"), CatalogueBytes(kTwo) + "0123456789");

    answer = TAnswer::Yes;
    emit window->problems->activated(window->problems->model()->index(0, 0));
    EXPECT_TRUE(Model().Document().Trailing().empty());
    EXPECT_EQ(Problems(*window->problems), QStringList{QStringLiteral("Keine Probleme gefunden.")});
    Model().UndoStack().undo();
    EXPECT_EQ(Model().Document().Trailing(), "0123456789");
    Model().UndoStack().redo();
    window->saveAction->trigger();
    EXPECT_EQ(ReadAll(catalogue / "huftiere.dat"), CatalogueBytes(kTwo));
}

// "Speichern unter …" makes a folder whose name the user typed into the
// chooser, there and through the test seam alike.
TEST_F(EditorWindow, SaveAsMakesANewFolderTypedInTheChooser)
{
    MakeCatalogue(kTwo);
    Open();
    chosenFolder = Q(photos / "Neu/Katalog");
    ASSERT_TRUE(window->SaveAs());
    EXPECT_EQ(ReadAll(photos / "Neu/Katalog/huftiere.dat"), CatalogueBytes(kTwo));
    EXPECT_TRUE(fs::exists(photos / "Neu/Katalog/pics/Wisent.jpg"));

}

// Both folder choosers take a new name typed into them, by their button as
// by Return, and make the folder.
TEST_F(EditorWindow, FolderChoosersTakeANewNameByButtonAndByReturn)
{
    MakeCatalogue(kTwo);
    Open();
    editor_seam::ChooseFolders({});
    QAction* newCatalogue = nullptr;
    for (QAction* action : window->findChildren<QAction*>()) {
        if (action->text() == QStringLiteral("&Neuer Katalog …"))
            newCatalogue = action;
    }
    ASSERT_NE(newCatalogue, nullptr);
    const struct {
        const char* folder;
        bool byButton;
        bool saveAs;  // else "Neuer Katalog"
    } cases[] = {
        {"Getippt", false, true},
        {"Geklickt", true, true},
        {"NeuGetippt", false, false},
        {"NeuGeklickt", true, false},
    };
    for (const auto& c : cases) {
        const QString typed = Q(photos / c.folder);
        bool answered = false, enabled = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(typed);
            QPushButton* choose = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open);
            enabled = choose->isEnabled();
            if (c.byButton)
                choose->click();
            else
                QTest::keyClick(name, Qt::Key_Return);
            answered = dialog->result() == QDialog::Accepted;
            if (!answered)
                dialog->reject();
        });
        if (c.saveAs)
            EXPECT_TRUE(window->SaveAs()) << c.folder;
        else
            newCatalogue->trigger();
        EXPECT_TRUE(answered) << c.folder << ": the chooser takes a name that is not there yet";
        EXPECT_TRUE(enabled) << c.folder << ": its button is not greyed for it";
        EXPECT_TRUE(fs::is_directory(photos / c.folder)) << c.folder;
        if (c.saveAs) {
            EXPECT_EQ(ReadAll(photos / c.folder / "huftiere.dat"), CatalogueBytes(kTwo));
        } else {
            EXPECT_EQ(Model().Document().Folder(), Q(photos / c.folder)) << "the new catalogue's folder";
            EXPECT_EQ(Model().rowCount(), 0);
        }
    }
}

// "Hilfe": F1 shows a short guide beside the window, "Über" the version,
// the licence and where the demo's photos come from.
TEST_F(EditorWindow, HelpMenuHasAGuideOnF1AndAnAboutBox)
{
    MakeCatalogue(kTwo);
    Open();
    QMenu* help = nullptr;
    for (QAction* menu : window->menuBar()->actions()) {
        if (menu->text() == QStringLiteral("Hil&fe"))
            help = menu->menu();
    }
    ASSERT_NE(help, nullptr);
    ASSERT_EQ(help->actions().size(), 2);

    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window->table, Qt::Key_F1);
    auto* guide = window->findChild<QTextEdit*>(QStringLiteral("guide"));
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->isVisible());
    EXPECT_TRUE(guide->toPlainText().contains(QStringLiteral("Bilder hinzufügen")));
    EXPECT_TRUE(guide->toPlainText().contains(QStringLiteral("F5")));
    EXPECT_TRUE(guide->toPlainText().contains(QStringLiteral("„Als Quiz-Datei weitergeben …“")));

    help->actions()[1]->trigger();
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    for (const char* says : {"Wildrix-Katalog " WILDRIX_VERSION, "GPL-3+", "Tux Paint", "tuxpaint-stamps-default"})
        EXPECT_NE(boxes[0].text.find(says), std::string::npos) << says << " in " << boxes[0].text;
}

// With the whole row highlighted, the current cell stands apart from the
// others of its row, wherever it is.
TEST_F(EditorWindow, CurrentCellStandsOutOfItsHighlightedRow)
{
    MakeCatalogue(kTwo);
    Open();
    QTableView* table = window->table;
    const int level = TAnimalTableModel::FirstLevelColumn;
    for (const int column : {level, level + 2, static_cast<int>(TAnimalTableModel::NameColumn)}) {
        table->setCurrentIndex(Model().index(1, column));
        const QImage shown = table->viewport()->grab().toImage();
        // A point inside each cell clear of its text and check box.
        auto inside = [&](int c) {
            const QRect cell = table->visualRect(Model().index(1, c));
            return shown.pixel(cell.left() + 6, cell.top() + 5);
        };
        const QRgb highlighted = inside(column == level ? level + 1 : level);
        EXPECT_NE(inside(column), highlighted) << "column " << column;
        const QRect cell = table->visualRect(Model().index(1, column));
        EXPECT_EQ(shown.pixel(cell.left() + 1, cell.center().y()), highlighted) << "framed in the highlight";
    }
}

// Until the picture check of the latest change has answered, the list says
// it is checking, never that there are no problems.
TEST_F(EditorWindow, ProblemListSaysItIsCheckingUntilThePicturesAreChecked)
{
    MakeCatalogue(kTwo);
    Open();
    const QString checking = QStringLiteral("Die Bilder werden geprüft …");
    auto last = [this] { return window->problems->List().Text(window->problems->List().rowCount() - 1); };
    EXPECT_EQ(last(), checking);
    EXPECT_EQ(Problems(*window->problems), QStringList{QStringLiteral("Keine Probleme gefunden.")});
    // Level 3 loses its only animal.
    ASSERT_TRUE(Model().setData(Model().index(1, TAnimalTableModel::FirstLevelColumn + 2), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(last(), checking);
    EXPECT_EQ(Problems(*window->problems).size(), 1);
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

// What the window tells a screen reader beyond Qt's own events: each with the name and
// state of what it is about when it was sent.
struct THeard {
    QAccessible::Event type;
    QAccessible::Role role;
    QString name;
    bool checked;
};
std::vector<THeard> gHeard;
QStringList gSaid;

void Hear(QAccessibleEvent* event)
{
    QAccessibleInterface* about = event->accessibleInterface();
    gHeard.push_back({event->type(), about ? about->role() : QAccessible::NoRole,
                      about ? about->text(QAccessible::Name) : QString(), about && about->state().checked});
}

// Listens as a screen reader would, for the time it lives.
class TScreenReader {
public:
    TScreenReader()
    {
        gHeard.clear();
        gSaid.clear();
        editor_seam::ListenAsScreenReader(Hear);
        spoken_notice_seam::Listen([](const QString& words) { gSaid << words; });
    }
    ~TScreenReader()
    {
        editor_seam::ListenAsScreenReader({});
        spoken_notice_seam::Listen({});
    }
    // The events of `type` heard so far, and forgets them all.
    std::vector<THeard> Take(QAccessible::Event type)
    {
        QCoreApplication::processEvents();
        std::vector<THeard> found;
        for (const THeard& heard : gHeard) {
            if (heard.type == type)
                found.push_back(heard);
        }
        gHeard.clear();
        return found;
    }
    // The words said wherever the focus is, and forgets all.
    QStringList Alerts()
    {
        Take(QAccessible::Alert);
        QStringList words;
        words.swap(gSaid);
        return words;
    }
};

QAccessibleInterface* CellAt(QTableView* table, int row, int column)
{
    return QAccessible::queryAccessibleInterface(table)->tableInterface()->cellAt(row, column);
}

// A level cell is a check box of its animal: named by both, checkable,
// checked when on, and telling its change; the rows are named by their
// animals; an empty short name is called so; undo names the animal.
TEST_F(EditorWindow, LevelCellsSayWhoseLevelTheyAreAndWhenTheyChange)
{
    MakeCatalogue({{"Hausrind", "-", "12"}, {"Wisent", "Bison", "34"}});
    Open();
    TScreenReader reader;
    QTableView* table = window->table;
    const int level3 = TAnimalTableModel::FirstLevelColumn + 2;
    QAccessibleInterface* cell = CellAt(table, 0, level3);
    EXPECT_EQ(cell->text(QAccessible::Name), QStringLiteral("Hausrind, Level 3"));
    EXPECT_EQ(cell->role(), QAccessible::CheckBox);
    EXPECT_TRUE(cell->state().checkable);
    EXPECT_FALSE(cell->state().checked);
    EXPECT_EQ(CellAt(table, 0, TAnimalTableModel::NameColumn)->role(), QAccessible::Cell);
    EXPECT_TRUE(CellAt(table, 0, TAnimalTableModel::FirstLevelColumn)->state().checked);
    const QList<QAccessibleInterface*> rowHeaders = cell->tableCellInterface()->rowHeaderCells();
    ASSERT_EQ(rowHeaders.size(), 1);
    EXPECT_EQ(rowHeaders[0]->text(QAccessible::Name), QStringLiteral("Hausrind"));
    EXPECT_EQ(CellAt(table, 0, TAnimalTableModel::ShortNameColumn)->text(QAccessible::Name),
              QStringLiteral("kein Kurzname"));
    EXPECT_EQ(CellAt(table, 1, TAnimalTableModel::ShortNameColumn)->text(QAccessible::Name), QStringLiteral("Bison"));
    // Every child is there and knows its place, the corner too.
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(table);
    ASSERT_EQ(view->childCount(), 3 * (TAnimalTableModel::ColumnCount + 1));
    for (int i = 0; i < view->childCount(); ++i) {
        ASSERT_NE(view->child(i), nullptr) << i;
        EXPECT_EQ(view->indexOfChild(view->child(i)), i);
        EXPECT_EQ(view->child(i)->parent(), view);
    }
    EXPECT_EQ(view->child(1)->text(QAccessible::Name), QStringLiteral("Bild"));

    QAction* undo = nullptr;
    for (QAction* action : window->findChildren<QAction*>()) {
        if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_Z))
            undo = action;
    }
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->text(), QStringLiteral("&Rückgängig"));

    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    table->setFocus();
    table->setCurrentIndex(Model().index(0, level3));
    reader.Take(QAccessible::StateChanged);
    QTest::keyClick(table, Qt::Key_Space);
    EXPECT_EQ(Model().Document().Rows()[0].record.Levels.Text(), "123");
    const std::vector<THeard> changes = reader.Take(QAccessible::StateChanged);
    EXPECT_TRUE(std::any_of(changes.begin(), changes.end(), [](const THeard& heard) {
        return heard.name == QStringLiteral("Hausrind, Level 3") && heard.checked;
    })) << changes.size();
    EXPECT_EQ(undo->text(), QStringLiteral("&Rückgängig: Level 3 für „Hausrind“ an"));
}

// The texts of the preview and of the notice are what a screen reader reads;
// a read-only folder, a save, a refused name and a new problem are
// announced with their words.
TEST_F(EditorWindow, WhatTheWindowSaysReachesAScreenReader)
{
    MakeCatalogue(kTwo);
    fs::permissions(catalogue.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    TScreenReader reader;
    Open();
    fs::permissions(catalogue.Path(), fs::perms::owner_all);
    const QString notice = QAccessible::queryAccessibleInterface(window->readOnlyNotice)->text(QAccessible::Name);
    EXPECT_TRUE(notice.contains(QStringLiteral("schreibgeschützt"))) << notice.toStdString();
    QStringList alerts = reader.Alerts();
    ASSERT_FALSE(alerts.isEmpty());
    EXPECT_TRUE(alerts.back().contains(QStringLiteral("schreibgeschützt"))) << alerts.join('|').toStdString();
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(window->preview->questions)
                    ->text(QAccessible::Name)
                    .startsWith(QStringLiteral("Fragen: ")));

    Open();
    reader.Alerts();
    ASSERT_TRUE(window->Save());
    alerts = reader.Alerts();
    ASSERT_EQ(alerts.size(), 1) << alerts.join('|').toStdString();
    EXPECT_TRUE(alerts[0].startsWith(QStringLiteral("Gespeichert in"))) << alerts[0].toStdString();

    EXPECT_FALSE(Model().setData(Model().index(1, TAnimalTableModel::NameColumn), QStringLiteral("Elch"), Qt::EditRole));
    alerts = reader.Alerts();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_TRUE(alerts[0].startsWith(QStringLiteral("Nicht übernommen: ")) && alerts[0].contains(QStringLiteral("Elch")))
        << alerts[0].toStdString();

    ASSERT_TRUE(Model().setData(Model().index(1, TAnimalTableModel::FirstLevelColumn + 2), Qt::Unchecked,
                                Qt::CheckStateRole));
    ASSERT_TRUE(Model().setData(Model().index(1, TAnimalTableModel::FirstLevelColumn + 3), Qt::Unchecked,
                                Qt::CheckStateRole));
    alerts = reader.Alerts();
    ASSERT_EQ(alerts.size(), 2) << alerts.join('|').toStdString();
    EXPECT_EQ(alerts[0], QStringLiteral("Neues Problem: Level 3 hat keine Huftiere"));
    EXPECT_TRUE(alerts[1].startsWith(QStringLiteral("2 neue Probleme, als erstes: ")) &&
                alerts[1].contains(QStringLiteral("Wisent")))
        << alerts[1].toStdString();
}

QAction* UndoOrRedo(TEditorWindow& window, bool redo)
{
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->shortcut() == QKeySequence(Qt::CTRL | (redo ? Qt::Key_Y : Qt::Key_Z)))
            return action;
    }
    return nullptr;
}

// An undo and a redo say what they did, with a problem that they bring; a
// problem told as new leaves the status line once it is mended, and only
// that message.
TEST_F(EditorWindow, UndoSaysWhatItDidAndAMendedProblemLeavesTheStatusLine)
{
    MakeCatalogue(kTwo);
    Open();
    TScreenReader reader;
    QAction* undo = UndoOrRedo(*window, false);
    QAction* redo = UndoOrRedo(*window, true);
    ASSERT_TRUE(undo && redo);
    // Wisent alone is in level 3.
    const QModelIndex level3 = Model().index(1, TAnimalTableModel::FirstLevelColumn + 2);
    ASSERT_TRUE(Model().setData(level3, Qt::Unchecked, Qt::CheckStateRole));
    const QString problem = QStringLiteral("Neues Problem: Level 3 hat keine Huftiere");
    EXPECT_EQ(reader.Alerts(), QStringList{problem});
    EXPECT_EQ(window->status->text(), problem);
    ASSERT_TRUE(Model().setData(level3, Qt::Checked, Qt::CheckStateRole));
    QCoreApplication::processEvents();
    EXPECT_EQ(window->status->text(), QString()) << "the problem is mended";

    undo->trigger();  // the problem is back
    QStringList said = reader.Alerts();
    ASSERT_FALSE(said.isEmpty());
    EXPECT_EQ(said.back(), QStringLiteral("Rückgängig gemacht: Level 3 für „Wisent“ an. ") + problem);
    redo->trigger();
    said = reader.Alerts();
    EXPECT_EQ(said, QStringList{QStringLiteral("Wiederholt: Level 3 für „Wisent“ an")});
    QCoreApplication::processEvents();
    EXPECT_EQ(window->status->text(), said.value(0)) << "not a problem's message";

    undo->trigger();  // the problem is back
    ASSERT_TRUE(window->Save());
    ASSERT_TRUE(Model().setData(level3, Qt::Checked, Qt::CheckStateRole));
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->status->text().startsWith(QStringLiteral("Gespeichert in"))) << "a later message stays";
}

// A list that takes the focus tells which entry the cursor is on: Orca
// would say only how many it has.
TEST_F(EditorWindow, AListTakingTheFocusReportsItsCurrentEntry)
{
    MakeCatalogue(kTwo);
    Open();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    TScreenReader reader;
    for (QAbstractItemView* list : {static_cast<QAbstractItemView*>(window->problems),
                                    static_cast<QAbstractItemView*>(window->preview->answers)}) {
        reader.Take(QAccessible::Focus);
        list->setFocus(Qt::TabFocusReason);
        const QString entry = list->currentIndex().data().toString();
        ASSERT_FALSE(entry.isEmpty());
        const std::vector<THeard> focus = reader.Take(QAccessible::Focus);
        EXPECT_TRUE(std::any_of(focus.begin(), focus.end(), [&](const THeard& heard) {
            return heard.role == QAccessible::ListItem && heard.name == entry;
        })) << entry.toStdString();
    }
}

// An opened cell editor says which cell it edits and its text, also when
// the text is empty (F2 on an empty short name, Tab into the next cell's
// editor); the preview's level list is named with the level chosen.
TEST_F(EditorWindow, AnOpenedCellEditorAndThePreviewLevelSayWhatTheyHold)
{
    MakeCatalogue(kTwo);
    Open();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    TScreenReader reader;
    window->table->setFocus();
    window->table->setCurrentIndex(Model().index(0, TAnimalTableModel::NameColumn));
    QTest::keyClick(window->table, Qt::Key_F2);
    EXPECT_EQ(reader.Alerts(), QStringList{QStringLiteral("Name von „Elch“: Elch")});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(reader.Alerts(), QStringList{QStringLiteral("Kurzname von „Elch“: leer")});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);

    window->preview->level->setCurrentIndex(2);
    QLabel* label = nullptr;
    for (QLabel* candidate : window->preview->findChildren<QLabel*>()) {
        if (candidate->buddy() == window->preview->level)
            label = candidate;
    }
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name),
              QStringLiteral("Level der Vorschau: Level 3"));

    // Photos added: how many came, after what the opened name says.
    reader.Alerts();
    window->AddPhotos({Photo("Reh.jpg"), Photo("Gams.jpg")}, Model().rowCount());
    const QStringList said = reader.Alerts();
    ASSERT_FALSE(said.isEmpty());
    EXPECT_TRUE(said.back().startsWith(QStringLiteral("2 Fotos übernommen; der Name „Reh“"))) << said.join('|').toStdString();
}

// The guide has a caret at its top, so that the arrow keys read it line by
// line, also when it is opened again.
TEST_F(EditorWindow, TheGuideReadsFromItsTopWithTheArrowKeys)
{
    Open();
    for (int opened = 0; opened < 2; ++opened) {
        window->ShowGuide();
        auto* guide = window->findChild<QTextEdit*>(QStringLiteral("guide"));
        ASSERT_NE(guide, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(guide->window()));
        EXPECT_EQ(QApplication::focusWidget(), guide);
        EXPECT_EQ(guide->textCursor().position(), 0);
        QTest::keyClick(guide, Qt::Key_Down);
        EXPECT_GT(guide->textCursor().position(), 0) << "the caret goes down a line";
        guide->window()->close();
    }
}

// Entf and Ctrl+arrows act on the table's animal only from the table; every
// delete asks, keeping the picture by default, and says what it did.
TEST_F(EditorWindow, RowShortcutsActOnlyFromTheTableAndEveryDeleteAsks)
{
    MakeCatalogue({{"Elch", "-", "12"}, {"Wisent", "-", "34"}, {"Gams", "-", "1234"}});
    fs::remove(catalogue / "pics/Elch.jpg");
    Open();
    TScreenReader reader;
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    answer = TAnswer::Yes;
    for (QWidget* elsewhere : {static_cast<QWidget*>(window->problems), static_cast<QWidget*>(window->preview->answers)}) {
        elsewhere->setFocus();
        QTest::keyClick(elsewhere, Qt::Key_Delete);
        QTest::keyClick(elsewhere, Qt::Key_Down, Qt::ControlModifier);
    }
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(Model().rowCount(), 3);
    EXPECT_EQ(NameAt(0), "Elch");

    window->table->setFocus();
    answer = TAnswer::No;
    QTest::keyClick(window->table, Qt::Key_Delete);
    ASSERT_EQ(asked.size(), 1u) << "Elch has no picture and is asked about all the same";
    EXPECT_EQ(Model().rowCount(), 3);
    answer = TAnswer::Yes;
    QTest::keyClick(window->table, Qt::Key_Delete);
    EXPECT_EQ(NameAt(0), "Wisent");
    EXPECT_EQ(reader.Alerts().value(0), QStringLiteral("„Elch“ gelöscht. Ausgewählt: „Wisent“."));

    answer = TAnswer::Cancel;
    QTest::keyClick(window->table, Qt::Key_Delete);
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[2].byDefault, TAnswer::No);
    EXPECT_EQ(asked[2].no, QStringLiteral("Bild &behalten"));
    EXPECT_EQ(asked[2].title, QStringLiteral("Huftier löschen"));
    EXPECT_EQ(Model().rowCount(), 2);
    QTest::keyClick(window->table, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(NameAt(1), "Wisent");
}

// Tab into the table, or Enter on a problem, puts the focus on the current
// cell as a screen reader hears it; Tab goes in the order the eye reads.
TEST_F(EditorWindow, FocusLandsOnTheCurrentCellAndTabFollowsTheLayout)
{
    MakeCatalogue({{"Elch", "-", "12"}, {"Wisent", "", "34"}});
    Open();
    TScreenReader reader;
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->problems->setFocus(Qt::TabFocusReason);
    window->table->setCurrentIndex(Model().index(1, TAnimalTableModel::NameColumn));
    reader.Take(QAccessible::Focus);
    QTest::keyClick(window->problems, Qt::Key_Backtab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), window->table);
    std::vector<THeard> focus = reader.Take(QAccessible::Focus);
    ASSERT_FALSE(focus.empty());
    EXPECT_EQ(focus.back().role, QAccessible::Cell);
    EXPECT_EQ(focus.back().name, QStringLiteral("Wisent"));

    window->problems->setFocus(Qt::TabFocusReason);
    window->problems->setCurrentIndex(window->problems->model()->index(0, 0));
    reader.Take(QAccessible::Focus);
    QTest::keyClick(window->problems, Qt::Key_Return);
    focus = reader.Take(QAccessible::Focus);
    ASSERT_FALSE(focus.empty());
    EXPECT_EQ(focus.back().role, QAccessible::Cell) << focus.back().name.toStdString();

    // From the first button on, as laid out.
    QWidget* first = nullptr;
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("Bilder &hinzufügen …"))
            first = button;
    }
    ASSERT_NE(first, nullptr);
    QStringList order;
    QWidget* widget = first;
    for (int step = 0; step < 40 && order.size() < 15; ++step, widget = widget->nextInFocusChain()) {
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() && widget->isVisibleTo(window.get()))
            order << (widget->accessibleName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                         : widget->accessibleName());
    }
    const QStringList expected = {
        QStringLiteral("Bilder hinzufügen …"), QStringLiteral("Bild ersetzen …"),
        QStringLiteral("Bild einpassen"),        QStringLiteral("Nach oben"),
        QStringLiteral("Löschen"),               QStringLiteral("Speichern"),
        QStringLiteral("Quiz starten"),          QStringLiteral("Huftiere des Katalogs"),
        QStringLiteral("Trenner zwischen Tabelle und Problemen"),
        QStringLiteral("Probleme des Katalogs"), QStringLiteral("Trenner vor der Vorschau"),
        QStringLiteral("Level der Vorschau"),    QStringLiteral("Vorschau mit Kurznamen"),
        QStringLiteral("Antwortliste der Vorschau")};
    EXPECT_EQ(order.mid(0, expected.size()), expected) << order.join(QStringLiteral(", ")).toStdString();

    // A splitter moves by keyboard.
    QSplitterHandle* handle = nullptr;
    for (QSplitterHandle* each : window->findChildren<QSplitterHandle*>()) {
        if (each->isVisibleTo(window.get()))
            handle = each;
    }
    ASSERT_NE(handle, nullptr);
    handle->setFocus(Qt::TabFocusReason);
    const QList<int> before = handle->splitter()->sizes();
    QTest::keyClick(handle, handle->orientation() == Qt::Horizontal ? Qt::Key_Right : Qt::Key_Down);
    EXPECT_NE(handle->splitter()->sizes(), before);
}

// "Bild ersetzen …" chooses one file in a dialog of its own; the questions'
// titles say what they are about and their buttons have mnemonics; buttons
// whose name is short explain themselves.
TEST_F(EditorWindow, DialogsAndButtonsSayWhatTheyAreFor)
{
    MakeCatalogue(kTwo);
    Open();
    chosenFiles = {Photo("Neu.jpg")};
    photoChooserStart = QStringLiteral("nie gefragt");
    window->table->setCurrentIndex(Model().index(0, TAnimalTableModel::NameColumn));
    for (QAction* action : window->findChildren<QAction*>()) {
        if (action->text() == QStringLiteral("Bild &ersetzen …"))
            action->trigger();
    }
    EXPECT_EQ(fileChooserTitle, QStringLiteral("Bild ersetzen – Foto wählen"));
    EXPECT_EQ(photoChooserStart, QStringLiteral("nie gefragt")) << "not the chooser for several photos";
    EXPECT_EQ(Model().UndoStack().count(), 1);

    answer = TAnswer::Cancel;
    window->DeleteAnimal();
    window->close();
    ASSERT_EQ(asked.size(), 2u);
    for (const editor_seam::TQuestion& question : asked) {
        EXPECT_NE(question.title, QStringLiteral("Wildrix-Katalog"));
        EXPECT_TRUE(question.yes.contains(QLatin1Char('&')) && question.no.contains(QLatin1Char('&')))
            << question.yes.toStdString() << " / " << question.no.toStdString();
    }
    for (QPushButton* button : window->findChildren<QPushButton*>())
        EXPECT_FALSE(button->toolTip().isEmpty()) << button->text().toStdString();
}

// At scale 2 a 1,280 × 800 screen is 640 × 400: the window opens and fits, every
// button shows without scrolling, and so on with a doubled font on the
// whole screen; headers show whole; the notice takes the palette's colours.
TEST_F(EditorWindow, FitsSmallScreensAndLargeFontsInThePalettesColours)
{
    MakeCatalogue(kTwo);
    Open();
    const QSize screen = window->screen()->availableGeometry().size();
    EXPECT_LE(window->width(), screen.width()) << "opens within its screen";
    EXPECT_LE(window->height(), screen.height()) << "opens within its screen";

    const QFont font = QApplication::font();
    const QPalette palette = QApplication::palette();
    QFont large = font;
    large.setPointSizeF(font.pointSizeF() * 2);
    const struct {
        QFont font;
        QSize screen;
    } cases[] = {{font, {640, 400}}, {large, {1280, 800}}};
    for (const auto& c : cases) {
        QApplication::setFont(c.font);
        Open();
        const QSize room = c.screen - QSize(0, 40);  // the frame and a panel
        const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
        EXPECT_LE(least.width(), room.width());
        EXPECT_LE(least.height(), room.height());
        window->resize(room);
        QCoreApplication::processEvents();
        for (QPushButton* button : window->findChildren<QPushButton*>()) {
            const QRect shown(button->mapTo(window.get(), QPoint(0, 0)), button->size());
            EXPECT_TRUE(window->rect().contains(shown)) << button->text().toStdString();
            EXPECT_TRUE(button->visibleRegion().boundingRect() == button->rect()) << button->text().toStdString();
        }
        QHeaderView* header = window->table->horizontalHeader();
        for (int column = 0; column < TAnimalTableModel::ColumnCount; ++column)
            EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column)) << column;
    }
    QApplication::setFont(font);

    QPalette contrast = palette;
    contrast.setColor(QPalette::ToolTipBase, Qt::black);
    contrast.setColor(QPalette::ToolTipText, Qt::yellow);
    contrast.setColor(QPalette::Window, Qt::black);
    contrast.setColor(QPalette::WindowText, Qt::white);
    contrast.setColor(QPalette::Base, Qt::black);
    contrast.setColor(QPalette::Text, Qt::white);
    QApplication::setPalette(contrast);
    fs::permissions(catalogue.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    Open();
    fs::permissions(catalogue.Path(), fs::perms::owner_all);
    const QImage notice = window->readOnlyNotice->grab().toImage();
    const QPoint inside(notice.width() / 2, 3);
    EXPECT_EQ(notice.pixelColor(inside), QColor(Qt::black));

    // An empty level box shows in the text colour.
    window->table->clearSelection();
    window->table->setCurrentIndex({});
    const QModelIndex empty = Model().index(0, TAnimalTableModel::FirstLevelColumn + 3);
    ASSERT_EQ(Model().data(empty, Qt::CheckStateRole), Qt::Unchecked);
    window->table->scrollTo(empty);
    const QImage cell = window->table->viewport()->grab(window->table->visualRect(empty)).toImage();
    QApplication::setPalette(palette);
    int white = 0;
    for (int y = 0; y < cell.height(); ++y) {
        for (int x = 0; x < cell.width(); ++x)
            white += cell.pixelColor(x, y).lightness() > 200 ? 1 : 0;
    }
    EXPECT_GE(white, 20) << "the empty box is drawn in the text colour";
}

}  // namespace
