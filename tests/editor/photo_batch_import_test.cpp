// SPDX-License-Identifier: GPL-3.0-or-later
// Photos imported several at a time come back in their order, a cancel
// keeps what was done before it, and each photo counts against the memory
// budget with what its decode may need.
#include "editor/model/memory_budget.h"
#include "editor/model/photo_batch_import.h"
#include "pictures/jpeg_region_decoder.h"
#include "tests/editor/editor_test_files.h"
#include "tests/fixtures/jpeg_writer.h"
#include "tests/fixtures/temp_folder.h"

#include <QImage>
#include <QThread>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

std::uint32_t Flat(int, int) { return 0xFF806040u; }

std::string Jpeg(int width, int height, bool progressive = false)
{
    TJpegRecipe recipe;
    recipe.width = width;
    recipe.height = height;
    recipe.progressive = progressive;
    recipe.pixel = Flat;
    return EncodeTestJpeg(recipe);
}

std::vector<std::string> Names(const std::vector<TImportedPhoto>& photos)
{
    std::vector<std::string> names;
    for (const TImportedPhoto& photo : photos)
        names.push_back(photo.name);
    return names;
}

// Large photos first, so that the small ones after them finish earlier;
// the refused ones keep their place too.
TEST(PhotoBatchImport, ResultsComeInTheOrderOfTheFiles)
{
    TTempFolder folder;
    QStringList paths;
    std::vector<std::string> expected;
    for (int i = 0; i < 12; ++i) {
        const std::string name = "Foto " + std::to_string(i);
        const int side = i < 3 ? 3000 : 40 + i;
        folder.Write(name + ".jpg", i == 7 ? std::string("kein Bild") : Jpeg(side, side));
        paths << Q(folder / (name + ".jpg"));
        expected.push_back(name);
    }
    TPhotoBatchImport batch(paths, 4);
    batch.WaitForFinished();
    EXPECT_TRUE(batch.Future().isFinished());
    EXPECT_EQ(batch.Future().progressValue(), 12);
    const std::vector<TImportedPhoto> photos = batch.Results();
    EXPECT_EQ(Names(photos), expected);
    for (std::size_t i = 0; i < photos.size(); ++i) {
        const TImportedPhoto alone = ImportPhoto(paths[static_cast<qsizetype>(i)]);
        EXPECT_EQ(photos[i].jpeg, alone.jpeg) << i;
        EXPECT_EQ(photos[i].error, alone.error) << i;
    }
    EXPECT_FALSE(photos[7].error.isEmpty());
}

TEST(PhotoBatchImport, ACancelKeepsWhatWasImportedBeforeIt)
{
    TTempFolder folder;
    QStringList paths;
    folder.Write("foto.jpg", Jpeg(2500, 2500));
    for (int i = 0; i < 40; ++i) {
        const fs::path path = folder / ("Foto " + std::to_string(i) + ".jpg");
        fs::copy_file(folder / "foto.jpg", path);
        paths << Q(path);
    }
    TPhotoBatchImport batch(paths, 3);
    while (batch.Future().progressValue() < 2 && !batch.Future().isFinished())
        QThread::yieldCurrentThread();
    QFuture<void> future = batch.Future();
    future.cancel();
    batch.WaitForFinished();
    EXPECT_TRUE(future.isFinished());
    const std::vector<TImportedPhoto> photos = batch.Results();
    ASSERT_GE(photos.size(), 2u);
    EXPECT_LT(photos.size(), 40u);
    int last = -1;
    for (const TImportedPhoto& photo : photos) {
        EXPECT_TRUE(photo.error.isEmpty()) << photo.error.toStdString();
        EXPECT_EQ(QImage::fromData(photo.jpeg).size(), QSize(400, 400));
        const int number = std::stoi(photo.name.substr(5));
        EXPECT_GT(number, last);
        last = number;
    }
}

TEST(PhotoBatchImport, APhotoNeedsWhatItsDecodeMayHold)
{
    TTempFolder folder;
    folder.Write("klein.jpg", Jpeg(400, 300));
    folder.Write("gross.jpg", Jpeg(6000, 4000, true));
    folder.Write("riesig.jpg", Jpeg(12000, 9000));
    folder.Write("kaputt.jpg", "kein Bild");
    QImage png(3000, 2000, QImage::Format_RGB32);
    png.fill(Qt::white);
    ASSERT_TRUE(png.save(Q(folder / "foto.png")));

    constexpr qint64 kMegabyte = 1024 * 1024;
    EXPECT_LT(TPhotoBatchImport::MemoryNeed(Q(folder / "klein.jpg")), 2 * kMegabyte);
    // 4:2:0 would need half of this; the header alone does not say.
    const qint64 photo = TPhotoBatchImport::MemoryNeed(Q(folder / "gross.jpg"));
    EXPECT_GE(photo, 140'000'000);
    EXPECT_LE(photo, 150'000'000);
    EXPECT_LE(TPhotoBatchImport::MemoryNeed(Q(folder / "riesig.jpg")), JpegMemoryLimit() + 10 * kMegabyte);
    EXPECT_EQ(TPhotoBatchImport::MemoryNeed(Q(folder / "kaputt.jpg")), JpegMemoryLimit());
    EXPECT_EQ(TPhotoBatchImport::MemoryNeed(Q(folder / "foto.png")), 3000LL * 2000 * 8);
    EXPECT_GE(DecodeMemoryBudget(), JpegMemoryLimit());
}

// The checks' decodes and an import share the budget; what is larger than
// all of it takes all of it, and waits for nothing but the others.
TEST(MemoryBudget, ALeaseWaitsUntilItsShareIsFree)
{
    auto whole = std::make_unique<TMemoryLease>(DecodeMemoryBudget() * 2);
    std::atomic<bool> leased = false;
    std::thread other([&leased] {
        const TMemoryLease small(1);
        leased = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(leased);
    whole.reset();
    other.join();
    EXPECT_TRUE(leased);
}

}  // namespace
