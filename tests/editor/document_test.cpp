// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/model/catalogue_problems.h"
#include "editor/model/commands/field_command.h"
#include "tests/editor/editor_model_fixture.h"

#include <QSignalSpy>

#include <csignal>
#include <map>
#include <sstream>

#include <sys/resource.h>

namespace {

namespace fs = std::filesystem;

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

// An animal deleted with its picture kept, saved, then brought back by undo
// owns its picture again: replacing it is no write over a stranger's file.
TEST_F(EditorModel, AnAnimalBroughtBackOwnsItsPictureAgain)
{
    Make(kThree);
    Open();
    model->DeleteAnimal(0, false);
    Save();
    model->UndoStack().undo();
    const std::string jpeg = EncodeTestJpeg({});
    model->ReplacePicture(0, QByteArray::fromStdString(jpeg), QStringLiteral("Bild ersetzen"));
    Save();
    EXPECT_EQ(Picture("Elch"), jpeg);
}

// A delete that kept the picture, undone before or after a save, gives the
// picture back to its animal: a rename then moves it, and leaves no stray
// file behind.
TEST_F(EditorModel, UndoneDeleteThatKeptThePictureLetsARenameMoveIt)
{
    for (const bool saveBetween : {false, true}) {
        Make(kThree);
        const std::string elch = Picture("Elch");
        Open();
        model->DeleteAnimal(0, false);
        if (saveBetween)
            Save();
        model->UndoStack().undo();
        SetText(*model, 0, TAnimalTableModel::NameColumn, "Elchkuh");
        Save();
        EXPECT_EQ(Picture("Elchkuh"), elch) << saveBetween;
        EXPECT_FALSE(HasPicture("Elch")) << "stray file; saved between: " << saveBetween;
        fs::remove_all(folder / "pics");
    }
}

// Who may read a file stays as it was, whatever a save does with it: the
// catalogue and a replaced photo keep the mode of the file they replace; a
// photo that moves, and one that an undo brings back, keeps its own.
TEST_F(EditorModel, SavedFilesKeepWhoMayReadThem)
{
    Make(kThree);
    // In octal, as ls and chmod show them.
    const auto modeOf = [&](const std::string& file) {
        std::ostringstream mode;
        mode << std::oct << static_cast<unsigned>(fs::status(folder / file).permissions() & fs::perms::mask);
        return mode.str();
    };
    const auto setMode = [&](const std::string& file, unsigned mode) {
        fs::permissions(folder / file, static_cast<fs::perms>(mode));
    };
    setMode("huftiere.dat", 0660);
    setMode("pics/Elch.jpg", 0600);
    setMode("pics/Gämse.jpg", 0640);
    Open();
    SetText(*model, 0, TAnimalTableModel::NameColumn, "Elchkuh");
    model->ReplacePicture(1, QByteArray::fromStdString(EncodeTestJpeg({})), QStringLiteral("Bild ersetzen"));
    Save();
    const struct {
        const char* file;
        const char* mode;
    } kept[] = {{"huftiere.dat", "660"}, {"pics/Elchkuh.jpg", "600"}, {"pics/Gämse.jpg", "640"}};
    for (const auto& k : kept)
        EXPECT_EQ(modeOf(k.file), k.mode) << k.file;

    model->DeleteAnimal(0, true);
    Save();
    ASSERT_FALSE(HasPicture("Elchkuh"));
    model->UndoStack().undo();
    Save();
    EXPECT_EQ(modeOf("pics/Elchkuh.jpg"), "600") << "brought back by undo";
}

// Opening gives a picture to each row whose name has a picture file in
// pics/, found or not, and to no other: the file's name is made only when
// asked for, so the name alone decides.
TEST_F(EditorModel, OpeningGivesAPictureToEveryNameWithAPictureFile)
{
    const struct {
        const char* name;
        const char* file;  // below the folder; empty for none
    } cases[] = {
        {"Elch", "pics/Elch.jpg"},
        {" Elch ", "pics/Elch.jpg"},
        {"Elch..Kuh", "pics/Elch..Kuh.jpg"},
        {"Elch.", "pics/Elch..jpg"},
        {"Rind/Kuh", "pics/Rind/Kuh.jpg"},
        {"../Reh", ""},
        {"Rind/../Reh", ""},
        {"..", "pics/...jpg"},
        {"   ", ""},
    };
    std::vector<TAnimalEntry> entries;
    for (const auto& c : cases)
        entries.push_back({c.name, "-", "1"});
    folder.Write("huftiere.dat", CatalogueBytes(entries));
    Open();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const TPictureRef& picture = model->Document().Rows()[i].picture;
        const std::string file = *cases[i].file ? Q(folder / cases[i].file).toStdString() : std::string();
        EXPECT_EQ(picture ? picture->File().toStdString() : std::string(), file) << "\"" << cases[i].name << "\"";
        EXPECT_EQ(picture != nullptr, !file.empty()) << "\"" << cases[i].name << "\"";
    }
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

// Two names whose pictures differ only in case are one file on a USB
// stick: the problem list says so and the save refuses with that reason,
// wherever it saves, until one of them is renamed.
TEST_F(EditorModel, NamesWhosePicturesDifferOnlyInCaseAreAProblemAndNoSave)
{
    const struct {
        const char* name;
        int row;             // of the animal whose name it shares
        const char* shared;
        const char* renamed;
    } cases[] = {{"ELCH", 1, "Elch", "Elchbulle"}, {"gämse", 2, "Gämse", "Gämsbock"}};
    const TTempFolder elsewhere;
    for (const auto& c : cases) {
        Make(kThree);
        const std::string elch = Picture("Elch"), gaemse = Picture("Gämse");
        Open();
        model->AddAnimals({{c.name, QByteArray::fromStdString(EncodeTestJpeg({}))}}, 3);
        const std::vector<TFinding> problems = RecordProblems(model->Document());
        ASSERT_EQ(problems.size(), 1u) << c.name;
        EXPECT_EQ(problems[0].kind, TFinding::TKind::NameDiffersInCaseOnly);
        EXPECT_EQ(problems[0].record, 3);

        const std::string error = model->Document().Save(model->Document().Folder()).toStdString();
        const std::string expected = "Tier " + std::to_string(c.row) + " („" + c.shared + "“) und Tier 4 („" + c.name +
                                     "“) unterscheiden sich nur in Groß- und Kleinschreibung. Ihre Bilder „pics/" +
                                     c.shared + ".jpg“ und „pics/" + c.name + ".jpg“ wären auf einem USB-Stick";
        EXPECT_EQ(error.rfind(expected, 0), 0u) << error;
        EXPECT_EQ(Catalogue(), CatalogueBytes(kThree));
        EXPECT_EQ(Picture("Elch"), elch);
        EXPECT_EQ(Picture("Gämse"), gaemse);
        EXPECT_FALSE(HasPicture(c.name));
        EXPECT_FALSE(model->Document().Save(Q(elsewhere / c.name)).isEmpty()) << "nor anywhere else";

        SetText(*model, 3, TAnimalTableModel::NameColumn, c.renamed);
        Save();
        EXPECT_TRUE(HasPicture(c.renamed));
        EXPECT_TRUE(RecordProblems(model->Document()).empty());
    }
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

// A disk that fills up on the second picture of a save: nothing is replaced
// before everything is written, so the old catalogue and every photo stay as
// they were, and the save goes through once there is room.
TEST_F(EditorModel, ADiskFullMidwayThroughASaveChangesNoFile)
{
    Make(kThree);
    const std::string big(64 * 1024, 'w');
    folder.Write("pics/Wisent.jpg", big);
    const std::string elch = Picture("Elch");
    Open();
    SetText(*model, 0, TAnimalTableModel::NameColumn, "Tmp");
    SetText(*model, 2, TAnimalTableModel::NameColumn, "Elch");
    SetText(*model, 0, TAnimalTableModel::NameColumn, "Wisent");
    const auto files = [&] {
        std::map<fs::path, std::string> all;
        for (const auto& entry : fs::recursive_directory_iterator(folder.Path()))
            all[entry.path()] = entry.is_regular_file() ? ReadAll(entry.path()) : "(folder)";
        return all;
    };
    const auto before = files();

    // Files may grow to 16 KiB: Elch's photo fits, Wisent's does not.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldSignal = signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 16 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const QString error = model->Document().Save(model->Document().Folder());
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldSignal);

    EXPECT_TRUE(error.contains(QStringLiteral("Elch.jpg"))) << error.toStdString();
    std::string changed;
    const auto now = files();
    for (const auto& [file, bytes] : now) {
        if (!before.contains(file) || before.at(file) != bytes)
            changed += file.filename().string() + " ";
    }
    EXPECT_EQ(changed, "");
    EXPECT_EQ(now.size(), before.size()) << "no file left over";
    Save();
    EXPECT_EQ(Picture("Wisent"), elch);
    EXPECT_EQ(Picture("Elch"), big);
}

}  // namespace
