// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/model/thumbnail_maker.h"

#include "files/regular_file.h"
#include "pictures/image_target.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

// Decodes pictures on pool threads and brings each result back to the maker's own thread. Request
// records a job and starts it, the worker posts Deliver as a queued call, and Deliver stores the
// image and emits Made. The maps of jobs are touched only outside the workers, so they need no
// lock.
QImage MakeThumbnail(const QString& file, const QByteArray& jpeg, int side)
{
    TFileHandle handle;
    if (!file.isEmpty())
        handle = OpenRegularFile(QFile::encodeName(file).constData());
    else if (!jpeg.isEmpty())
        handle.reset(fmemopen(const_cast<char*>(jpeg.constData()), static_cast<std::size_t>(jpeg.size()), "rb"));
    if (!handle)
        return {};
    TJpegOptions options;
    options.fitWidth = options.fitHeight = side;
    TImageTarget target;
    if (DecodeJpeg(handle.get(), options, target) != TJpegResult::Decoded)
        return {};
    return target.TakeImage().scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

TThumbnailMaker::TThumbnailMaker(QObject* parent) : QObject(parent) {}

TThumbnailMaker::~TThumbnailMaker()
{
    // Jobs not yet started are dropped; running ones use this object and must finish first.
    pool_.clear();
    pool_.waitForDone();
}

void TThumbnailMaker::Request(const TPictureRef& picture)
{
    const quint64 job = nextJob_++;
    pending_.insert(job, {picture, picture.get()});
    busy_.insert(picture.get());
    // Read here because a picture belongs to one thread; the worker gets only its own copies.
    const QString file = picture->File();
    const QByteArray jpeg = file.isEmpty() ? picture->Bytes() : QByteArray();
    pool_.start([this, job, file, jpeg] {
        const QImage image = MakeThumbnail(file, jpeg);
        QMetaObject::invokeMethod(this, [this, job, image] { Deliver(job, image); }, Qt::QueuedConnection);
    });
}

void TThumbnailMaker::WaitForAll()
{
    // Each worker posts its delivery before it ends, so all are queued by now and the next call
    // runs them.
    pool_.waitForDone();
    QCoreApplication::sendPostedEvents(this);
}

void TThumbnailMaker::Deliver(quint64 job, const QImage& image)
{
    const TJob done = pending_.take(job);
    busy_.remove(done.address);
    const TPictureRef picture = done.picture.lock();
    if (!picture)
        return;
    picture->SetThumbnail(image);
    emit Made(picture.get());
}

