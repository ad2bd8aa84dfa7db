// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/model/photo_import.h"
#include "tests/editor/editor_test_files.h"
#include "tests/fixtures/jpeg_writer.h"
#include "tests/fixtures/temp_folder.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

namespace fs = std::filesystem;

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
    // Half a JPEG still starts as one does, unlike the text and the empty file.
    std::string cut = EncodeTestJpeg({});
    folder.Write("abgeschnitten.jpg", cut.substr(0, cut.size() / 2));
    fs::create_directory(folder / "Ordner.jpg");

    const TImportedPhoto photo = ImportPhoto(Q(folder / "Großes Foto.jpg"));
    ASSERT_TRUE(photo.error.isEmpty()) << photo.error.toStdString();
    EXPECT_EQ(photo.name, "Großes Foto");
    // Scaling by 400 / 6000 gives 400 × 266.67, and the height is expected rounded down.
    EXPECT_EQ(QImage::fromData(photo.jpeg).size(), QSize(400, 266));

    // Not a picture, empty, cut short, a folder and no file at all: for each the error must name
    // the file, so that a user who imports several knows which one failed.
    for (const char* bad : {"text.jpg", "leer.png", "abgeschnitten.jpg", "Ordner.jpg", "fehlt.jpg"}) {
        const TImportedPhoto refused = ImportPhoto(Q(folder / bad));
        EXPECT_TRUE(refused.jpeg.isEmpty()) << bad;
        EXPECT_TRUE(refused.error.contains(QString::fromUtf8(bad))) << refused.error.toStdString();
    }
}

// Underscores turn into spaces, blanks at both ends go, and a name with nothing left becomes
// "Neues Huftier". No files exist at these paths; the name comes from the path alone. The "ä"
// takes two bytes in UTF-8, so it goes as a whole rather than leaving half a character.
TEST(EditorImport, NamesComeFromFileNamesCutToTheField)
{
    const struct {
        const char* path;
        std::string name;
    } cases[] = {
        {"/fotos/Rotes_Reh.jpg", "Rotes Reh"},
        {"/fotos/  Elch\t.png", "Elch"},
        // 29 bytes and an "ä" that does not fit: cut before it
        {"/fotos/Aaaaaaaaaaaaaaaaaaaaaaaaaaaaaäb.jpg", "Aaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},
        {"/fotos/Aaaaaaaaaaaaaaaaaaaaaaaaaaaaa b.jpg", "Aaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},  // no space at the cut
        {"/fotos/___.jpg", "Neues Huftier"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NameFromFileName(QString::fromUtf8(c.path)), c.name) << c.path;
}

// A pasted picture and one being fitted come in from memory as a file
// would, and without a temporary file: the import works where no temporary
// file can be made (the temporary folder is a file).
TEST(EditorImport, PicturesInMemoryAreImportedLikeTheirFilesWithoutATemporaryFile)
{
    TTempFolder folder;
    TJpegRecipe turned;
    // Orientation 6 asks for a quarter turn on showing, which swaps width and height.
    turned.width = 800, turned.height = 200, turned.exifOrientation = 6;
    folder.Write("gedreht.jpg", EncodeTestJpeg(turned));
    // JPEG has no transparency, so this picture shows whether memory and file are flattened alike.
    QImage transparent(300, 100, QImage::Format_ARGB32);
    transparent.fill(Qt::transparent);
    ASSERT_TRUE(transparent.save(Q(folder / "durchsichtig.png")));

    // The environment belongs to the whole process, so the old value is kept for the end. The
    // test's own folder and pictures are made before the change.
    const QByteArray previous = qgetenv("TMPDIR");
    folder.Write("kein-ordner", "");
    qputenv("TMPDIR", QFile::encodeName(Q(folder / "kein-ordner")));
    // Makes sure the change took effect; otherwise the imports below would prove nothing about
    // temporary files.
    ASSERT_FALSE(QFileInfo(QDir::tempPath()).isDir()) << QDir::tempPath().toStdString();
    for (const char* file : {"gedreht.jpg", "durchsichtig.png"}) {
        const QByteArray bytes = QByteArray::fromStdString(ReadAll(folder / file));
        const TImportedPhoto fromMemory = ImportPictureBytes(bytes, "Elch");
        EXPECT_EQ(fromMemory.error.toStdString(), "") << file;
        EXPECT_EQ(fromMemory.name, "Elch");
        EXPECT_FALSE(fromMemory.jpeg.isEmpty()) << file;
        EXPECT_EQ(fromMemory.jpeg, ImportPhoto(Q(folder / file)).jpeg) << file;
    }
    // Upright the picture is 200 × 800; fitting the height to 400 halves both sides to 100 × 400.
    EXPECT_EQ(QImage::fromData(ImportPictureBytes(QByteArray::fromStdString(ReadAll(folder / "gedreht.jpg")), {}).jpeg)
                  .size(),
              QSize(100, 400))
        << "turned upright";
    EXPECT_EQ(ImportImage(transparent, "Eingefügtes Bild").jpeg, ImportPhoto(Q(folder / "durchsichtig.png")).jpeg);
    // No bytes, plain text, and the mere start of a JPEG. Bytes have no file name, so the message
    // names none.
    for (const QByteArray& bad : {QByteArray(), QByteArray("kein Bild"), QByteArray("\xFF\xD8\xFF")}) {
        const TImportedPhoto refused = ImportPictureBytes(bad, "Elch");
        EXPECT_TRUE(refused.jpeg.isEmpty()) << bad.toStdString();
        EXPECT_EQ(refused.error.toStdString(), "Das Bild lässt sich nicht lesen.");
    }
    // qgetenv gives a null array for a variable that was not set, as opposed to an empty one, so
    // the two cases can be restored differently.
    if (previous.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", previous);
}

}  // namespace
