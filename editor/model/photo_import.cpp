// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/model/photo_import.h"

#include "catalogue/utf8.h"
#include "checks/german_text.h"
#include "editor/model/catalogue_document.h"
#include "pictures/picture_error.h"
#include "pictures/picture_import.h"
#include "pictures/quiz_picture_size.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QRegularExpression>

// Makes quiz pictures of photo files, picture bytes and decoded pixels. The import functions hand
// their input to the picture library at the quiz size and turn its exceptions into a German error
// in the result. A paste takes two steps: ReadPastedPicture takes bytes or pixels out of the
// clipboard's data, and ImportPastedPicture works on that result alone, so it can run on another
// thread. Names for files come from NameFromFileName, which falls back to a fixed name when
// nothing usable is left.
std::string NameFromFileName(const QString& path, std::string* uncut)
{
    // Drops the last extension alone: "Elch.im.Wald.jpg" gives "Elch.im.Wald".
    QString name = QFileInfo(path).completeBaseName();
    name.replace(QLatin1Char('_'), QLatin1Char(' '));
    // Slashes must go because a picture's path takes them as folder separators. Control characters
    // go before simplified() could make spaces of them: a tab between "a" and "b" leaves "ab".
    name.remove(QRegularExpression(QStringLiteral("[\\x00-\\x1f\\x7f/\\\\]")));
    std::string bytes = name.simplified().toStdString();
    // Measured in UTF-8 bytes, not characters: sixteen "ä" take 32 bytes and do not fit in 30.
    if (uncut)
        *uncut = bytes.size() > kNameCapacity ? bytes : std::string();
    if (bytes.size() > kNameCapacity) {
        bytes.resize(CutUtf8(bytes, kNameCapacity).size());
        // simplified() trimmed the whole name, but the cut may fall just after a space between two
        // words.
        while (!bytes.empty() && bytes.back() == ' ')
            bytes.pop_back();
    }
    return bytes.empty() ? std::string("Neues Huftier") : bytes;
}

TImportedPhoto ImportPhoto(const QString& path)
{
    TImportedPhoto photo{path, {}, {}, {}, {}};
    photo.name = NameFromFileName(path, &photo.uncutName);
    const QString shown = QDir::toNativeSeparators(path);
    if (QFileInfo(path).isDir()) {
        photo.error = QStringLiteral("„%1“ ist ein Ordner, kein Bild.").arg(shown);
        return photo;
    }
    // The batch import's workers call this without a catch of their own, so a picture that is
    // broken or too large has to end as an error in its own result.
    try {
        const std::string jpeg = ImportPictureAsJpeg(QFile::encodeName(path).toStdString(), kQuizPictureWidth, kQuizPictureHeight);
        photo.jpeg = QByteArray(jpeg.data(), static_cast<qsizetype>(jpeg.size()));
    } catch (const TPictureError& e) {
        photo.error = QStringLiteral("„%1“: %2").arg(shown, QString::fromStdString(GermanPictureError(e)));
    } catch (const std::bad_alloc&) {
        photo.error = QStringLiteral("„%1“ ist zu groß für den Speicher.").arg(shown);
    }
    return photo;
}

TImportedPhoto ImportPictureBytes(const QByteArray& bytes, const std::string& name)
{
    TImportedPhoto photo{{}, name, {}, {}, {}};
    try {
        // A view, not a copy: `bytes` has to stay unchanged until the import returns.
        const std::string_view data(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        const std::string jpeg = ImportPictureBytesAsJpeg(data, kQuizPictureWidth, kQuizPictureHeight);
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
    TImportedPhoto photo{{}, name, {}, {}, {}};
    try {
        const std::string jpeg = ImportPixelsAsJpeg(image, kQuizPictureWidth, kQuizPictureHeight);
        photo.jpeg = QByteArray(jpeg.data(), static_cast<qsizetype>(jpeg.size()));
    } catch (const TPictureError&) {
        photo.error = QStringLiteral("Die Zwischenablage enthält kein lesbares Bild.");
    } catch (const std::bad_alloc&) {
        photo.error = QStringLiteral("Das Bild ist zu groß für den Speicher.");
    }
    return photo;
}

namespace {

// A picture file's bytes as a program offers them on the clipboard, in the
// order they are taken: PNG loses nothing, JPEG keeps its Exif orientation.
QString PictureFileFormat(const QMimeData& data)
{
    const QStringList offered = data.formats();
    // The preference beats the order of the offer: JPEG listed before PNG still gives PNG.
    for (const char* preferred : {"image/png", "image/jpeg"}) {
        if (offered.contains(QLatin1String(preferred)))
            return QLatin1String(preferred);
    }
    // For other formats the offering program's order decides, among those the installed Qt plugins
    // read; text formats fall through.
    const QList<QByteArray> readable = QImageReader::supportedMimeTypes();
    for (const QString& format : offered) {
        if (readable.contains(format.toLatin1()))
            return format;
    }
    return {};
}

}  // namespace

TPastedPicture ReadPastedPicture(const QMimeData& data)
{
    TPastedPicture picture;
    if (const QString format = PictureFileFormat(data); !format.isEmpty())
        picture.bytes = data.data(format);
    // Also reached when a format was offered but its data came back empty. If there are no pixels
    // either, both fields stay empty and ImportPastedPicture reports it.
    if (picture.bytes.isEmpty() && data.hasImage())
        picture.pixels = qvariant_cast<QImage>(data.imageData());
    return picture;
}

TImportedPhoto ImportPastedPicture(const TPastedPicture& picture, const std::string& name)
{
    // Refused before any decoding; exactly kMaxPastedBytes still passes.
    if (picture.bytes.size() > kMaxPastedBytes)
        return {{}, name, {}, QStringLiteral("Das Bild ist zu groß für den Speicher."), {}};
    // The bytes themselves go the tool's way; Qt's decoded pixels would
    // have to be taken apart again first.
    if (!picture.bytes.isEmpty())
        return ImportPictureBytes(picture.bytes, name);
    if (picture.pixels.isNull())
        return {{}, name, {}, QStringLiteral("Die Zwischenablage enthält kein Bild."), {}};
    return ImportImage(picture.pixels, name);
}
