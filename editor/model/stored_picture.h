// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pictures/photo_credit.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The quiz picture of one row: a file on disk, JPEG bytes in memory (an
// import not yet saved, or a file that a save replaced or deleted, kept for
// undo), or bytes read when asked from elsewhere (an entry of a quiz file
// that is viewed), which a save treats as in memory. Used on the window's
// thread only.
class TStoredPicture {
public:
    // Where a catalogue's folder holds a picture as its animal's: the
    // folder and the full name as stored whose picture path is the file.
    struct TPlace {
        QString folder;
        std::string name;
    };

    // `place`, when given, is what made `file` this picture's.
    static std::shared_ptr<TStoredPicture> OnDisk(const QString& file, TPlace place = {});
    // The picture in the file that `place` gives: its name's picture path
    // in its folder, which must be one. The file's name is made when first
    // asked for, as opening a catalogue makes a picture for every row.
    static std::shared_ptr<TStoredPicture> AtPlace(TPlace place);
    // `permissions`: those of the file that the bytes were made from, such
    // as a photo whose credit changed, which it keeps wherever it is saved.
    static std::shared_ptr<TStoredPicture> InMemory(const QByteArray& jpeg,
                                                    std::optional<std::filesystem::perms> permissions = {});
    ~TStoredPicture();
    // `read` gives the bytes, or empty with its error text set.
    using TReader = std::function<QByteArray(QString* error)>;
    static std::shared_ptr<TStoredPicture> ReadWhenAsked(TReader read);

    // The file that holds the bytes; empty while they live in memory.
    const QString& File() const
    {
        if (fileToMake_)
            MakeFile();
        return file_;
    }
    bool HasFile() const { return fileToMake_ || !file_.isEmpty(); }
    bool Exists() const;
    // The JPEG bytes; empty with `error` set when the file cannot be read.
    QByteArray Bytes(QString* error = nullptr) const;

    // The author, source and licence in the picture's metadata, read when
    // first asked for: a catalogue opens without reading its pictures.
    const TPhotoCredit& Credit() const;

    // Who may read the photo: its file's permissions, or those its file had
    // when it was read into memory; nothing for bytes that never were a file.
    std::optional<std::filesystem::perms> Permissions() const;

    // Reads the file into memory before a save overwrites or deletes it.
    void Detach();
    // After a save has written the bytes to `file`, where `place` puts them.
    void SettleAt(const QString& file, TPlace place);
    // Empty for a picture in memory.
    const TPlace& Place() const { return place_; }

    // The thumbnail, once made; `thumbnailTried` stays set for a picture
    // that gives none, so that it is not tried again and again.
    const QImage& Thumbnail() const { return thumbnail_; }
    bool ThumbnailTried() const { return thumbnailTried_; }
    void SetThumbnail(const QImage& image);
    void MarkThumbnailRequested() { thumbnailTried_ = true; }

private:
    friend class TCatalogueDocument;  // owns the files of its folder

    void MakeFile() const;

    mutable QString file_;
    mutable bool fileToMake_ = false;
    TPlace place_;
    QByteArray bytes_;
    TReader read_;
    std::optional<std::filesystem::perms> detachedPermissions_;
    QImage thumbnail_;
    bool thumbnailTried_ = false;
    // The bytes of a picture never change (another picture replaces it), so
    // neither does its credit.
    mutable std::optional<TPhotoCredit> credit_;
    // Its file is one of the document's folder; when the picture goes (an
    // undo step dropped), the file stays the document's, told in `orphans_`.
    bool owned_ = false;
    std::shared_ptr<std::vector<QString>> orphans_;
    // The rows of the document that have this picture.
    int rows_ = 0;
};

using TPictureRef = std::shared_ptr<TStoredPicture>;
