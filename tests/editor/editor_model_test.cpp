// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/animal_table_model.h"
#include "editor/field_command.h"
#include "editor/photo_import.h"
#include "editor/thumbnail_maker.h"
#include "tests/editor/editor_test_files.h"
#include "tests/fixtures/case_name.h"
#include "tests/fixtures/catalogue_writer.h"
#include "tests/fixtures/jpeg_writer.h"
#include "tests/fixtures/temp_folder.h"

#include <QFile>
#include <QMimeData>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace {

namespace fs = std::filesystem;

// A catalogue folder with one picture per animal, each JPEG of its own size
// so that the files can be told apart.
class EditorModel : public testing::Test {
protected:
    void Make(const std::vector<TAnimalEntry>& animals, const std::string& extra = {})
    {
        fs::create_directory(folder / "pics");
        folder.Write("huftiere.dat", CatalogueBytes(animals) + extra);
        int size = 8;
        for (const TAnimalEntry& animal : animals) {
            TJpegRecipe recipe;
            recipe.width = size++;
            folder.Write("pics/" + animal.name + ".jpg", EncodeTestJpeg(recipe));
        }
    }
    TAnimalTableModel& Open()
    {
        model = std::make_unique<TAnimalTableModel>(TCatalogueDocument::Open(Q(folder.Path())));
        return *model;
    }
    std::string Catalogue() const { return ReadAll(folder / "huftiere.dat"); }
    std::string Picture(const std::string& name) const { return ReadAll(folder / ("pics/" + name + ".jpg")); }
    bool HasPicture(const std::string& name) const { return fs::exists(folder / ("pics/" + name + ".jpg")); }
    void Save() { ASSERT_EQ(model->Document().Save(model->Document().Folder()).toStdString(), ""); }
    std::string Names() const
    {
        std::string names;
        for (const TEditorRow& row : model->Document().Rows())
            names += std::string(row.record.Name.Text()) + ";";
        return names;
    }

    TTempFolder folder;
    std::unique_ptr<TAnimalTableModel> model;
};

const std::vector<TAnimalEntry> kThree = {{"Elch", "-", "12"}, {"Gämse", "Gams", "3"}, {"Wisent", "-", "4"}};

// Whatever the file holds, opening and saving without a change writes the
// same bytes, and so does "Speichern unter" into a new folder.
TEST_F(EditorModel, UnchangedCatalogueIsWrittenBackByteForByte)
{
    TQuizAnimals odd = MakeAnimals(kThree);
    odd[0].Name.bytes[29] = '\x7f';                // padding after the text
    odd[1].ShortName.length = 200;                 // over-long length byte
    odd[1].ShortName.bytes[0] = '-';               // "-x": no short name
    odd[2].Levels.Assign("1x9");                   // characters that are no level digit
    odd[2].Name.bytes[1] = '\xff';                 // not UTF-8
    const std::string bytes = CatalogueBytes(odd) + std::string("\x01\x02tail", 6);
    folder.Write("huftiere.dat", bytes);

    Open();
    EXPECT_EQ(model->rowCount(), 3);
    for (int row = 0; row < 3; ++row) {
        for (int column : {TAnimalTableModel::NameColumn, TAnimalTableModel::ShortNameColumn}) {
            const QModelIndex cell = model->index(row, column);
            model->setData(cell, model->data(cell, Qt::EditRole), Qt::EditRole);  // opened and left as it was
        }
    }
    EXPECT_EQ(model->UndoStack().count(), 0);
    Save();
    EXPECT_EQ(Catalogue(), bytes);
    EXPECT_FALSE(fs::exists(folder / "pics")) << "no picture to write, no pics/ made";

    TTempFolder elsewhere;
    ASSERT_EQ(model->Document().Save(Q(elsewhere / "kopie")).toStdString(), "");
    EXPECT_EQ(ReadAll(elsewhere / "kopie/huftiere.dat"), bytes);
    EXPECT_FALSE(fs::exists(elsewhere / "kopie/pics"));
}

// Every change is one undo step that restores the records byte for byte,
// and changes only the bytes of the field it is about.
struct TChangeCase {
    const char* label;
    std::function<void(TAnimalTableModel&)> change;
    std::string namesAfter;
    std::size_t offset;  // only the bytes of this field may change
    std::size_t size;
};

class EditorChange : public EditorModel, public testing::WithParamInterface<TChangeCase> {};

TEST_P(EditorChange, UndoRestoresEveryByteAndRedoRepeatsIt)
{
    TQuizAnimals records = MakeAnimals(kThree);
    for (TQuizAnimal& record : records)
        record.Name.bytes[28] = '#';  // padding that only a rewrite would zero
    folder.Write("huftiere.dat", CatalogueBytes(records));
    Open();
    const std::string before = CatalogueBytes(model->Document().Records());

    GetParam().change(*model);
    EXPECT_EQ(Names(), GetParam().namesAfter);
    const std::string after = CatalogueBytes(model->Document().Records());
    if (GetParam().size > 0) {
        std::string outside = after, original = before;
        outside.replace(GetParam().offset, GetParam().size, GetParam().size, '.');
        original.replace(GetParam().offset, GetParam().size, GetParam().size, '.');
        EXPECT_EQ(outside, original) << "bytes outside the changed field";
    }
    ASSERT_EQ(model->UndoStack().count(), 1);
    model->UndoStack().undo();
    EXPECT_EQ(CatalogueBytes(model->Document().Records()), before);
    model->UndoStack().redo();
    EXPECT_EQ(CatalogueBytes(model->Document().Records()), after);
}

void SetText(TAnimalTableModel& m, int row, int column, const char* text)
{
    ASSERT_TRUE(m.setData(m.index(row, column), QString::fromUtf8(text), Qt::EditRole));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditorChange,
    testing::Values(
        TChangeCase{"Rename", [](auto& m) { SetText(m, 1, TAnimalTableModel::NameColumn, "Steinbock"); },
                    "Elch;Steinbock;Wisent;", 67, 31},
        TChangeCase{"RenameTwiceIsOneStep",
                    [](auto& m) {
                        SetText(m, 1, TAnimalTableModel::NameColumn, "Stein");
                        SetText(m, 1, TAnimalTableModel::NameColumn, "Steinbock");
                    },
                    "Elch;Steinbock;Wisent;", 67, 31},
        TChangeCase{"EmptyShortNameIsStoredAsNone",
                    [](auto& m) {
                        SetText(m, 1, TAnimalTableModel::ShortNameColumn, "");
                        EXPECT_EQ(m.Document().Rows()[1].record.ShortName.Text(), "-");
                    },
                    "Elch;Gämse;Wisent;", 67 + 31, 31},
        TChangeCase{"LevelOn",
                    [](auto& m) {
                        ASSERT_TRUE(m.setData(m.index(0, TAnimalTableModel::FirstLevelColumn + 3), Qt::Checked,
                                              Qt::CheckStateRole));
                        EXPECT_EQ(m.Document().Rows()[0].record.Levels.Text(), "124");
                    },
                    "Elch;Gämse;Wisent;", 62, 5},
        TChangeCase{"LevelOff",
                    [](auto& m) {
                        ASSERT_TRUE(m.setData(m.index(0, TAnimalTableModel::FirstLevelColumn), Qt::Unchecked,
                                              Qt::CheckStateRole));
                        EXPECT_EQ(m.Document().Rows()[0].record.Levels.Text(), "2");
                    },
                    "Elch;Gämse;Wisent;", 62, 5},
        TChangeCase{"MoveDownTwiceIsOneStep",
                    [](auto& m) {
                        m.MoveAnimal(0, 1);
                        m.MoveAnimal(1, 2);
                    },
                    "Gämse;Wisent;Elch;", 0, 0},
        TChangeCase{"MoveUp", [](auto& m) { m.MoveAnimal(2, 1); }, "Elch;Wisent;Gämse;", 0, 0},
        TChangeCase{"DragOntoARow",
                    [](auto& m) {
                        QMimeData* data = m.mimeData({m.index(0, 1)});
                        m.dropMimeData(data, Qt::MoveAction, -1, -1, m.index(2, 1));
                        delete data;
                    },
                    "Gämse;Wisent;Elch;", 0, 0},
        TChangeCase{"Delete", [](auto& m) { m.DeleteAnimal(1, true); }, "Elch;Wisent;", 0, 0},
        TChangeCase{"AddWithANameInUse",
                    [](auto& m) { m.AddAnimals({{"Elch", "jpeg"}, {"Elch", "jpeg"}}, 1); },
                    "Elch;Elch 2;Elch 3;Gämse;Wisent;", 0, 0}),
    LabelOfCase<TChangeCase>);

// Limits hold while typing: 30 bytes of UTF-8, no control characters, no
// picture path out of pics/. A refused text changes nothing.
TEST_F(EditorModel, RefusesNamesBeyondTheFieldsLimits)
{
    folder.Write("huftiere.dat", CatalogueBytes(kThree));
    Open();
    QSignalSpy refused(model.get(), &TAnimalTableModel::EditRefused);
    const struct {
        const char* text;
        int column;
        bool accepted;
    } cases[] = {
        {"ÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄ", TAnimalTableModel::NameColumn, true},        // 30 bytes
        {"ÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄ", TAnimalTableModel::NameColumn, false},      // 32 bytes
        {"123456789012345678901234567890", TAnimalTableModel::ShortNameColumn, true},
        {"1234567890123456789012345678901", TAnimalTableModel::ShortNameColumn, false},
        {"Elch\tRind", TAnimalTableModel::NameColumn, false},
        {"../../etc/passwd", TAnimalTableModel::NameColumn, false},
    };
    for (const auto& c : cases) {
        const std::string before = CatalogueBytes(model->Document().Records());
        EXPECT_EQ(model->setData(model->index(0, c.column), QString::fromUtf8(c.text), Qt::EditRole), c.accepted)
            << c.text;
        if (!c.accepted) {
            EXPECT_EQ(CatalogueBytes(model->Document().Records()), before) << c.text;
        }
    }
    EXPECT_EQ(refused.count(), 4);
}

// Pictures follow their animals at "Speichern" and not before: a rename
// renames the file, a deletion deletes it (or keeps it when asked to), and
// undo after the save brings everything back.
TEST_F(EditorModel, PicturesChangeOnDiskOnlyAtSaveAndUndoBringsThemBack)
{
    Make(kThree);
    const std::string elch = Picture("Elch"), gaemse = Picture("Gämse"), wisent = Picture("Wisent");
    Open();
    SetText(*model, 0, TAnimalTableModel::NameColumn, "Elchkuh");
    model->DeleteAnimal(1, true);   // Gämse, with its picture
    model->DeleteAnimal(1, false);  // Wisent, keeping it
    EXPECT_EQ(Picture("Elch"), elch) << "nothing changes before the save";
    EXPECT_FALSE(HasPicture("Elchkuh"));
    Save();
    EXPECT_EQ(Picture("Elchkuh"), elch);
    EXPECT_FALSE(HasPicture("Elch"));
    EXPECT_FALSE(HasPicture("Gämse"));
    EXPECT_EQ(Picture("Wisent"), wisent);

    while (model->UndoStack().canUndo())
        model->UndoStack().undo();
    Save();
    EXPECT_EQ(Picture("Elch"), elch);
    EXPECT_EQ(Picture("Gämse"), gaemse);
    EXPECT_FALSE(HasPicture("Elchkuh"));
    EXPECT_EQ(Catalogue(), CatalogueBytes(kThree));
}

// Two animals that trade names trade pictures too; none is lost.
TEST_F(EditorModel, SwappedNamesSwapPictures)
{
    Make(kThree);
    const std::string elch = Picture("Elch"), wisent = Picture("Wisent");
    Open();
    SetText(*model, 0, TAnimalTableModel::NameColumn, "Tmp");
    SetText(*model, 2, TAnimalTableModel::NameColumn, "Elch");
    SetText(*model, 0, TAnimalTableModel::NameColumn, "Wisent");
    Save();
    EXPECT_EQ(Picture("Wisent"), elch);
    EXPECT_EQ(Picture("Elch"), wisent);
    EXPECT_FALSE(HasPicture("Tmp"));
}

// A rename onto a name that another animal has is refused with the reason,
// and no save overwrites a picture that is still wanted: another row's, a
// deleted row's that the user kept, or one of the folder's that no row
// uses. Rows of one name read from a file keep their one picture.
TEST_F(EditorModel, NoSaveOverwritesAPictureThatIsStillWanted)
{
    Make(kThree);
    folder.Write("pics/Zebu.jpg", "a photo of the folder's own");
    const std::string elch = Picture("Elch"), gaemse = Picture("Gämse"), wisent = Picture("Wisent");
    Open();
    QSignalSpy refused(model.get(), &TAnimalTableModel::EditRefused);
    EXPECT_FALSE(model->setData(model->index(0, TAnimalTableModel::NameColumn), QStringLiteral("Wisent"),
                                Qt::EditRole));
    ASSERT_EQ(refused.count(), 1);
    EXPECT_TRUE(refused.front().front().toString().contains(QStringLiteral("Tier 3"))) << Names();

    const auto expectRefusedAndUntouched = [&](const char* label) {
        const QString error = model->Document().Save(model->Document().Folder());
        EXPECT_FALSE(error.isEmpty()) << label;
        EXPECT_EQ(Catalogue(), CatalogueBytes(kThree)) << label;
        EXPECT_EQ(Picture("Elch"), elch) << label;
        EXPECT_EQ(Picture("Gämse"), gaemse) << label;
        EXPECT_EQ(Picture("Wisent"), wisent) << label;
        EXPECT_EQ(Picture("Zebu"), "a photo of the folder's own") << label;
    };
    // Past the typing check, as an undo history can leave it.
    model->UndoStack().push(new TRenameCommand(*model, 0, "Wisent"));
    expectRefusedAndUntouched("two rows, two pictures, one file");
    model->UndoStack().undo();

    model->DeleteAnimal(1, false);  // Gämse, keeping its picture
    SetText(*model, 0, TAnimalTableModel::NameColumn, "Gämse");
    expectRefusedAndUntouched("the kept picture of a deleted row");
    model->UndoStack().undo();
    model->UndoStack().undo();

    SetText(*model, 0, TAnimalTableModel::NameColumn, "Zebu");
    expectRefusedAndUntouched("a picture of the folder that no row uses");
    model->UndoStack().undo();
    Save();
    EXPECT_EQ(Picture("Zebu"), "a photo of the folder's own");
}

TEST_F(EditorModel, RowsOfOneNameKeepTheirSharedPicture)
{
    const std::vector<TAnimalEntry> twice = {{"Elch", "-", "1"}, {"Elch", "Hirsch", "2"}};
    Make({twice[0]});
    folder.Write("huftiere.dat", CatalogueBytes(twice));
    const std::string elch = Picture("Elch");
    Open();
    SetText(*model, 1, TAnimalTableModel::ShortNameColumn, "Elchbulle");
    Save();
    EXPECT_EQ(Picture("Elch"), elch);

    model->ReplacePicture(1, QByteArray::fromStdString(EncodeTestJpeg({})), QStringLiteral("Bild ersetzen"));
    EXPECT_FALSE(model->Document().Save(model->Document().Folder()).isEmpty());
    EXPECT_EQ(Picture("Elch"), elch);
}

// A new or replaced picture is written at the save; a failed save says why
// and leaves the catalogue and the document as they were.
TEST_F(EditorModel, ImportedPicturesAreWrittenAtSaveAndAFailedSaveKeepsTheOldCatalogue)
{
    Make(kThree);
    Open();
    const std::string jpeg = EncodeTestJpeg({});
    model->AddAnimals({{"Zebu", QByteArray::fromStdString(jpeg)}}, 3);
    model->ReplacePicture(0, QByteArray::fromStdString(jpeg), QStringLiteral("Bild ersetzen"));
    EXPECT_FALSE(HasPicture("Zebu"));

    fs::remove(folder / "pics/Wisent.jpg");
    fs::create_directory(folder / "pics/Zebu.jpg");  // a folder where the picture goes
    const QString error = model->Document().Save(model->Document().Folder());
    EXPECT_TRUE(error.contains(QStringLiteral("Zebu.jpg"))) << error.toStdString();
    EXPECT_EQ(Catalogue(), CatalogueBytes(kThree));
    fs::remove(folder / "pics/Zebu.jpg");

    Save();
    EXPECT_EQ(Picture("Zebu"), jpeg);
    EXPECT_EQ(Picture("Elch"), jpeg);
    EXPECT_EQ(model->rowCount(), 4);
}

}  // namespace

namespace {

// Photos become quiz pictures fitted to 400 × 400; what is no picture gets
// a German reason and no crash.
TEST(EditorImport, PhotosAreFittedAndBadFilesExplained)
{
    TTempFolder folder;
    TJpegRecipe big;
    big.width = 6000;
    big.height = 4000;
    folder.Write("Großes Foto.jpg", EncodeTestJpeg(big));
    folder.Write("text.jpg", "kein Bild");
    folder.Write("leer.png", "");
    std::string cut = EncodeTestJpeg({});
    folder.Write("abgeschnitten.jpg", cut.substr(0, cut.size() / 2));
    fs::create_directory(folder / "Ordner.jpg");

    const TImportedPhoto photo = ImportPhoto(Q(folder / "Großes Foto.jpg"));
    ASSERT_TRUE(photo.error.isEmpty()) << photo.error.toStdString();
    EXPECT_EQ(photo.name, "Großes Foto");
    EXPECT_EQ(QImage::fromData(photo.jpeg).size(), QSize(400, 266));

    for (const char* bad : {"text.jpg", "leer.png", "abgeschnitten.jpg", "Ordner.jpg", "fehlt.jpg"}) {
        const TImportedPhoto refused = ImportPhoto(Q(folder / bad));
        EXPECT_TRUE(refused.jpeg.isEmpty()) << bad;
        EXPECT_TRUE(refused.error.contains(QString::fromUtf8(bad))) << refused.error.toStdString();
    }
}

// The table has its rows before any thumbnail is made; thumbnails come from
// other threads and land in their rows.
TEST(EditorThumbnails, TableFirstThenThumbnailsFromTheirPictures)
{
    TTempFolder folder;
    fs::create_directory(folder / "pics");
    folder.Write("huftiere.dat", CatalogueBytes({{"Elch", "-", "1"}, {"Fehlt", "-", "1"}}));
    TJpegRecipe square;
    square.width = square.height = 400;
    folder.Write("pics/Elch.jpg", EncodeTestJpeg(square));
    TThumbnailMaker maker;
    TAnimalTableModel model(TCatalogueDocument::Open(Q(folder.Path())));
    model.SetThumbnailMaker(&maker);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    EXPECT_TRUE(model.data(model.index(0, 0), Qt::DecorationRole).isNull());
    EXPECT_TRUE(model.data(model.index(1, 0), Qt::DecorationRole).isNull());
    maker.WaitForAll();
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(model.data(model.index(0, 0), Qt::DecorationRole).value<QImage>().size(), QSize(64, 64));
    EXPECT_TRUE(model.data(model.index(1, 0), Qt::DecorationRole).isNull());
    EXPECT_EQ(model.data(model.index(1, 0), Qt::AccessibleTextRole).toString(),
              QStringLiteral("Bild fehlt oder ist nicht lesbar"));
}

}  // namespace
