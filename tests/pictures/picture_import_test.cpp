// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/picture_import.h"
#include "tests/fixtures/case_name.h"
#include "tests/fixtures/jpeg_writer.h"
#include "tests/fixtures/temp_folder.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr QRgb kOrange = 0xffe67e22;

// A few colours far apart, orange first.
QRgb PaletteColour(int i)
{
    static const QRgb kColours[] = {kOrange, 0xff1f4e9c, 0xff2e8b57, 0xfff5f5dc};
    if (i < 4)
        return kColours[i];
    return qRgb((i * 67) % 256, (i * 151) % 256, (i * 29) % 256);
}

// Broad stripes of `colours` palette entries, so that every scale keeps
// areas of one colour.
int StripeIndex(int x, int y, int width, int height, int colours)
{
    return (x * colours / width + (y * 2 / height)) % colours;
}

std::uint32_t Crc(const std::string& bytes)
{
    std::uint32_t crc = 0xffffffff;
    for (const char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320 & (0u - (crc & 1)));
    }
    return ~crc;
}

std::string BigEndian(std::uint32_t value)
{
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

std::string Chunk(const std::string& type, const std::string& data)
{
    return BigEndian(static_cast<std::uint32_t>(data.size())) + type + data + BigEndian(Crc(type + data));
}

// A PNG of the kinds Qt does not write: a palette of 1, 2 or 4 bits a pixel
// (colourType 3) or grey with alpha (colourType 4, two samples a pixel);
// `sample(x, y, i)` gives sample i of a pixel.
std::string PackedPng(int width, int height, int colourType, int bits, const std::vector<QRgb>& palette,
                      const std::function<int(int, int, int)>& sample)
{
    const int samples = colourType == 4 ? 2 : 1;
    std::string rows;
    for (int y = 0; y < height; ++y) {
        rows += '\0';  // no filter
        int bitsUsed = 0;
        unsigned char byte = 0;
        for (int x = 0; x < width; ++x) {
            for (int i = 0; i < samples; ++i) {
                byte = static_cast<unsigned char>(byte | (sample(x, y, i) << (8 - bits - bitsUsed)));
                bitsUsed += bits;
                if (bitsUsed == 8) {
                    rows += static_cast<char>(byte);
                    byte = 0;
                    bitsUsed = 0;
                }
            }
        }
        if (bitsUsed > 0)
            rows += static_cast<char>(byte);
    }
    std::string header = BigEndian(width) + BigEndian(height);
    header += {static_cast<char>(bits), static_cast<char>(colourType), 0, 0, 0};
    std::string png = "\x89PNG\r\n\x1a\n" + Chunk("IHDR", header);
    if (colourType == 3) {
        std::string entries;
        for (const QRgb c : palette)
            entries += {static_cast<char>(qRed(c)), static_cast<char>(qGreen(c)), static_cast<char>(qBlue(c))};
        png += Chunk("PLTE", entries);
    }
    const QByteArray packed = qCompress(QByteArray::fromStdString(rows)).mid(4);  // zlib without Qt's length
    return png + Chunk("IDAT", packed.toStdString()) + Chunk("IEND", {});
}

std::string PalettePng(int width, int height, int bits, int colours)
{
    std::vector<QRgb> palette;
    for (int i = 0; i < colours; ++i)
        palette.push_back(PaletteColour(i));
    return PackedPng(width, height, 3, bits, palette,
                     [=](int x, int y, int) { return StripeIndex(x, y, width, height, colours); });
}

std::string GreyAlphaPng(int width, int height)
{
    return PackedPng(width, height, 4, 8, {}, [=](int x, int y, int i) {
        return i == 0 ? x * 255 / width : 255 - y * 200 / height;
    });
}

std::string Saved(const QImage& image, const char* format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format, quality)) << format;
    return bytes.toStdString();
}

QImage Stripes(int width, int height, QImage::Format format, bool alpha)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const QRgb c = PaletteColour(StripeIndex(x, y, width, height, 4));
            image.setPixel(x, y, alpha ? qRgba(qRed(c), qGreen(c), qBlue(c), 255 - x * 255 / width) : c);
        }
    }
    return image.convertToFormat(format);
}

std::uint32_t StripePixel(int x, int y)
{
    // The CMYK case's size below.
    return PaletteColour(StripeIndex(x, y, 1200, 900, 4));
}

struct TKindCase {
    std::string label;
    std::function<std::string(int width, int height)> file;
};

const std::vector<TKindCase> kKinds = {
    {"OneColourPalette1Bit", [](int w, int h) { return PalettePng(w, h, 1, 1); }},
    {"Palette1Bit", [](int w, int h) { return PalettePng(w, h, 1, 2); }},
    {"Palette2Bit", [](int w, int h) { return PalettePng(w, h, 2, 4); }},
    {"Palette4Bit", [](int w, int h) { return PalettePng(w, h, 4, 16); }},
    {"Palette8Bit", [](int w, int h) { return PalettePng(w, h, 8, 200); }},
    {"Grey", [](int w, int h) { return Saved(Stripes(w, h, QImage::Format_Grayscale8, false), "PNG"); }},
    {"GreyWithAlpha", [](int w, int h) { return GreyAlphaPng(w, h); }},
    {"Grey16Bit", [](int w, int h) { return Saved(Stripes(w, h, QImage::Format_Grayscale16, false), "PNG"); }},
    {"Rgba16Bit", [](int w, int h) { return Saved(Stripes(w, h, QImage::Format_RGBA64, true), "PNG"); }},
    {"Rgba", [](int w, int h) { return Saved(Stripes(w, h, QImage::Format_ARGB32, true), "PNG"); }},
    {"WebP", [](int w, int h) { return Saved(Stripes(w, h, QImage::Format_RGB32, false), "WEBP", 100); }},
};

QImage ImportedImage(const std::filesystem::path& file)
{
    const std::string jpeg = ImportPictureAsJpeg(file.string(), 400, 400);
    return QImage::fromData(QByteArray::fromStdString(jpeg)).convertToFormat(QImage::Format_RGB32);
}

// Mean difference of the colour channels, 0 to 255.
double MeanColourError(const QImage& a, const QImage& b)
{
    EXPECT_EQ(a.size(), b.size());
    if (a.size() != b.size())
        return 255;
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * a.width() * a.height());
}

// What the import should give: the file as Qt reads it, laid onto white as
// 8-bit RGB and imported from there.
QImage ReferenceImport(const TTempFolder& folder, const std::string& file)
{
    QImage read = QImageReader(QString::fromStdString((folder / file).string())).read();
    EXPECT_FALSE(read.isNull()) << file;
    QImage rgb(read.size(), QImage::Format_RGB32);
    rgb.fill(Qt::white);
    QPainter(&rgb).drawImage(0, 0, read);
    folder.Write("reference.png", Saved(rgb, "PNG"));
    return ImportedImage(folder / "reference.png");
}

class ImportedKind : public testing::TestWithParam<TKindCase> {};

// Every kind of picture, at its own size and shrunk by 2.5 and 6, imports
// as the same picture converted to RGB first would.
TEST_P(ImportedKind, LooksLikeThePictureConvertedToRgbFirst)
{
    TTempFolder folder;
    for (const QSize size : {QSize(400, 300), QSize(1000, 750), QSize(2400, 1800)}) {
        const std::string name = GetParam().label + std::to_string(size.width());
        folder.Write(name, GetParam().file(size.width(), size.height()));
        const QImage imported = ImportedImage(folder / name);
        EXPECT_LE(MeanColourError(imported, ReferenceImport(folder, name)), 2.0) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(PictureImport, ImportedKind, testing::ValuesIn(kKinds), LabelOfCase<TKindCase>);

// The trial's picture: one orange, 1200 × 900, in a 1-bit palette PNG, and
// the same stripes as a CMYK JPEG.
TEST(PictureImport, OneColourStaysThatColourAndCmykKeepsItsColours)
{
    TTempFolder folder;
    folder.Write("flat.png", PalettePng(1200, 900, 1, 1));
    const QImage flat = ImportedImage(folder / "flat.png");
    ASSERT_EQ(flat.size(), QSize(400, 300));
    for (const QPoint at : {QPoint(0, 0), QPoint(201, 150), QPoint(399, 299)}) {
        const QRgb p = flat.pixel(at);
        EXPECT_LE(std::abs(qRed(p) - qRed(kOrange)) + std::abs(qGreen(p) - qGreen(kOrange)) +
                      std::abs(qBlue(p) - qBlue(kOrange)),
                  9)
            << std::hex << p;
    }

    TJpegRecipe cmyk;
    cmyk.width = 1200;
    cmyk.height = 900;
    cmyk.colors = TJpegRecipe::TColors::Cmyk;
    cmyk.pixel = StripePixel;
    folder.Write("cmyk.jpg", EncodeTestJpeg(cmyk));
    // The writer stores the colour as Adobe's inverted CMYK with a black of
    // 200, which darkens every channel to 200/255.
    QImage stripes(1200, 900, QImage::Format_RGB32);
    for (int y = 0; y < 900; ++y) {
        for (int x = 0; x < 1200; ++x) {
            const QRgb c = StripePixel(x, y);
            stripes.setPixel(x, y, qRgb(qRed(c) * 200 / 255, qGreen(c) * 200 / 255, qBlue(c) * 200 / 255));
        }
    }
    folder.Write("stripes.png", Saved(stripes, "PNG"));
    // The JPEG's own loss, not a colour shift, is what may differ.
    EXPECT_LE(MeanColourError(ImportedImage(folder / "cmyk.jpg"), ImportedImage(folder / "stripes.png")), 4.0);
}

// The demo's stamps are about 200 pixels wide: enlarged they were blurred.
TEST(PictureImport, SmallPicturesKeepTheirSizeAndLargeOnesFitTheBox)
{
    TTempFolder folder;
    const std::vector<std::pair<QSize, QSize>> cases = {
        {{200, 150}, {200, 150}}, {{400, 90}, {400, 90}}, {{800, 200}, {400, 100}}, {{300, 1200}, {100, 400}},
        {{4000, 2}, {400, 1}}, {{3, 6000}, {1, 400}}};  // a line stays a line, not nothing
    for (const auto& [size, imported] : cases) {
        folder.Write("bild.png", Saved(Stripes(size.width(), size.height(), QImage::Format_RGB32, false), "PNG"));
        EXPECT_EQ(ImportedImage(folder / "bild.png").size(), imported) << size.width() << "x" << size.height();
    }
}

}  // namespace
