// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/model/photo_import.h"

#include "catalogue/utf8.h"
#include "checks/german_text.h"
#include "editor/model/catalogue_document.h"
#include "pictures/picture_error.h"
#include "pictures/credited_import.h"
#include "pictures/quiz_picture_size.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

std::string NameFromFileName(const QString& path)
{
    QString name = QFileInfo(path).completeBaseName();
    name.replace(QLatin1Char('_'), QLatin1Char(' '));
    name.remove(QRegularExpression(QStringLiteral("[\\x00-\\x1f\\x7f/\\\\]")));
    std::string bytes = name.simplified().toStdString();
    if (bytes.size() > kNameCapacity) {
        bytes.resize(CutUtf8(bytes, kNameCapacity).size());
        while (!bytes.empty() && bytes.back() == ' ')
            bytes.pop_back();
    }
    return bytes.empty() ? std::string("Neues Huftier") : bytes;
}

TImportedPhoto ImportPhoto(const QString& path)
{
    TImportedPhoto photo{path, NameFromFileName(path), {}, {}};
    const QString shown = QDir::toNativeSeparators(path);
    if (QFileInfo(path).isDir()) {
        photo.error = QStringLiteral("„%1“ ist ein Ordner, kein Bild.").arg(shown);
        return photo;
    }
    try {
        const std::string jpeg =
            ImportPictureKeepingCredit(QFile::encodeName(path).toStdString(), kQuizPictureWidth, kQuizPictureHeight).jpeg;
        photo.jpeg = QByteArray(jpeg.data(), static_cast<qsizetype>(jpeg.size()));
    } catch (const TPictureError& e) {
        photo.error = QStringLiteral("„%1“: %2").arg(shown, QString::fromStdString(GermanPictureError(e)));
    } catch (const std::bad_alloc&) {
        photo.error = QStringLiteral("„%1“ ist zu groß für den Speicher.").arg(shown);
    }
    return photo;
}

TImportedPhoto ImportPictureBytes(const QByteArray& bytes, const std::string& name, const QUrl& address)
{
    TImportedPhoto photo{{}, name, {}, {}};
    try {
        const std::string_view data(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        const std::string jpeg =
            ImportPictureBytesKeepingCredit(data, kQuizPictureWidth, kQuizPictureHeight,
                                            address.toString(QUrl::RemoveUserInfo).toStdString())
                .jpeg;
        photo.jpeg = QByteArray(jpeg.data(), static_cast<qsizetype>(jpeg.size()));
    } catch (const TPictureError&) {
        photo.error = QStringLiteral("Das Bild lässt sich nicht lesen.");
    } catch (const std::bad_alloc&) {
        photo.error = QStringLiteral("Das Bild ist zu groß für den Speicher.");
    }
    return photo;
}

TImportedPhoto ImportImage(const QImage& image, const std::string& name)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&buffer, "PNG"))
        return {{}, name, {}, QStringLiteral("Die Zwischenablage enthält kein lesbares Bild.")};
    return ImportPictureBytes(png, name);
}
