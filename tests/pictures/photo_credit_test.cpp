// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/credited_import.h"
#include "pictures/photo_metadata.h"
#include "pictures/picture_error.h"
#include "tests/fixtures/case_name.h"
#include "tests/fixtures/jpeg_writer.h"
#include "tests/fixtures/photo_metadata_writer.h"
#include "tests/fixtures/temp_folder.h"

#include <QBuffer>
#include <QImage>

#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <string>

namespace {

// Checks how the author, source and licence of a photo are read from its EXIF and XMP, carried
// through an import and written back. Small builders produce a plain JPEG or PNG and wrap metadata
// around it, and the table of photos pairs such a builder with the credit expected from it. One
// parameterised test sends each photo through reading from bytes, reading from a file and both
// ways of importing, then reads the result again. Exiv2 serves as an independent witness of which
// metadata keys a picture really holds. The remaining tests cover rewriting a credit, a web
// address as fallback source, and input without any credit.
std::string Jpeg()
{
    TJpegRecipe recipe;
    recipe.width = 64, recipe.height = 48;
    return EncodeTestJpeg(recipe);
}

std::string Png()
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer has to be open for writing before the image is saved into it. It has no file name
    // from which Qt could tell the format, so the format is named in the call.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// XMP keeps creators as an ordered list, hence rdf:Seq even for one name. The name goes in
// unescaped, so it must not contain characters such as & or <.
std::string Creator(const std::string& name)
{
    return "<dc:creator><rdf:Seq><rdf:li>" + name + "</rdf:li></rdf:Seq></dc:creator>";
}

// Builds a text with language alternatives, of which only the default one is given. The property
// is a prefixed name such as dc:rights and is used for both the opening and the closing tag.
std::string Alternative(const std::string& property, const std::string& text)
{
    return "<" + property + "><rdf:Alt><rdf:li xml:lang='x-default'>" + text + "</rdf:li></rdf:Alt></" + property + ">";
}

// Every metadata key exiv2 finds in `picture`.
std::set<std::string> MetadataKeys(const std::string& picture)
{
    auto image = Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte*>(picture.data()),
                                           static_cast<long>(picture.size()));
    // Exiv2 fills its EXIF, XMP and IPTC containers only in this call; without it the set would be
    // empty and each check that a key is absent would pass.
    image->readMetadata();
    std::set<std::string> keys;
    for (const auto& datum : image->exifData())
        keys.insert(datum.key());
    for (const auto& datum : image->xmpData())
        keys.insert(datum.key());
    for (const auto& datum : image->iptcData())
        keys.insert(datum.key());
    return keys;
}

// Works as a list of what is allowed: any key in an imported picture that is not listed here fails
// the test, so a new kind of leaked metadata is caught without being named.
const std::set<std::string> kCreditKeys = {
    "Exif.Image.Artist",    "Exif.Image.Copyright",     "Xmp.dc.creator", "Xmp.dc.rights",
    "Xmp.dc.source",        "Xmp.xmpRights.UsageTerms", "Xmp.cc.license",
};

struct TPhotoCase {
    std::string label;
    // A function rather than finished bytes, so the picture is encoded when its test runs and not
    // while the program's static data is set up.
    std::function<std::string()> photo;
    TPhotoCredit credit;
};

// Longer than a credit field may be. In its case the line break with two spaces and the tab each
// shrink to one space, so "Anna Berg " takes 10 characters and the x's fill the remaining
// kCreditFieldCapacity - 10.
const std::string kLongName(5000, 'x');

const TPhotoCase kPhotos[] = {
    {"ExifOnlyFromACamera",
     [] { return WithSegments(Jpeg(), ExifSegment({{kExifArtist, "Anna Berg"}, {kExifCopyright, "CC BY 4.0"}}, false, 6)); },
     {"Anna Berg", "", "CC BY 4.0"}},
    {"XmpOnly",
     [] {
         return WithSegments(Jpeg(), XmpSegment(XmpPacket(Creator("Jonas Hirsch") + "<dc:source>https://example.org/reh</dc:source>" +
                                                          Alternative("xmpRights:UsageTerms", "CC BY-SA 4.0"))));
     },
     {"Jonas Hirsch", "https://example.org/reh", "CC BY-SA 4.0"}},
    // XMP wins: it is what a photo tool changed after the camera wrote.
    {"ExifAndXmpDisagree",
     [] {
         return WithSegments(Jpeg(), ExifSegment({{kExifArtist, "KAMERA 1"}, {kExifCopyright, "Alle Rechte"}}) +
                                         XmpSegment(XmpPacket(Creator("Anna Berg") + Alternative("dc:rights", "CC0"))));
     },
     {"Anna Berg", "", "CC0"}},
    {"Utf8Umlauts",
     [] { return WithSegments(Jpeg(), XmpSegment(XmpPacket(Creator("Jörg Weißmüller") + Alternative("dc:rights", "© Jörg")))); },
     {"Jörg Weißmüller", "", "© Jörg"}},
    {"Latin1FromAnOldCamera", [] { return WithSegments(Jpeg(), ExifSegment({{kExifArtist, "J\xF6rg M\xFCller"}})); },
     {"Jörg Müller", "", ""}},
    {"LicenceOnlyAsAddress",
     [] { return WithSegments(Jpeg(), XmpSegment(XmpPacket("<cc:license rdf:resource='http://creativecommons.org/licenses/by/4.0'/>"))); },
     {"", "", "CC BY 4.0"}},
    {"OverLongFieldWithLineBreaks",
     [] { return WithSegments(Jpeg(), ExifSegment({{kExifArtist, "Anna\r\n  Berg\t" + kLongName}})); },
     {"Anna Berg " + std::string(kCreditFieldCapacity - 10, 'x'), "", ""}},
    // The broken XMP is left out, the EXIF beside it still read.
    {"MalformedXmp",
     [] { return WithSegments(Jpeg(), ExifSegment({{kExifArtist, "Anna Berg"}}) + XmpSegment("<x:xmpmeta><rdf:RDF")); },
     {"Anna Berg", "", ""}},
    {"GpsAndSerialNotCopied",
     [] { return WithSegments(Jpeg(), ExifSegment({{kExifArtist, "Anna Berg"}, {kExifCameraSerial, "SN 4711"}}, true)); },
     {"Anna Berg", "", ""}},
    {"PngWithXmpChunk", [] { return PngWithXmp(Png(), XmpPacket(Creator("Lena Gams") + Alternative("xmpRights:UsageTerms", "CC0"))); },
     {"Lena Gams", "", "CC0"}},
    {"None", [] { return Jpeg(); }, {}},
};

void PrintTo(const TPhotoCase& photo, std::ostream* out) { *out << photo.label; }

class PhotoCredit : public testing::TestWithParam<TPhotoCase> {};

TEST_P(PhotoCredit, ReadImportedAndReadBack)
{
    const TPhotoCase& photo = GetParam();
    const std::string bytes = photo.photo();
    EXPECT_EQ(ReadPhotoCredit(bytes), photo.credit);

    TTempFolder folder;
    // The file has no suffix, so JPEG and PNG have to be told apart by their content.
    folder.Write("foto", bytes);
    EXPECT_EQ(ReadPhotoCreditOfFile((folder / "foto").string()), photo.credit);
    // Both imports have to meet the same expectations, whether the picture comes from a path or
    // from bytes.
    for (const TCreditedPicture& imported : {ImportPictureKeepingCredit((folder / "foto").string(), 400, 400),
                                             ImportPictureBytesKeepingCredit(bytes, 400, 400)}) {
        EXPECT_EQ(imported.credit, photo.credit);
        // Reading the credit back from the produced JPEG shows that it was stored in the picture
        // and not merely returned beside it. For the PNG case it also has to survive the change of
        // format.
        EXPECT_EQ(ReadPhotoCredit(imported.jpeg), photo.credit);
        // Nothing but the credit: no position, no serial number, no
        // orientation of pixels that are already upright.
        for (const std::string& key : MetadataKeys(imported.jpeg))
            EXPECT_TRUE(kCreditKeys.contains(key)) << key;
        EXPECT_FALSE(QImage::fromData(QByteArray::fromStdString(imported.jpeg)).isNull());
    }
}

INSTANTIATE_TEST_SUITE_P(Photos, PhotoCredit, testing::ValuesIn(kPhotos), LabelOfCase<TPhotoCase>);

TEST(PhotoCredit, WrittenReplacesTheCreditAndKeepsTheRest)
{
    // The old credit stands in both EXIF and XMP, so writing has to deal with both kinds of
    // metadata at once.
    const std::string photo = WithSegments(
        Jpeg(), ExifSegment({{kExifArtist, "Alt"}, {kExifCopyright, "Alt"}}, false, 6) +
                    XmpSegment(XmpPacket(Creator("Alt") + "<dc:source>alt</dc:source>")));
    const TPhotoCredit credit{"Anna Weiß", "https://example.org/gams", "CC BY 4.0"};
    const std::string written = WithPhotoCredit(photo, credit);
    EXPECT_EQ(ReadPhotoCredit(written), credit);
    // In contrast to an import, which drops the orientation, writing a credit into an existing
    // photo must leave it alone.
    EXPECT_TRUE(MetadataKeys(written).contains("Exif.Image.Orientation"));
    EXPECT_TRUE(MetadataKeys(written).contains("Xmp.cc.license"));

    // An emptied field is gone, not left over from before.
    const std::string emptied = WithPhotoCredit(written, {"Anna Weiß", "", "Eigenes Foto"});
    EXPECT_EQ(ReadPhotoCredit(emptied), (TPhotoCredit{"Anna Weiß", "", "Eigenes Foto"}));
    EXPECT_FALSE(MetadataKeys(emptied).contains("Xmp.dc.source"));
    // The licence address follows from the licence text: CC BY 4.0 has one, Eigenes Foto has none,
    // so the earlier address must go or it would contradict the new text.
    EXPECT_FALSE(MetadataKeys(emptied).contains("Xmp.cc.license"));
    EXPECT_EQ(ReadPhotoCredit(WithPhotoCredit(emptied, {})), TPhotoCredit{});

    EXPECT_THROW(WithPhotoCredit(Png(), credit), TPictureError);
    // The right first two bytes are not enough; what follows them must be a JPEG as well, and
    // failure is reported by an exception instead of returning the input unchanged.
    EXPECT_THROW(WithPhotoCredit("\xFF\xD8 kein JPEG", credit), TPictureError);
}

// The address passed to the import fills the source only if the photo's own metadata leaves it
// empty; a source named in the photo, here a book page, takes precedence.
TEST(PhotoCredit, AWebAddressIsTheSourceWhereThePhotoNamesNone)
{
    const std::string address = "https://example.org/bilder/elch.jpg";
    EXPECT_EQ(ImportPictureBytesKeepingCredit(Jpeg(), 400, 400, address).credit, (TPhotoCredit{"", address, ""}));
    const std::string named = WithSegments(Jpeg(), XmpSegment(XmpPacket("<dc:source>Buch, S. 12</dc:source>")));
    EXPECT_EQ(ImportPictureBytesKeepingCredit(named, 400, 400, address).credit.source, "Buch, S. 12");
}

TEST(PhotoCredit, NoPictureHasNone)
{
    // The explicit length 10 is needed because the text contains a zero byte, at which a plain
    // literal would end. The literal is split before Exif so that the E is not read as part of the
    // hex number. The segment claims 16 bytes but has only 6.
    for (const std::string& bytes : {std::string(), std::string("GIF89a"), std::string("\xFF\xD8\xFF\xE1\x00\x10" "Exif", 10),
                                     std::string("\x89PNG\r\n\x1A\n", 8)})
        EXPECT_EQ(ReadPhotoCredit(bytes), TPhotoCredit{});
    EXPECT_EQ(ReadPhotoCreditOfFile("/kein/solches/foto.jpg"), TPhotoCredit{});
    TTempFolder folder;
    // A path that names a folder gives an empty credit, just like a missing file, and neither
    // raises an exception.
    EXPECT_EQ(ReadPhotoCreditOfFile(folder.Path().string()), TPhotoCredit{});
}

}  // namespace
