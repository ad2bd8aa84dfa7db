// SPDX-License-Identifier: GPL-3.0-or-later
// Importing a photo as a quiz picture, as the catalogue tool's `bild` does
// (without an application object):
// a 24-megapixel camera photo to 400 × 400, against a plain libjpeg decode of
// the same file at 1/8 of its size: every import must decode the whole file's
// entropy data, and a 1/8-scaled decode is that and little more. And the
// same photo with a camera's and a photo tool's metadata, whose credit the
// import keeps, against the photo without metadata.
#include "bench_report.h"
#include "camera_photo.h"
#include "plain_jpeg_decode.h"
#include "pictures/credited_import.h"
#include "pictures/picture_import.h"
#include "tests/fixtures/jpeg_writer.h"
#include "tests/fixtures/photo_metadata_writer.h"
#include "tests/fixtures/temp_folder.h"

#include <cstdio>

namespace {

std::string gPhoto, gCreditedPhoto;

void Import(const void* path)
{
    const std::string jpeg = ImportPictureAsJpeg(*static_cast<const std::string*>(path), 400, 400);
    Require(!jpeg.empty(), "the import made no JPEG");
}

void ImportKeepingCredit(const std::string& path)
{
    const TCreditedPicture picture = ImportPictureKeepingCredit(path, 400, 400);
    Require(!picture.jpeg.empty() && !picture.credit.IsEmpty(), "the import kept no credit");
}

// What a camera and a photo tool leave in a photo: EXIF with the artist,
// a serial number and a GPS position, and an XMP packet with the credit.
std::string WithCameraMetadata(const std::string& jpeg)
{
    const std::string xmp = XmpPacket(
        "<dc:creator><rdf:Seq><rdf:li>Anna Weiß</rdf:li></rdf:Seq></dc:creator>"
        "<dc:source>https://example.org/wisent</dc:source>"
        "<xmpRights:UsageTerms><rdf:Alt><rdf:li xml:lang='x-default'>CC BY 4.0</rdf:li></rdf:Alt></xmpRights:UsageTerms>"
        "<cc:license rdf:resource='https://creativecommons.org/licenses/by/4.0/'/>" +
        std::string(2000, ' '));
    return WithSegments(jpeg, ExifSegment({{kExifArtist, "Anna Weiss"}, {kExifCopyright, "CC BY 4.0"},
                                           {kExifCameraSerial, "4711"}},
                                          true, 1) +
                                  XmpSegment(xmp));
}

}  // namespace

int main()
{
    TTempFolder folder;
    gPhoto = (folder / "photo.jpg").string();
    TJpegRecipe photo;
    photo.width = 6000, photo.height = 4000, photo.quality = 92, photo.pixel = CameraPixel;
    const std::string bytes = EncodeTestJpeg(photo);
    folder.Write("photo.jpg", bytes);
    gCreditedPhoto = (folder / "credited.jpg").string();
    folder.Write("credited.jpg", WithCameraMetadata(bytes));
    std::printf("Camera photo 6000 x 4000: %.1f MB, %.2f bits per pixel\n", bytes.size() / 1e6,
                bytes.size() * 8.0 / (6000.0 * 4000.0));

    const long importPeak = PeakKilobytesOf(Import, &gPhoto);

    // The pixels of a 400 × 400 picture, 32 bits each. The import holds the
    // photo decoded at 1/8 (750 × 500: 2.3 times that), its scaled and its
    // flattened copy (at most once each) and libjpeg's rows: under 5 times.
    // A decode at 1/4 would need 9 times, the whole file in memory 12 times.
    constexpr long kResultKb = 400L * 400 * 4 / 1024;
    std::printf("\nPeak memory of the import: %ld kB, a 400 x 400 picture's pixels %ld kB\n", importPeak,
                kResultKb);

    // Both are the processor's work on this one thread.
    return PrintTargets({
        PairedTarget("5. 6000x4000 photo imported to 400x400 / plain 1/8-scaled decode", 1.1,
                     [] { Import(&gPhoto); }, [] { PlainJpegDecode(gPhoto, 8); }),
        {"5. its peak memory / a 400x400 picture's pixels", static_cast<double>(importPeak) / kResultKb, 5},
        PairedTarget("5. the photo with EXIF and XMP imported keeping its credit / without metadata imported", 1.05,
                     [] { ImportKeepingCredit(gCreditedPhoto); }, [] { Import(&gPhoto); }),
    });
}
