// SPDX-License-Identifier: GPL-3.0-or-later
// Adding 20 camera photos of 24 megapixels to the editor's catalogue: on a
// thread for each core, within the memory budget, against the same photos
// imported one by one.
#include "bench_report.h"
#include "camera_photo.h"
#include "editor/model/memory_budget.h"
#include "editor/model/photo_batch_import.h"
#include "tests/fixtures/jpeg_writer.h"
#include "tests/fixtures/temp_folder.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>
#include <filesystem>

namespace {

constexpr int kPhotos = 20;
QStringList gPaths;

void PhotosOnAllCores()
{
    TPhotoBatchImport batch(gPaths);
    batch.WaitForFinished();
    const std::vector<TImportedPhoto> photos = batch.Results();
    Require(photos.size() == static_cast<std::size_t>(kPhotos), "not every photo came back");
    for (const TImportedPhoto& photo : photos)
        Require(photo.error.isEmpty(), "a photo was not imported");
}

void PhotosOneByOne()
{
    for (const QString& path : gPaths)
        Require(ImportPhoto(path).error.isEmpty(), "a photo was not imported");
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);

    TTempFolder folder;
    TJpegRecipe photo;
    photo.width = kCameraWidth, photo.height = kCameraHeight, photo.quality = 92, photo.pixel = CameraPixel;
    folder.Write("Foto 0.jpg", EncodeTestJpeg(photo));
    for (int i = 0; i < kPhotos; ++i) {
        const std::filesystem::path path = folder / ("Foto " + std::to_string(i) + ".jpg");
        if (i > 0)
            std::filesystem::copy_file(folder / "Foto 0.jpg", path);
        gPaths << QString::fromStdString(path.string());
    }
    const int cores = QThread::idealThreadCount();
    std::printf("%d photos of %d x %d on %d cores; memory budget %lld MB\n", kPhotos, kCameraWidth, kCameraHeight,
                cores, static_cast<long long>(DecodeMemoryBudget() >> 20));

    // The user waits for the wall time of all photos, spread over the cores
    // that the other programs leave.
    TPairing wall;
    wall.clock = TClock::Wall;
    wall.pairs = 5;
    wall.minSeconds = 0;
    return PrintTargets({AllCoresTarget("20 photos of 24 MP: on all cores / one by one",
                                        [](double free) { return 1.5 / free + 0.1; }, PhotosOnAllCores,
                                        PhotosOneByOne, wall)});
}
