// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/quiz_file.h"
#include "editor/model/photo_import.h"
#include "editor/model/quiz_file_export.h"
#include "editor/model/quiz_file_view.h"
#include "pictures/photo_metadata.h"
#include "tests/editor/editor_model_fixture.h"
#include "tests/fixtures/photo_metadata_writer.h"

#include <QImage>

namespace {

TPhotoCredit CreditIn(const std::string& jpeg) { return ReadPhotoCredit(jpeg); }

QImage Pixels(const std::string& jpeg) { return QImage::fromData(QByteArray::fromStdString(jpeg)); }

// A credit is written into the picture by the save, and every later save
// (a rename, "Speichern unter", a quiz file) carries it on; undone, the
// picture is as it was.
TEST_F(EditorModel, ACreditGoesIntoItsPictureAndStaysThroughEverySave)
{
    Make(kThree);
    const std::string elch = Picture("Elch");
    Open();
    const TPhotoCredit credit{"Jörg Weiß", "https://example.org/elch", "CC BY 4.0"};
    ASSERT_EQ(model->SetCredit(0, credit).toStdString(), "");
    EXPECT_EQ(model->UndoStack().undoText(), QStringLiteral("Bildnachweis für „Elch“"));
    EXPECT_EQ(model->Document().Rows()[0].picture->Credit(), credit);
    EXPECT_EQ(Picture("Elch"), elch) << "nothing on disk before the save";
    ASSERT_EQ(model->SetCredit(0, credit).toStdString(), "");
    EXPECT_EQ(model->UndoStack().count(), 1) << "the same credit again is no step";

    Save();
    EXPECT_EQ(CreditIn(Picture("Elch")), credit);
    EXPECT_EQ(Pixels(Picture("Elch")), Pixels(elch)) << "the pixels are not encoded again";
    Open();
    EXPECT_EQ(model->Document().Rows()[0].picture->Credit(), credit);

    SetText(*model, 0, TAnimalTableModel::NameColumn, "Elchkuh");
    Save();
    EXPECT_EQ(CreditIn(Picture("Elchkuh")), credit);
    TTempFolder other;
    ASSERT_EQ(model->Document().Save(Q(other / "Kopie")).toStdString(), "");
    EXPECT_EQ(CreditIn(ReadAll(other / "Kopie/pics/Elchkuh.jpg")), credit);
    ASSERT_EQ(ExportQuizFile(model->Document(), Q(other / "Zoo.wildrix")).toStdString(), "");
    EXPECT_EQ(CreditIn(TQuizFile((other / "Zoo.wildrix").string()).Read("pics/Elchkuh.jpg")), credit);
    // Viewed where it lies, the quiz file shows it too.
    EXPECT_EQ(TQuizFileView(Q(other / "Zoo.wildrix")).TakeDocument().Rows()[0].picture->Credit(), credit);

    Open();
    ASSERT_EQ(model->SetCredit(0, {"", "", "Eigenes Foto"}).toStdString(), "");
    Save();
    EXPECT_EQ(CreditIn(Picture("Elchkuh")), (TPhotoCredit{"", "", "Eigenes Foto"}));
    model->UndoStack().undo();
    Save();
    EXPECT_EQ(CreditIn(Picture("Elchkuh")), credit);
}

// A photo that only its owner may read stays so with its new credit, also
// under a new name.
TEST_F(EditorModel, ACreditKeepsWhoMayReadThePhoto)
{
    namespace fs = std::filesystem;
    Make(kThree);
    fs::permissions(folder / "pics/Elch.jpg", fs::perms::owner_read | fs::perms::owner_write);
    Open();
    ASSERT_EQ(model->SetCredit(0, {"Anna", "", ""}).toStdString(), "");
    SetText(*model, 0, TAnimalTableModel::NameColumn, "Elchkuh");
    Save();
    EXPECT_EQ(CreditIn(Picture("Elchkuh")).author, "Anna");
    EXPECT_EQ(fs::status(folder / "pics/Elchkuh.jpg").permissions() & fs::perms::mask,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(EditorModel, ACreditNeedsAPictureToGoInto)
{
    Make(kThree);
    folder.Write("pics/Gämse.jpg", "\xFF\xD8 kein JPEG");
    std::filesystem::remove(folder / "pics/Wisent.jpg");
    Open();
    EXPECT_EQ(model->Document().Rows()[1].picture->Credit(), TPhotoCredit{});
    for (const int row : {1, 2}) {
        const QString error = model->SetCredit(row, {"Anna", "", ""});
        EXPECT_TRUE(error.startsWith(QStringLiteral("Der Nachweis lässt sich nicht ins Bild schreiben: "))) << error.toStdString();
    }
    EXPECT_EQ(model->UndoStack().count(), 0);
}

// "Bild einpassen" imports the stored picture again; its credit stays. A
// picture from the web has its address as its source.
TEST(EditorImport, KeepsTheCreditAndTakesAWebAddressAsTheSource)
{
    const std::string credited = WithPhotoCredit(EncodeTestJpeg({}), {"Anna", "", "CC0"});
    const TImportedPhoto fitted = ImportPictureBytes(QByteArray::fromStdString(credited), "Elch");
    EXPECT_EQ(CreditIn(fitted.jpeg.toStdString()), (TPhotoCredit{"Anna", "", "CC0"}));
    const TImportedPhoto fetched = ImportPictureBytes(QByteArray::fromStdString(EncodeTestJpeg({})), "Elch",
                                                      QUrl(QStringLiteral("https://nutzer:geheim@example.org/elch.jpg")));
    EXPECT_EQ(CreditIn(fetched.jpeg.toStdString()).source, "https://example.org/elch.jpg") << "without its password";
}

}  // namespace
