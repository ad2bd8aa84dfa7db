// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture_import.h"

#include "jpeg_encoder.h"
#include "jpeg_region_decoder.h"
#include "files/regular_file.h"
#include "image_target.h"
#include "picture_error.h"
#include "reader_error.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTransform>

#include <cstdio>
#include <memory>

namespace {

// A teacher's picture may be large; this is an import, not the quiz.
constexpr int kImportMemoryLimitMegabytes = 1024;

// Exif orientations 2 to 8 as the transform that makes the picture upright.
QImage Upright(const QImage& image, int orientation)
{
    QTransform turn;
    switch (orientation) {
    case 2: return image.mirrored(true, false);
    case 3: turn.rotate(180); break;
    case 4: return image.mirrored(false, true);
    case 5: turn.rotate(-90); return image.mirrored(true, false).transformed(turn);
    case 6: turn.rotate(90); break;
    case 7: turn.rotate(90); return image.mirrored(true, false).transformed(turn);
    case 8: turn.rotate(-90); break;
    default: return image;
    }
    return image.transformed(turn);
}

// `decode` runs the decoder on the file or the bytes with these options.
template <class TDecode>
QImage ReadJpeg(int boxWidth, int boxHeight, const TDecode& decode)
{
    int orientation = 1;
    TJpegOptions options;
    // A quarter turn swaps the sides: shrink for the larger of both.
    options.fitWidth = options.fitHeight = std::max(boxWidth, boxHeight);
    options.orientation = &orientation;
    TImageTarget target;
    if (decode(options, target) != TJpegResult::Decoded)
        throw TPictureError(TPictureError::TKind::BrokenJpeg, "JPEG error");
    return Upright(target.TakeImage(), orientation);
}

// Qt scales a palette picture back into a palette, a 1-bit one into
// black-and-white dots, and 16-bit pixels with their own rounding: scale
// 8-bit RGB.
QImage EightBitRgb(const QImage& image)
{
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
}

QImage ReadOther(QIODevice& device)
{
    QImageReader reader(&device);
    // Qt's readers decode the whole picture before it is scaled down.
    reader.setAllocationLimit(kImportMemoryLimitMegabytes);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        throw TPictureError(ReaderErrorKind(reader.error()),
                            "Kein lesbares Bild: " + reader.errorString().toStdString());
    return EightBitRgb(image);
}

QImage ReadOther(std::FILE* handle)
{
    QFile file;
    if (!file.open(handle, QIODevice::ReadOnly))
        throw TPictureError(TPictureError::TKind::BrokenPicture, "Kein lesbares Bild");
    return ReadOther(file);
}

// A JPEG's start-of-image marker.
bool IsJpegStart(const unsigned char* first2) { return first2[0] == 0xFF && first2[1] == 0xD8; }

// Reads the first two bytes and goes back to the start.
bool StartsLikeJpeg(std::FILE* file)
{
    unsigned char start[2] = {};
    const bool jpeg = std::fread(start, 1, 2, file) == 2 && IsJpegStart(start);
    std::rewind(file);
    return jpeg;
}

// Shrunk into the box, laid onto white and encoded.
std::string FittedJpeg(QImage image, int boxWidth, int boxHeight)
{
    // A small picture keeps its size: the quiz shows it centred, sharp,
    // where enlarged it would be blurred.
    if (image.width() > boxWidth || image.height() > boxHeight)
        image = image.scaled(image.size().scaled(boxWidth, boxHeight, Qt::KeepAspectRatio).expandedTo({1, 1}),
                             Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter(&flat).drawImage(0, 0, image);

    const std::string jpeg =
        EncodeJpeg(reinterpret_cast<const std::uint32_t*>(flat.constBits()), flat.width(),
                   flat.height(), static_cast<std::size_t>(flat.bytesPerLine()), 90);
    if (jpeg.empty())
        throw TPictureError(TPictureError::TKind::CannotEncode, "JPEG error");
    return jpeg;
}

}  // namespace

std::string ImportPictureAsJpeg(const std::string& source, int boxWidth, int boxHeight)
{
    TFileHandle file(OpenRegularFile(source.c_str()));
    if (!file)
        ThrowCannotOpen(source);
    if (!StartsLikeJpeg(file.get()))
        return FittedJpeg(ReadOther(file.get()), boxWidth, boxHeight);
    return FittedJpeg(ReadJpeg(boxWidth, boxHeight,
                               [&](const TJpegOptions& options, TPixelTarget& target) {
                                   return DecodeJpeg(file.get(), options, target);
                               }),
                      boxWidth, boxHeight);
}

std::string ImportPictureBytesAsJpeg(std::string_view bytes, int boxWidth, int boxHeight)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() < 2 || !IsJpegStart(data)) {
        QByteArray wrapped = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
        QBuffer buffer(&wrapped);
        buffer.open(QIODevice::ReadOnly);
        return FittedJpeg(ReadOther(buffer), boxWidth, boxHeight);
    }
    return FittedJpeg(ReadJpeg(boxWidth, boxHeight,
                               [&](const TJpegOptions& options, TPixelTarget& target) {
                                   return DecodeJpeg(data, bytes.size(), options, target);
                               }),
                      boxWidth, boxHeight);
}

std::string ImportPixelsAsJpeg(const QImage& image, int boxWidth, int boxHeight)
{
    if (image.isNull())
        throw TPictureError(TPictureError::TKind::BrokenPicture, "Kein lesbares Bild");
    return FittedJpeg(EightBitRgb(image), boxWidth, boxHeight);
}

std::string ImportablePictureFormat(const std::string& path)
{
    QImageReader reader(QString::fromStdString(path));
    reader.setDecideFormatFromContent(true);
    return reader.canRead() ? reader.format().toStdString() : std::string();
}
