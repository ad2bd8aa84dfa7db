// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the seed corpora of the fuzzers: make_fuzz_seeds FOLDER.
#include "tests/fixtures/catalogue_writer.h"
#include "tests/fixtures/jpeg_writer.h"
#include "tests/fixtures/photo_metadata_writer.h"
#include "tests/fixtures/zip_maker.h"

#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

// Builds small catalogues, texts, pictures, photo credits and ZIP archives in memory and writes
// each to a subfolder of the given folder, one per kind of input. Well-formed seeds stand beside
// ones that are cut short, mislabelled or contradictory. Write makes the subfolder first, since an
// ofstream creates no folders, and the binary mode keeps each byte as built.
void Write(const std::filesystem::path& file, const std::string& bytes)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// Overwrites the size in the first baseline or progressive frame header (0xC0 or 0xC2) and leaves
// the compressed data alone, so the header claims a size the data does not fill. Without such a
// marker the bytes come back unchanged.
std::string WithDimensions(std::string jpeg, int width, int height)
{
    // The bound keeps jpeg[i + 8], the last byte written, inside the string.
    for (std::size_t i = 0; i + 9 < jpeg.size(); ++i) {
        const auto marker = static_cast<unsigned char>(jpeg[i + 1]);
        if (static_cast<unsigned char>(jpeg[i]) == 0xFF && (marker == 0xC0 || marker == 0xC2)) {
            // After the marker come two bytes of length and one of precision, then height before
            // width, high byte first: 65000 is 0xFDE8, stored as FD E8.
            jpeg[i + 5] = static_cast<char>(height >> 8), jpeg[i + 6] = static_cast<char>(height);
            jpeg[i + 7] = static_cast<char>(width >> 8), jpeg[i + 8] = static_cast<char>(width);
            break;
        }
    }
    return jpeg;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: make_fuzz_seeds FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];

    // Dromedar and Trampeltier share the short name Kamel and level 4, so that list meets a
    // duplicate. The others bring outer spaces, a no-break space, a path step and empty levels.
    const std::vector<TAnimalEntry> herd{{"Hausrind", "Rind", "124"}, {"Dromedar", "Kamel", "234"},
                                        {"  Gämse\xC2\xA0", "-", "34"}, {"..\\Reh", "-x", ""},
                                        {"Trampeltier", "Kamel", "4"}};
    const std::string catalogue = CatalogueBytes(herd);
    TQuizAnimal overlong = MakeAnimal({"Elch", "Elch", "1"});
    // The lengths are set after the text, so they claim far more than the four letters of "Elch".
    overlong.Name.length = 255, overlong.ShortName.length = 31, overlong.Levels.length = 9;
    Write(folder / "catalogue/valid", catalogue);
    Write(folder / "catalogue/truncated", catalogue.substr(0, catalogue.size() - 20));
    Write(folder / "catalogue/overlong-lengths", CatalogueBytes(TQuizAnimals{overlong}));
    Write(folder / "catalogue/one", CatalogueBytes({{"Elch", "-", "3"}}));
    Write(folder / "checks/valid", catalogue);
    // The two extra bytes form no record and end up as trailing bytes.
    Write(folder / "checks/overlong-lengths", CatalogueBytes(TQuizAnimals{overlong}) + "xy");
    // Invalid UTF-8, an escape character, a repeated name, a repeated level, a level that is no
    // digit and a path out of the folder.
    Write(folder / "checks/faults", CatalogueBytes({{"Reh\xFF\x1B", "", "113"}, {"Reh\xFF\x1B", "Ricke\xC3", "x"},
                                                    {"../Geheim", " Elch", ""}}));

    Write(folder / "text_catalogue/good", "Hausrind\tRind\t124\nGämse\t-\t34\r\n\nReh\t\t4\n");
    // One fault in each line: a missing third field, a name of 31 bytes, a byte that is not UTF-8.
    Write(folder / "text_catalogue/refused", "Elch\t-\n" + std::string(31, 'n') + "\t-\t1\nElch\xFF\t-\t1\n");

    // The sampling factors choose the chroma layout: 2, 2 is 4:2:0, 2, 1 is 4:2:2 and 1, 1 is
    // 4:4:4.
    auto jpeg = [](int w, int h, int hs, int vs) {
        TJpegRecipe recipe;
        recipe.width = w, recipe.height = h, recipe.hSampling = hs, recipe.vSampling = vs, recipe.quality = 40;
        return recipe;
    };
    TJpegRecipe progressive = jpeg(96, 64, 2, 2);
    progressive.progressive = true;
    TJpegRecipe gray = jpeg(64, 48, 1, 1);
    gray.colors = TJpegRecipe::TColors::Gray;
    TJpegRecipe cmyk = jpeg(48, 40, 1, 1);
    cmyk.colors = TJpegRecipe::TColors::Cmyk;
    TJpegRecipe restarts = jpeg(80, 64, 2, 2);
    restarts.restartRows = 1;
    // Larger than the small viewport, so that blocks outside it keep masks.
    TJpegRecipe progressive444 = jpeg(120, 96, 1, 1);
    progressive444.progressive = true;
    TJpegRecipe smoothed = jpeg(104, 88, 2, 1);
    smoothed.scans = 14;  // coefficients without their last bits: block smoothing
    TJpegRecipe arithmeticProgressive = jpeg(96, 80, 1, 2);
    arithmeticProgressive.progressive = arithmeticProgressive.arithmetic = true;
    arithmeticProgressive.restartRows = 1;
    TJpegRecipe turned = jpeg(40, 24, 2, 1);
    // Orientation 6 means a quarter turn, so the stored 40x24 picture is shown as 24x40.
    turned.exifOrientation = 6;
    const std::string baseline = EncodeTestJpeg(jpeg(64, 48, 2, 2));
    Write(folder / "jpeg/baseline-420", baseline);
    Write(folder / "jpeg/baseline-422", EncodeTestJpeg(jpeg(48, 32, 2, 1)));
    Write(folder / "jpeg/baseline-444", EncodeTestJpeg(jpeg(40, 40, 1, 1)));
    // Wider and taller than the 400x400 viewport of the JPEG fuzzer, so both sides are cropped.
    Write(folder / "jpeg/cropped", EncodeTestJpeg(jpeg(432, 410, 2, 2)));
    Write(folder / "jpeg/truncated", baseline.substr(0, baseline.size() / 2));
    Write(folder / "jpeg/progressive", EncodeTestJpeg(progressive));
    Write(folder / "jpeg/progressive-444", EncodeTestJpeg(progressive444));
    Write(folder / "jpeg/progressive-smoothed", EncodeTestJpeg(smoothed));
    Write(folder / "jpeg/progressive-arithmetic", EncodeTestJpeg(arithmeticProgressive));
    Write(folder / "jpeg/grayscale", EncodeTestJpeg(gray));
    Write(folder / "jpeg/cmyk", EncodeTestJpeg(cmyk));
    Write(folder / "jpeg/restart-markers", EncodeTestJpeg(restarts));
    Write(folder / "jpeg/exif-orientation", EncodeTestJpeg(turned));
    // 65000 x 65000 is 4.2 billion pixels, beyond a signed 32-bit count.
    Write(folder / "jpeg/huge-dimensions", WithDimensions(baseline, 65000, 65000));
    // A progressive picture needs its coefficients kept between scans; at two bytes each, 3
    // billion pixels take 6 GB for brightness alone.
    Write(folder / "jpeg/huge-progressive", WithDimensions(EncodeTestJpeg(progressive), 60000, 50000));

    const std::string xmp = XmpPacket("<dc:creator><rdf:Seq><rdf:li>J\xC3\xB6rg</rdf:li></rdf:Seq></dc:creator>"
                                      "<dc:source>https://example.org/reh</dc:source>"
                                      "<xmpRights:UsageTerms><rdf:Alt><rdf:li xml:lang='x-default'>CC0</rdf:li></rdf:Alt>"
                                      "</xmpRights:UsageTerms><cc:license rdf:resource='https://creativecommons.org/licenses/by/4.0/'/>");
    // Exif names Anna and XMP names Jörg, so the reader meets two authors.
    Write(folder / "photo_credit/exif-and-xmp",
          WithSegments(baseline, ExifSegment({{kExifArtist, "Anna"}, {kExifCopyright, "CC BY 4.0\0Verlag"}}, true, 6) +
                                     XmpSegment(xmp)));
    // The explicit lengths keep the zero bytes, at which a plain literal would end. The 17 zeros
    // are the 13 data bytes of IHDR and its 4-byte checksum.
    Write(folder / "photo_credit/png-xmp", PngWithXmp(std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16) +
                                                          std::string(17, '\0') + std::string("\0\0\0\0IEND\xAE\x42\x60\x82", 12),
                                                      xmp));
    // The chunk size 0x10 matches the 16 characters of the packet, whose closing tag does not
    // match its opening one.
    Write(folder / "photo_credit/webp", std::string("RIFF\x20\0\0\0WEBPVP8X\x0A\0\0\0\x04\0\0\0\0\0\0\0\0\0", 30) +
                                            "XMP " + std::string("\x10\0\0\0", 4) + "<x:xmpmeta></x:>");

    const std::string small = EncodeTestJpeg(jpeg(16, 16, 2, 2));
    Write(folder / "quiz_file/good", MakeZip({{"huftiere.dat", catalogue, true}, {"pics/", "", false, 040755},
                                              {"pics/Hausrind.jpg", small}, {"pics/Dromedar.jpg", small, true}}));
    Write(folder / "quiz_file/top-folder", MakeZip({{"Tiere/huftiere.dat", catalogue}, {"Tiere/pics/Hausrind.jpg", small}}));
    // A path out of the archive, a symbolic link (mode 0120777) to /etc and a second catalogue of
    // the same name.
    Write(folder / "quiz_file/hostile", MakeZip({{"huftiere.dat", catalogue}, {"../evil", "x"}, {"pics/Reh.jpg", "/etc", false, 0120777},
                                                 {"huftiere.dat", catalogue}, {"pics/Elch.jpg", small, false, 0100644, true}}));
    // The entry holds 4096 bytes but gives its size as 67.
    Write(folder / "quiz_file/lying-size", MakeZip({{"huftiere.dat", std::string(4096, '\0'), true, 0100644, false, 67}}));
    return 0;
}
