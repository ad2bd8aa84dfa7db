// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/model/photo_import.h"
#include "tests/editor/editor_test_files.h"
#include "tests/fixtures/jpeg_writer.h"
#include "tests/fixtures/temp_folder.h"

#include <gtest/gtest.h>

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

}  // namespace
