// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture_loader.h"

#include "files/regular_file.h"
#include "image_target.h"
#include "picture_error.h"
#include "reader_error.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <cstdio>
#include <memory>

namespace {

// Loads a picture file and keeps only the part that a viewport shows of it when centred. The
// extension, not the content, chooses the path: JPEG goes to the region decoder, which fills a
// TImageTarget with just the visible pixels, while other formats are decoded whole by Qt and then
// cut. Failures to open or decode are thrown as TPictureError.
TVisiblePicture LoadJpeg(const std::string& path, int viewportWidth, int viewportHeight)
{
    TFileHandle file(OpenRegularFile(path.c_str()));
    if (!file)
        ThrowCannotOpen(path);
    TImageTarget target;
    if (DecodeVisibleJpeg(file.get(), viewportWidth, viewportHeight, target) != TJpegResult::Decoded)
        throw TPictureError(TPictureError::TKind::BrokenJpeg, "JPEG error");
    const TPicturePlacement placement = target.Placement();
    return {placement, target.TakeImage()};
}

// Other formats through Qt's readers, never its JPEG plugin.
TVisiblePicture LoadOther(const std::string& path, const QByteArray& format, int viewportWidth,
                          int viewportHeight)
{
    TFileHandle handle(OpenRegularFile(path.c_str()));
    // QFile does not close a handle it is given, so `handle` keeps ownership and, declared first,
    // outlives it.
    QFile file;
    if (!handle || !file.open(handle.get(), QIODevice::ReadOnly))
        ThrowCannotOpen(path);
    QImageReader reader(&file, format);
    // Only the reader named by the extension is tried, so a JPEG called .png fails instead of
    // reaching Qt's JPEG plugin.
    reader.setDecideFormatFromContent(false);
    // Qt counts this limit in megabytes: 268435456 bytes become 256.
    reader.setAllocationLimit(static_cast<int>(JpegMemoryLimit() / (1024 * 1024)));
    const QImage image = reader.read();
    if (image.isNull())
        throw TPictureError(ReaderErrorKind(reader.error()),
                            "Error reading picture: " + reader.errorString().toStdString());
    const TPicturePlacement place =
        PlaceCentred(image.width(), image.height(), viewportWidth, viewportHeight);
    return {place, image.copy(place.sourceLeft, place.sourceTop, place.width, place.height)
                       .convertToFormat(QImage::Format_ARGB32_Premultiplied)};
}

}  // namespace

TVisiblePicture LoadVisiblePicture(const std::string& path, int viewportWidth, int viewportHeight)
{
    // Lower case matches the names Qt lists: "photo.PNG" gives "png".
    const QByteArray extension =
        QFileInfo(QString::fromStdString(path)).suffix().toLower().toLatin1();
    if (extension == "jpg" || extension == "jpeg" || extension == "jpe" || extension == "jfif")
        return LoadJpeg(path, viewportWidth, viewportHeight);
    if (extension.isEmpty() || extension == "jpeg" ||
        !QImageReader::supportedImageFormats().contains(extension)) {
        throw TPictureError(TPictureError::TKind::UnknownExtension, "Unknown picture extension");
    }
    return LoadOther(path, extension, viewportWidth, viewportHeight);
}
