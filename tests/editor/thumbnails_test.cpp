// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/model/animal_table_model.h"
#include "editor/model/thumbnail_maker.h"
#include "tests/editor/editor_test_files.h"
#include "tests/fixtures/catalogue_writer.h"
#include "tests/fixtures/jpeg_writer.h"
#include "tests/fixtures/temp_folder.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// The table has its rows before any thumbnail is made; thumbnails come from
// other threads and land in their rows.
TEST(EditorThumbnails, TableFirstThenThumbnailsFromTheirPictures)
{
    // Both pictures are wanted: "Elch" has a file under pics, "Fehlt" has none, so one request
    // succeeds and the other has nothing to read.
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

    // Asking for the decoration is what requests a thumbnail, and the answer at that moment is
    // null. Each row is asked once before the wait, or there would be nothing to wait for.
    EXPECT_TRUE(model.data(model.index(0, 0), Qt::DecorationRole).isNull());
    EXPECT_TRUE(model.data(model.index(1, 0), Qt::DecorationRole).isNull());
    maker.WaitForAll();
    // One signal for each requested row. The row without a picture counts too, since its
    // accessible text is checked below as the result of a failed attempt.
    EXPECT_EQ(changed.count(), 2);
    // The 400 by 400 picture is scaled down to the 64 by 64 of a thumbnail.
    EXPECT_EQ(model.data(model.index(0, 0), Qt::DecorationRole).value<QImage>().size(), QSize(64, 64));
    EXPECT_TRUE(model.data(model.index(1, 0), Qt::DecorationRole).isNull());
    EXPECT_EQ(model.data(model.index(1, 0), Qt::AccessibleTextRole).toString(),
              QStringLiteral("Bild fehlt oder ist nicht lesbar"));
}

// A row moved while its thumbnail was being made gets it where it is now.
TEST(EditorThumbnails, AThumbnailLandsInTheRowItsPictureMovedTo)
{
    TTempFolder folder;
    fs::create_directory(folder / "pics");
    folder.Write("huftiere.dat", CatalogueBytes({{"Elch", "-", "1"}, {"Reh", "-", "1"}, {"Wisent", "-", "1"}}));
    TJpegRecipe square;
    square.width = square.height = 400;
    folder.Write("pics/Elch.jpg", EncodeTestJpeg(square));
    TThumbnailMaker maker;
    TAnimalTableModel model(TCatalogueDocument::Open(Q(folder.Path())));
    model.SetThumbnailMaker(&maker);

    // Only row 0 is requested; Reh and Wisent are not, which is why one signal is expected below.
    EXPECT_TRUE(model.data(model.index(0, TAnimalTableModel::PictureColumn), Qt::DecorationRole).isNull());
    // Elch goes from row 0 to row 2 while its request is still open. The spy is created after the
    // move, so signals of the move itself cannot enter the count.
    model.MoveAnimal(0, 2);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    maker.WaitForAll();
    ASSERT_EQ(changed.count(), 1);
    // The first argument of the first signal is the top left index, which has to be the new row 2
    // and not the row 0 that was asked for.
    EXPECT_EQ(changed.front().front().toModelIndex(), model.index(2, TAnimalTableModel::PictureColumn));
}

}  // namespace
