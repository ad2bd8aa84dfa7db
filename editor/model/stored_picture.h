// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

// The quiz picture of one row: a file on disk, JPEG bytes in memory (an
// import not yet saved, or a file that a save replaced or deleted, kept for
// undo), or bytes read when asked from elsewhere (an entry of a quiz file
// that is viewed), which a save treats as in memory. Used on the window's
// thread only.
class TStoredPicture {
public:
    static std::shared_ptr<TStoredPicture> OnDisk(const QString& file);
    static std::shared_ptr<TStoredPicture> InMemory(const QByteArray& jpeg);
    // `read` gives the bytes, or empty with its error text set.
    using TReader = std::function<QByteArray(QString* error)>;
    static std::shared_ptr<TStoredPicture> ReadWhenAsked(TReader read);

    // The file that holds the bytes; empty while they live in memory.
    const QString& File() const { return file_; }
    bool Exists() const;
    // The JPEG bytes; empty with `error` set when the file cannot be read.
    QByteArray Bytes(QString* error = nullptr) const;

    // Who may read the photo: its file's permissions, or those its file had
    // when it was read into memory; nothing for bytes that never were a file.
    std::optional<std::filesystem::perms> Permissions() const;

    // Reads the file into memory before a save overwrites or deletes it.
    void Detach();
    // After a save has written the bytes to `file`.
    void SettleAt(const QString& file);

    // The thumbnail, once made; `thumbnailTried` stays set for a picture
    // that gives none, so that it is not tried again and again.
    const QImage& Thumbnail() const { return thumbnail_; }
    bool ThumbnailTried() const { return thumbnailTried_; }
    void SetThumbnail(const QImage& image);
    void MarkThumbnailRequested() { thumbnailTried_ = true; }

private:
    QString file_;
    QByteArray bytes_;
    TReader read_;
    std::optional<std::filesystem::perms> detachedPermissions_;
    QImage thumbnail_;
    bool thumbnailTried_ = false;
};

using TPictureRef = std::shared_ptr<TStoredPicture>;
