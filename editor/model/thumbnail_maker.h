// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/model/stored_picture.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QThreadPool>

inline constexpr int kThumbnailSide = 64;

// A thumbnail of a quiz picture (a file, or JPEG bytes when `file` is
// empty), decoded at a reduced DCT scale; null for a picture that cannot be
// read. Safe on any thread.
QImage MakeThumbnail(const QString& file, const QByteArray& jpeg, int side = kThumbnailSide);

// Makes thumbnails on threads of its own, so that the window never waits
// for them; each lands in its picture on the window's thread.
class TThumbnailMaker : public QObject {
    Q_OBJECT
public:
    explicit TThumbnailMaker(QObject* parent = nullptr);
    ~TThumbnailMaker() override;  // waits for the thumbnails under way

    void Request(const TPictureRef& picture);
    bool Busy(const TStoredPicture* picture) const { return busy_.contains(picture); }
    // Until every requested thumbnail has landed.
    void WaitForAll();

signals:
    void Made(const TStoredPicture* picture);

private:
    void Deliver(quint64 job, const QImage& image);

    QThreadPool pool_;
    struct TJob {
        std::weak_ptr<TStoredPicture> picture;
        const TStoredPicture* address;
    };
    QHash<quint64, TJob> pending_;
    QSet<const TStoredPicture*> busy_;
    quint64 nextJob_ = 0;
};
