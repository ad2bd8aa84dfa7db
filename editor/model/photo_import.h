// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QUrl>

#include <string>

// A photo made into a quiz picture as the tool's `bild` does: upright by its
// Exif orientation, fitted to 400 × 400, as JPEG, with the photo's credit
// and no other metadata. On failure `jpeg` is empty and `error` says why in
// German.
struct TImportedPhoto {
    QString source;
    std::string name;  // proposed full name
    QByteArray jpeg;
    QString error;
};

// The full name that a photo's file name suggests: its base name with
// underscores as spaces, trimmed, at most 30 bytes.
std::string NameFromFileName(const QString& path);

TImportedPhoto ImportPhoto(const QString& path);
// The same for picture bytes, such as an image from the clipboard; those
// fetched from the web have their `address` as their source when they name
// none.
TImportedPhoto ImportPictureBytes(const QByteArray& bytes, const std::string& name, const QUrl& address = {});
TImportedPhoto ImportImage(const QImage& image, const std::string& name);
