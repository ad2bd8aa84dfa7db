// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <string>

// A photo made into a quiz picture as the tool's `bild` does: upright by its
// Exif orientation, fitted to 400 × 400, as JPEG. On failure `jpeg` is empty
// and `error` says why in German.
struct TImportedPhoto {
    QString source;
    std::string name;  // proposed full name
    QByteArray jpeg;
    QString error;
    std::string uncutName;  // the name the file suggests, where `name` had to be cut to the field
};

// The full name that a photo's file name suggests: its base name with
// underscores as spaces, trimmed, at most 30 bytes. `uncut` gets it as it
// was before it was cut to them, and is cleared where it fits.
std::string NameFromFileName(const QString& path, std::string* uncut = nullptr);

TImportedPhoto ImportPhoto(const QString& path);
// The same for picture bytes, such as an image from the clipboard.
TImportedPhoto ImportPictureBytes(const QByteArray& bytes, const std::string& name);
TImportedPhoto ImportImage(const QImage& image, const std::string& name);

class QMimeData;
// What a paste brings, read off the clipboard on the window's thread: the
// picture file's bytes where the clipboard offers them in a format Qt reads
// (as other programs offer PNG), else the pixels.
struct TPastedPicture {
    QByteArray bytes;
    QImage pixels;
};
TPastedPicture ReadPastedPicture(const QMimeData& data);
// On any thread.
TImportedPhoto ImportPastedPicture(const TPastedPicture& picture, const std::string& name);
// More than any photo's file: the clipboard's bytes are held in memory whole.
inline constexpr qsizetype kMaxPastedBytes = qsizetype(256) << 20;
