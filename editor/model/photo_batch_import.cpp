// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/model/photo_batch_import.h"

#include "editor/model/memory_budget.h"
#include "pictures/jpeg_region_decoder.h"

#include <QImageReader>
#include <QMutex>
#include <QPromise>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <optional>

struct TPhotoBatchImport::TShared {
    explicit TShared(const QStringList& files) : paths(files), results(static_cast<std::size_t>(files.size())) {}

    // Never written to, so that no thread detaches it from the caller's.
    const QStringList paths;
    QPromise<void> promise;
    std::atomic<qsizetype> next = 0;
    std::atomic<int> done = 0;
    std::atomic<int> working = 0;  // workers not yet finished
    mutable QMutex mutex;
    std::vector<std::optional<TImportedPhoto>> results;  // under `mutex`

    void Work()
    {
        for (;;) {
            const qsizetype at = next++;
            if (at >= paths.size() || promise.isCanceled())
                break;
            const QString& path = paths.at(at);
            std::optional<TImportedPhoto> photo;
            {
                const TMemoryLease lease(MemoryNeed(path));
                if (!promise.isCanceled())
                    photo = ImportPhoto(path);
            }
            if (!photo)
                break;
            {
                QMutexLocker lock(&mutex);
                if (promise.isCanceled())
                    break;
                results[static_cast<std::size_t>(at)] = std::move(*photo);
            }
            promise.setProgressValue(++done);
        }
        if (--working == 0)
            promise.finish();
    }
};

TPhotoBatchImport::TPhotoBatchImport(const QStringList& paths, int threads)
    : shared_(std::make_shared<TShared>(paths))
{
    shared_->promise.start();
    shared_->promise.setProgressRange(0, static_cast<int>(paths.size()));
    const int workers = static_cast<int>(
        std::min<qsizetype>(threads > 0 ? threads : QThread::idealThreadCount(), paths.size()));
    if (workers == 0) {
        shared_->promise.finish();
        return;
    }
    pool_.setMaxThreadCount(workers);
    shared_->working = workers;
    for (int i = 0; i < workers; ++i)
        pool_.start([shared = shared_] { shared->Work(); });
}

TPhotoBatchImport::~TPhotoBatchImport()
{
    shared_->promise.future().cancel();
    pool_.waitForDone();
}

QFuture<void> TPhotoBatchImport::Future() const
{
    return shared_->promise.future();
}

void TPhotoBatchImport::WaitForFinished()
{
    pool_.waitForDone();
}

std::vector<TImportedPhoto> TPhotoBatchImport::Results() const
{
    QMutexLocker lock(&shared_->mutex);
    std::vector<TImportedPhoto> photos;
    for (const std::optional<TImportedPhoto>& photo : shared_->results) {
        if (photo)
            photos.push_back(*photo);
    }
    return photos;
}

qint64 TPhotoBatchImport::MemoryNeed(const QString& path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    if (!size.isValid())
        return qint64{JpegMemoryLimit()};  // not told by its header: as much as a decode may take
    const qint64 pixels = qint64{size.width()} * size.height();
    // Qt's readers hold the whole picture, 4 bytes a pixel, and the import a
    // copy of it.
    if (reader.format() == "jpeg")
        return JpegMemoryNeed(size.width(), size.height());
    return pixels * 4 * 2;
}

qint64 TPhotoBatchImport::JpegMemoryNeed(int width, int height)
{
    // A progressive JPEG keeps all its coefficients, 2 bytes each for up to
    // three full-size components, until its last scan; the decoder refuses
    // more.
    const qint64 pixels = qint64{width} * height;
    return std::min<qint64>(pixels * 6, JpegMemoryLimit()) + pixels / 64 * 4;
}
