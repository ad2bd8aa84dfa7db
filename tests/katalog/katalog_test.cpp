// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/catalogue_file.h"
#include "catalogue/load_animals.h"
#include "checks/catalogue_checks.h"
#include "checks/german_text.h"
#include "katalog/commands.h"
#include "tests/katalog/katalog_run.h"
#include "pictures/jpeg_region_decoder.h"
#include "pictures/photo_metadata.h"
#include "tests/fixtures/catalogue_writer.h"
#include "tests/fixtures/jpeg_writer.h"
#include "tests/fixtures/temp_folder.h"

#include <QImage>
#include <QImageWriter>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace {

// Runs the catalogue tool's commands within the test process and checks their exit status, their
// printed German texts and the files they leave. A fixture test writes its texts, catalogues and
// pictures into a temporary folder, calls Katalog with the arguments of a command line and reads
// the results back by relative paths. Commands are often chained, so that what "erstelle" or
// "bild" wrote is what "liste", "pruefe" or the quiz's own loader then reads. Status 0 means done,
// 1 refused or with findings, and 2 a wrong call.
class KatalogTest : public testing::Test {
protected:
    // Entering the folder makes it the working directory. The relative paths in the tests, and the
    // "huftiere.dat" that commands use when no catalogue is named, depend on that.
    KatalogTest() : folder_(/*enter=*/true) {}
    TTempFolder folder_;
};

TEST_F(KatalogTest, ListOfABuiltCatalogueBuildsTheSameFile)
{
    // Written just as "liste" prints it, three fields parted by tabs with the animals in this
    // order, so that the listing can be compared with it as a whole.
    const std::string text = "Dromedar\tKamel\t234\n"
                             "Gämse\t-\t34\n"
                             "Reh\tRehbock\t4\n"
                             "Weißwedelhirsch\t-x\t1234\n";
    folder_.Write("tiere.txt", text);
    // Without a second argument the catalogue goes to "huftiere.dat" in the working folder.
    const TKatalogRun built = Katalog({"erstelle", "tiere.txt"});
    ASSERT_EQ(built.status, 0) << built.err;
    EXPECT_EQ(built.out, "4 Huftiere nach \"huftiere.dat\" geschrieben\n");

    const TKatalogRun listed = Katalog({"liste"});
    ASSERT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(listed.out, text);

    // The listing is fed back in as source text. Comparing the bytes of both catalogues also finds
    // differences that a second listing would not show.
    folder_.Write("wieder.txt", listed.out);
    ASSERT_EQ(Katalog({"erstelle", "wieder.txt", "wieder.dat"}).status, 0);
    EXPECT_EQ(ReadAll("wieder.dat"), ReadAll("huftiere.dat"));

    // The quiz reads the same records, "-" and "-x" as no short name.
    TQuizAnimals animals;
    // LoadAnimals is given no path here, so it relies on the folder that the fixture has entered.
    LoadAnimals(animals);
    ASSERT_EQ(animals.size(), 4u);
    // An animal without a short name answers with its full name, so records 1 and 3 give "Gämse"
    // and "Weißwedelhirsch", while record 2 keeps its own "Rehbock".
    EXPECT_EQ(animals[1].ShortName.Text(), "Gämse");
    EXPECT_EQ(animals[2].ShortName.Text(), "Rehbock");
    EXPECT_EQ(animals[3].ShortName.Text(), "Weißwedelhirsch");
}

// Windows editors save UTF-8 with a byte order mark and CR LF line ends.
TEST_F(KatalogTest, TextFromAWindowsEditorBuildsTheSameCatalogue)
{
    folder_.Write("tiere.txt", "Gämse\t-\t34\nReh\tRehbock\t4\n");
    // The same two animals as above, with the three bytes of the mark in front and a CR before
    // each LF.
    folder_.Write("windows.txt", "\xEF\xBB\xBFGämse\t-\t34\r\nReh\tRehbock\t4\r\n");
    ASSERT_EQ(Katalog({"erstelle", "tiere.txt"}).status, 0);
    const TKatalogRun built = Katalog({"erstelle", "windows.txt", "windows.dat"});
    ASSERT_EQ(built.status, 0) << built.err;
    // Equal bytes prove that neither the mark nor a CR has ended up in a field, where it would be
    // hard to see.
    EXPECT_EQ(ReadAll("windows.dat"), ReadAll("huftiere.dat"));

    // Elsewhere it is an invisible character in a name, and shown as bytes.
    folder_.Write("mitten.txt", "Gämse\t-\t34\n\xEF\xBB\xBFReh\tRehbock\t4\n");
    // Here the mark opens the second line, not the file. It therefore counts as part of the name,
    // and the message writes its bytes as \xEF\xBB\xBF to make them visible.
    const TKatalogRun refused = Katalog({"erstelle", "mitten.txt", "mitten.dat"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("mitten.txt:2: Der Name \"\\xEF\\xBB\\xBFReh\" beginnt oder endet"),
              std::string::npos)
        << refused.err;
}

TEST_F(KatalogTest, BuildRefusesBadLinesByNumberAndLeavesTheCatalogueAlone)
{
    // The old catalogue holds an Elch and the texts below start with a Reh, so a build that wrote
    // anything would change these bytes.
    folder_.Write("huftiere.dat", CatalogueBytes({{"Elch", "-", "1"}}));
    const std::string before = ReadAll("huftiere.dat");
    struct TRefusal {
        std::string line;
        std::string message;
    };
    // Names and short names hold at most 30 bytes and the level field 4, so 31 letters or "12345"
    // are one too many. The last row passes its length of 9 because a string made from the bare
    // literal would end at the NUL byte that the row is about.
    const std::vector<TRefusal> refusals{
        {std::string(31, 'n') + "\t-\t1", "Der Name"},
        {"Weißwedelhirschkuhkälbchenherde\t-\t1", "Der Name"},  // 30 letters, 33 bytes
        // A field after a sound name is named with its animal.
        {"Elch\t" + std::string(31, 's') + "\t1", "Huftier \"Elch\": Der Kurzname"},
        {"Elch\t\t1", "Huftier \"Elch\": Der Kurzname ist leer"},
        {"Elch\tEl\x01\t1", "Huftier \"Elch\": Der Kurzname enthält ein Steuerzeichen"},
        {"Elch\t-\t12345", "Huftier \"Elch\": Das Levelfeld"},
        {"Elch\t-\t113", "Huftier \"Elch\": Das Levelfeld \"113\" nennt Level 1 zweimal"},
        {"Elch\t-\t1\x7F", "Huftier \"Elch\": Das Levelfeld enthält ein Steuerzeichen"},
        {"Elch\t-\t05", "Huftier \"Elch\": Das Levelfeld \"05\" nennt keinen Level von 1 bis 4"},
        {"Elch\t-", "drei durch Tabulatoren getrennte Felder"},
        {"Elch\t-\t1\tmehr", "drei durch Tabulatoren getrennte Felder"},
        {"\t-\t1", "Der Name fehlt"},
        {"Elch\xFF\t-\t1", "kein gültiges UTF-8"},
        {"El\rch\t-\t1", "Steuerzeichen"},
        {std::string("Elch\0\t-\t1", 9), "Steuerzeichen"},
    };
    for (const TRefusal& refusal : refusals) {
        // A good line and an empty one come first, so the bad line is the third. This shows that
        // empty lines are skipped but still counted, and that one bad line stops the build
        // although a good one came before.
        folder_.Write("tiere.txt", "Reh\t-\t2\n\n" + refusal.line + "\n");
        const TKatalogRun run = Katalog({"erstelle", "tiere.txt"});
        EXPECT_EQ(run.status, 1) << refusal.line;
        // A search with rfind from position 0 finds the text only at the very start, so this asks
        // whether the message begins with file and line.
        EXPECT_EQ(run.err.rfind("tiere.txt:3: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(refusal.message), std::string::npos) << run.err;
        EXPECT_EQ(ReadAll("huftiere.dat"), before);
    }
    // After all refusals no file with ".huftiere" in its name may be left over. The catalogue
    // itself does not match, as its name has no dot in front.
    for (const auto& entry : std::filesystem::directory_iterator("."))
        EXPECT_EQ(entry.path().filename().string().find(".huftiere"), std::string::npos);
}

TEST_F(KatalogTest, BuildFromAFolderADeviceOrAHugeFileKeepsTheCatalogue)
{
    folder_.Write("huftiere.dat", CatalogueBytes({{"Elch", "-", "1"}}));
    const std::string before = ReadAll("huftiere.dat");
    std::filesystem::create_directory("ordner");
    // A folder can be opened like a file on Linux and fails only when it is read, so it needs a
    // message of its own.
    const TKatalogRun folder = Katalog({"erstelle", "ordner"});
    EXPECT_EQ(folder.status, 1);
    EXPECT_EQ(folder.err, "wildrix-katalog: \"ordner\" lässt sich nicht lesen: Das ist ein Ordner, keine Datei\n");
    // Reading /dev/null gives no bytes and no error. It has to be refused as a device, or it would
    // pass for an empty text.
    const TKatalogRun device = Katalog({"erstelle", "/dev/null"});
    EXPECT_EQ(device.status, 1);
    EXPECT_NE(device.err.find("Zugriff verweigert"), std::string::npos) << device.err;
    folder_.Write("riesig.txt", "");
    // One byte over the limit is the smallest size that must be refused.
    std::filesystem::resize_file("riesig.txt", kMaxCatalogueFileBytes + 1);  // sparse
    const TKatalogRun huge = Katalog({"erstelle", "riesig.txt"});
    EXPECT_EQ(huge.status, 1);
    EXPECT_EQ(huge.err, "wildrix-katalog: \"riesig.txt\" lässt sich nicht lesen: Die Datei ist zu groß\n");
    // One check after all three refusals is enough, since nothing in between writes the catalogue
    // back.
    EXPECT_EQ(ReadAll("huftiere.dat"), before);
}

TEST_F(KatalogTest, CheckReportsEachKindOfFault)
{
    // The length byte is set after the record is made, because a text of 40 bytes would not fit
    // into the field. Only a damaged file holds such a record.
    TQuizAnimal overlong = MakeAnimal({"Elch", "-", "1"});
    overlong.ShortName.length = 40;
    // The order matters, since findings number the records from 1 and the second Hausrind is
    // reported against the first. The sound level fields name only levels 1 and 2, which leaves 3
    // and 4 without animals.
    const TQuizAnimals records{
        MakeAnimal({"Hausrind", "Rind", "12"}), overlong, MakeAnimal({"Reh", "-", "x"}),
        MakeAnimal({"Hausrind", "-", "2"}),    MakeAnimal({"../Geheim", "-", "1"}),
        MakeAnimal({"Kaputt", "-", "2"}),
    };
    folder_.Write("huftiere.dat", CatalogueBytes(records));
    TJpegRecipe recipe;
    folder_.Write("pics/Hausrind.jpg", EncodeTestJpeg(recipe));
    // The first 200 bytes alone make a file that exists but cannot be decoded, which is a
    // different finding from a missing picture.
    folder_.Write("pics/Kaputt.jpg", EncodeTestJpeg(recipe).substr(0, 200));

    const TKatalogRun run = Katalog({"pruefe"});
    EXPECT_EQ(run.status, 1);
    for (const char* finding : {
             // one line a record, the record's picture included
             "Tier 2 (\"Elch\"): Längenbyte 40 des Felds Kurzname ist größer als 30; "
             "Bild \"./pics/Elch.jpg\" fehlt; Abhilfe: wildrix-katalog bild QUELLE \"Elch\"",
             "Tier 3 (\"Reh\"): Das Levelfeld \"x\" nennt keinen Level von 1 bis 4; "
             "Bild \"./pics/Reh.jpg\" fehlt; Abhilfe: wildrix-katalog bild QUELLE \"Reh\"",
             "Tier 4 (\"Hausrind\"): Derselbe Name wie Tier 1",
             "Tier 5 (\"../Geheim\"): Der Bildpfad \"./pics/../Geheim.jpg\" führt aus pics/ "
             "hinaus",
             "Tier 6 (\"Kaputt\"): Bild \"./pics/Kaputt.jpg\" ist kein lesbares JPEG; "
             "Abhilfe: wildrix-katalog bild QUELLE \"Kaputt\"",
             "Level 3 hat keine Huftiere",
             "Level 4 hat keine Huftiere",
         }) {
        // The line break after the text proves that the line ends there, so a record has no
        // further faults beyond those listed.
        EXPECT_NE(run.out.find(std::string(finding) + "\n"), std::string::npos) << finding;
    }
    // The space after the number matters: the line on record 4 ends in "wie Tier 1" and must not
    // count as a finding on record 1.
    EXPECT_EQ(run.out.find("Tier 1 "), std::string::npos);
    // Records 2 and 3 have two faults each, records 4, 5 and 6 one each, and two levels are empty:
    // 4 + 3 + 2 = 9.
    EXPECT_NE(run.out.find("\"huftiere.dat\": 6 Huftiere, 9 Befunde\n"), std::string::npos);
    // And the note on the pictures without a credit, which is no finding.
    EXPECT_NE(run.out.find("Hinweis: 2 Bilder nennen weder Urheber noch Quelle noch Lizenz: \"Hausrind\", \"Kaputt\"."),
              std::string::npos);
    // Nine lines as well, but counted differently: five for records, two for levels, one for the
    // note and one for the summary.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 9);
}

TEST_F(KatalogTest, CheckPassesASoundCatalogueInAnotherFolder)
{
    // An animal in all four levels keeps the findings on empty levels away.
    folder_.Write("klasse/huftiere.dat", CatalogueBytes({{"Elch", "-", "1234"}}));
    // The credit keeps the note on uncredited pictures away, so the summary can be compared as the
    // whole output.
    folder_.Write("klasse/pics/Elch.jpg", WithPhotoCredit(EncodeTestJpeg({}), {"Anna", "", "CC0"}));
    const TKatalogRun run = Katalog({"pruefe", "klasse/huftiere.dat"});
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out, "\"klasse/huftiere.dat\": 1 Huftier, keine Befunde\n");
    // For a missing file that is named itself the error is this one line, without the advice on
    // building a catalogue that a folder gets.
    EXPECT_EQ(Katalog({"pruefe", "fehlt.dat"}).err,
              "wildrix-katalog: \"fehlt.dat\": Datei nicht gefunden\n");
}

// As the quiz and the editor, every command takes a catalogue's folder.
TEST_F(KatalogTest, AFolderStandsForItsCatalogue)
{
    folder_.Write("tiere.txt", "Elch\t-\t1234\n");
    std::filesystem::create_directory("klasse");
    // The target is an existing folder, so the catalogue is written into it under its usual name,
    // as the message shows.
    const TKatalogRun built = Katalog({"erstelle", "tiere.txt", "klasse"});
    ASSERT_EQ(built.status, 0) << built.err;
    EXPECT_EQ(built.out, "1 Huftier nach \"klasse/huftiere.dat\" geschrieben\n");
    EXPECT_EQ(Katalog({"liste", "klasse/"}).out, "Elch\t-\t1234\n");
    folder_.Write("foto.jpg", EncodeTestJpeg({}));
    // The licence gives the imported picture a credit. Without it the check further down would add
    // its note, and the comparison of the whole output would fail.
    const TKatalogRun imported = Katalog({"bild", "--lizenz", "Eigenes Foto", "foto.jpg", "Elch", "klasse"});
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.out, "\"foto.jpg\" als \"klasse/pics/Elch.jpg\" übernommen\n");
    // The picture belongs in the pics/ beside the named catalogue, not in one in the working
    // folder.
    EXPECT_FALSE(std::filesystem::exists("pics"));
    EXPECT_EQ(Katalog({"bild", "foto.jpg", "Elk", "klasse"}).err,
              "wildrix-katalog: Kein Huftier \"Elk\" in \"klasse/huftiere.dat\"; das Bild gehörte zu keinem "
              "Huftier\n");
    const TKatalogRun checked = Katalog({"pruefe", "klasse"});
    EXPECT_EQ(checked.status, 0) << checked.out << checked.err;
    EXPECT_EQ(checked.out, "\"klasse/huftiere.dat\": 1 Huftier, keine Befunde\n");

    std::filesystem::create_directory("leer");
    // The advice after the error suits the call: with a folder named it shows the form with
    // ORDNER, and for the working folder, as in the next call, the form without.
    const TKatalogRun empty = Katalog({"pruefe", "leer"});
    EXPECT_EQ(empty.status, 1);
    EXPECT_EQ(empty.err, "wildrix-katalog: \"leer/huftiere.dat\": Datei nicht gefunden\n"
                         "Ein Katalog entsteht mit \"wildrix-katalog erstelle TEXTDATEI ORDNER\" im Ordner "
                         "\"leer\".\n");
    EXPECT_EQ(Katalog({"liste"}).err, "wildrix-katalog: \"huftiere.dat\": Datei nicht gefunden\n"
                                      "Ein Katalog entsteht mit \"wildrix-katalog erstelle TEXTDATEI\" in "
                                      "diesem Ordner.\n");
}

// The imported picture, decoded as the quiz decodes it.
QImage Imported(const std::string& name)
{
    // The decoder asks its target for memory once it knows the size of the visible part. The
    // QImage owns that memory, so the pixels land in it directly and the image can be returned
    // afterwards.
    struct TTarget : TPixelTarget {
        std::uint32_t* Allocate(const TPicturePlacement& p, std::size_t& stride) noexcept override
        {
            image = QImage(p.width, p.height, QImage::Format_RGB32);
            // Qt may pad the lines of an image, so the stride in bytes is taken from the image and
            // not worked out from the width.
            stride = static_cast<std::size_t>(image.bytesPerLine());
            return reinterpret_cast<std::uint32_t*>(image.bits());
        }
        QImage image;
    } target;
    const std::string jpeg = ReadAll("pics/" + name + ".jpg");
    // EXPECT and not ASSERT, since googletest's ASSERT macros return without a value and do not
    // compile in a function that returns one. If nothing was decoded into the image, the caller's
    // check of its size fails.
    EXPECT_EQ(DecodeVisibleJpeg(reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size(), 400,
                                400, target),
              TJpegResult::Decoded);
    return target.image;
}

bool Near(QRgb a, QColor b)
{
    // JPEG does not keep colours exactly, so each channel may be off by up to 23: for a red of
    // 200, 223 still passes and 224 does not.
    return std::abs(qRed(a) - b.red()) < 24 && std::abs(qGreen(a) - b.green()) < 24 &&
           std::abs(qBlue(a) - b.blue()) < 24;
}

TEST_F(KatalogTest, PictureWithTransparencyIsScaledToFitOnWhite)
{
    // The left half stays fully transparent and the right half becomes an opaque red, so each half
    // shows one part of the conversion.
    QImage png(800, 200, QImage::Format_ARGB32);
    png.fill(Qt::transparent);
    for (int y = 0; y < 200; ++y)
        for (int x = 400; x < 800; ++x)
            png.setPixel(x, y, qRgb(200, 30, 30));
    ASSERT_TRUE(png.save("quelle.png"));
    // The slash in the name puts the picture into a folder below pics/ that does not exist yet, so
    // the import has to create it.
    folder_.Write("huftiere.dat", CatalogueBytes({{"Hirsche/Rothirsch", "Rothirsch", "1"}}));

    const TKatalogRun run = Katalog({"bild", "quelle.png", "Hirsche/Rothirsch"});
    ASSERT_EQ(run.status, 0) << run.err;
    const QImage picture = Imported("Hirsche/Rothirsch");
    // The width decides: 800 × 200 is halved to 400 × 100, which keeps the proportions.
    EXPECT_EQ(picture.size(), QSize(400, 100));
    // JPEG has no transparency, so white must show through. Pixel 50 comes from about 100 in the
    // source and pixel 350 from about 700, both far from the edge between the halves, where
    // scaling mixes the colours.
    EXPECT_PRED2(Near, picture.pixel(50, 50), QColor(Qt::white));
    EXPECT_PRED2(Near, picture.pixel(350, 50), QColor(200, 30, 30));
}

TEST_F(KatalogTest, JpegIsTurnedUprightByItsOrientation)
{
    TJpegRecipe recipe;
    recipe.width = 80, recipe.height = 40, recipe.exifOrientation = 6;  // shot turned a quarter left
    folder_.Write("huftiere.dat", CatalogueBytes({{"Elch", "-", "1"}}));
    folder_.Write("quelle.jpg", EncodeTestJpeg(recipe));
    ASSERT_EQ(Katalog({"bild", "quelle.jpg", "Elch"}).status, 0);
    const QImage picture = Imported("Elch");
    // The sides are swapped by the turn. The picture is smaller than 400 × 400 and must not be
    // enlarged to that.
    ASSERT_EQ(picture.size(), QSize(40, 80));
    // The source's top-left corner is now top-right.
    const QRgb corner = TestPatternPixel(0, 0);
    // One pixel inside the corner: (38, 1) in the turned picture comes from (1, 1) in the source.
    EXPECT_PRED2(Near, picture.pixel(38, 1), QColor(corner));
}

TEST_F(KatalogTest, BildRefusesANameOutsidePics)
{
    // The name "../Elch" is in the catalogue on purpose, so that the import is refused for its
    // path and not as an unknown animal.
    folder_.Write("huftiere.dat", CatalogueBytes({{"Elch", "-", "1"}, {"../Elch", "-", "1"}}));
    folder_.Write("gut.jpg", EncodeTestJpeg({}));
    const TKatalogRun outside = Katalog({"bild", "gut.jpg", "../Elch"});
    EXPECT_EQ(outside.status, 1);
    EXPECT_NE(outside.err.find("führt aus pics/ hinaus"), std::string::npos);
    // This is where pics/../Elch.jpg would have ended up.
    EXPECT_FALSE(std::filesystem::exists("Elch.jpg"));
}

TEST_F(KatalogTest, BildTakesOnlyANameOfTheCatalogue)
{
    folder_.Write("gut.jpg", EncodeTestJpeg({}));
    // No catalogue has been written yet, so the error must say how to build one.
    const TKatalogRun noCatalogue = Katalog({"bild", "gut.jpg", "Elch"});
    EXPECT_EQ(noCatalogue.status, 1);
    EXPECT_NE(noCatalogue.err.find("wildrix-katalog erstelle TEXTDATEI"), std::string::npos) << noCatalogue.err;

    // The second name has 30 bytes, the most that fit. The refusals use one of 31, and the last
    // line of the test imports for this one, so both sides of the limit are covered.
    folder_.Write("huftiere.dat", CatalogueBytes({{"Elch", "-", "1"}, {std::string(30, 'n'), "-", "1"}}));
    const struct {
        std::string name;
        std::string message;
    } refusals[] = {
        {"Elk", "Kein Huftier \"Elk\" in \"huftiere.dat\""},
        {"", "Der Name fehlt"},
        {std::string(31, 'n'), "31 Bytes lang"},
        {"Elch\xFF", "\"Elch\\xFF\" ist kein gültiges UTF-8"},
    };
    for (const auto& refusal : refusals) {
        const TKatalogRun run = Katalog({"bild", "gut.jpg", refusal.name});
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(refusal.message), std::string::npos) << run.err;
    }
    // The name is checked before anything is created, so the refused calls leave not even an empty
    // folder.
    EXPECT_FALSE(std::filesystem::exists("pics"));
    EXPECT_EQ(Katalog({"bild", "gut.jpg", std::string(30, 'n')}).status, 0);
}

TEST_F(KatalogTest, BildSaysInGermanWhyASourceIsRefused)
{
    folder_.Write("huftiere.dat", CatalogueBytes({{"Elch", "-", "1"}}));
    // The suffix promises a PNG but the content is plain text, so the content must decide.
    folder_.Write("kaputt.png", "not a picture");
    std::filesystem::create_directory("ordner.jpg");
    const struct {
        const char* source;
        const char* message;
    } refusals[] = {
        {"fehlt.jpg", "\"fehlt.jpg\": Datei nicht gefunden"},
        {"kaputt.png", "\"kaputt.png\": Kein Bild in einem bekannten Format"},
        {"ordner.jpg", "\"ordner.jpg\": Das ist ein Ordner, keine Datei"},
    };
    for (const auto& refusal : refusals) {
        const TKatalogRun run = Katalog({"bild", refusal.source, "Elch"});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err.rfind(std::string("wildrix-katalog: ") + refusal.message, 0), 0u) << run.err;
        // Exactly one line break means one line of error, without further messages behind it.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
}

TEST_F(KatalogTest, WebpIsImportedLikePng)
{
    // WebP support comes from a Qt plugin that may be absent. Without it the test could not even
    // write its source picture.
    if (!QImageWriter::supportedImageFormats().contains("webp"))
        GTEST_SKIP() << "Qt's WebP plugin (qt6-image-formats-plugins) is not installed";
    QImage webp(300, 600, QImage::Format_RGB32);
    webp.fill(QColor(30, 160, 40));
    QImageWriter writer("quelle.webp", "webp");
    writer.setQuality(100);
    ASSERT_TRUE(writer.write(webp)) << writer.errorString().toStdString();
    folder_.Write("huftiere.dat", CatalogueBytes({{"Elch", "-", "1"}}));

    const TKatalogRun run = Katalog({"bild", "quelle.webp", "Elch"});
    ASSERT_EQ(run.status, 0) << run.err;
    const QImage picture = Imported("Elch");
    // Here the height decides: 600 shrinks to 400, and 300 by the same two thirds to 200.
    EXPECT_EQ(picture.size(), QSize(200, 400));
    EXPECT_PRED2(Near, picture.pixel(100, 200), QColor(30, 160, 40));
}

TEST_F(KatalogTest, CheckNamesTheCommandThatFitsAPictureAndTheCommandWorksInPlace)
{
    folder_.Write("huftiere.dat", CatalogueBytes({{"Elch", "-", "1234"}}));
    TJpegRecipe photo;
    // Two faults in one picture, too large and stored turned, which must share one line and one
    // remedy.
    photo.width = 800, photo.height = 500, photo.exifOrientation = 8;
    folder_.Write("pics/Elch.jpg", EncodeTestJpeg(photo));
    // No animal is called Elk, so this picture is an extra one in the folder.
    folder_.Write("pics/Elk.jpg", EncodeTestJpeg({}));

    const TKatalogRun before = Katalog({"pruefe"});
    EXPECT_EQ(before.status, 1);
    // The remedy is expected once, directly after the last fault and at the end of the line.
    const std::string remedy = "; Abhilfe: wildrix-katalog bild pics/Elch.jpg \"Elch\"\n";
    EXPECT_NE(before.out.find("Bild \"./pics/Elch.jpg\" ist 800 × 500 Pixel groß"), std::string::npos) << before.out;
    EXPECT_NE(before.out.find("(Ausrichtung 8); das Quiz zeigt es so, wie es gespeichert ist" + remedy),
              std::string::npos) << before.out;
    EXPECT_NE(before.out.find("Bild \"./pics/Elk.jpg\" gehört zu keinem Huftier\n"), std::string::npos);

    // The command is the one that the check printed. Source and target are the same file, so the
    // picture has to be read before it is replaced.
    const TKatalogRun fitted = Katalog({"bild", "pics/Elch.jpg", "Elch"});
    ASSERT_EQ(fitted.status, 0) << fitted.err;
    // Upright the photo is 500 × 800, and halved to fit it is 250 × 400.
    EXPECT_EQ(Imported("Elch").size(), QSize(250, 400));
    // Importing Elch leaves the extra picture where it is, so it has to be removed before the
    // check can pass.
    std::filesystem::remove("pics/Elk.jpg");
    const TKatalogRun after = Katalog({"pruefe"});
    // Only the status is compared, since the picture has no credit and the note on that is no
    // finding.
    EXPECT_EQ(after.status, 0) << after.out;
    for (const auto& entry : std::filesystem::directory_iterator("pics"))
        EXPECT_EQ(entry.path().filename(), "Elch.jpg");  // no temporary file left behind
}

TEST_F(KatalogTest, GarbageCatalogueIsShownEscapedAndBriefly)
{
    TQuizAnimals records;
    for (int i = 0; i < 100; ++i) {
        // Each name holds a byte that is never valid in UTF-8 and the escape sequence that clears
        // a terminal. The number at its end keeps the names distinct, so that no duplicates are
        // reported.
        records.push_back(MakeAnimal({"Reh\xFF\x1B[2J" + std::to_string(i), "-", "1234"}));
        records.back().Levels.length = 200;
    }
    folder_.Write("huftiere.dat", CatalogueBytes(records) + std::string(10, 'x'));

    // Without the pictures each record has just two faults, its length byte and its name.
    const TKatalogRun check = Katalog({"pruefe", "--ohne-bilder"});
    EXPECT_EQ(check.status, 1);
    // The bytes left over concern the whole file and are reported before the records.
    EXPECT_EQ(check.out.rfind("Nach dem letzten Tier stehen noch 10 Bytes, die zu keinem Tier gehören", 0), 0u);
    EXPECT_NE(check.out.find("Tier 1 (\"Reh\\xFF\\x1B[2J0\"): Längenbyte 200 des Felds Level ist größer als 4; "
                             "Der Name"), std::string::npos) << check.out;
    // At most 40 lines of findings are printed: the one on the left-over bytes and those of 39
    // records, which leaves 61 of the 100.
    EXPECT_NE(check.out.find("… und 61 weitere\n"), std::string::npos) << check.out;
    // Two findings for each of 100 records and one for the left-over bytes make 201. The shortened
    // output still counts them all.
    EXPECT_NE(check.out.find("\"huftiere.dat\": 100 Huftiere, 201 Befunde\n"), std::string::npos);
    // The 40 lines, the one on the rest and the summary.
    EXPECT_EQ(std::count(check.out.begin(), check.out.end(), '\n'), 42);

    const TKatalogRun list = Katalog({"liste"});
    EXPECT_EQ(list.status, 1);
    EXPECT_EQ(list.out, "");  // no line could be written as text
    // Numbers of records start at 1 and the names at 0, so record 39, the last one shown, ends in
    // 38.
    EXPECT_NE(list.err.find("Tier 39 (\"Reh\\xFF\\x1B[2J38\")"), std::string::npos) << list.err;
    EXPECT_NE(list.err.find("… und 61 weitere\n"), std::string::npos) << list.err;
    EXPECT_NE(list.err.find("Nach dem letzten Tier stehen noch 10 Bytes"), std::string::npos);
    // Neither stream may pass the two bytes on as they are, since they could garble or clear the
    // terminal.
    for (const TKatalogRun* run : {&check, &list}) {
        EXPECT_EQ((run->out + run->err).find_first_of("\xFF\x1B"), std::string::npos) << "raw bytes";
    }
}

// Bytes after the last record alone make "liste" fail: every record is
// still listed, and the error names the bytes, whether one is left over or
// a record lacks only its last byte.
TEST_F(KatalogTest, ListOfGoodRecordsFailsOnTrailingBytesAlone)
{
    const std::string records = CatalogueBytes({{"Elch", "-", "1234"}, {"Gämse", "Gams", "3"}});
    // These are the smallest and the largest remainder, as one byte more would make a whole
    // record.
    for (const std::size_t trailing : {std::size_t{1}, kQuizAnimalRecordSize - 1}) {
        folder_.Write("huftiere.dat", records + std::string(trailing, '\0'));
        const TKatalogRun list = Katalog({"liste"});
        EXPECT_EQ(list.status, 1) << trailing;
        EXPECT_EQ(list.out, "Elch\t-\t1234\nGämse\tGams\t3\n") << trailing;
        EXPECT_EQ(list.err, "wildrix-katalog: \"huftiere.dat\": " + TrailingBytesMessage(trailing) + "\n");
    }
}

TEST_F(KatalogTest, AFolderThatCannotBeWrittenIsReadOnly)
{
    folder_.Write("text.txt", "Elch\t-\t1\n");
    // The folder of the target is not created, so a missing one is an error that names it.
    EXPECT_NE(Katalog({"erstelle", "text.txt", "fehlt/huftiere.dat"})
                  .err.find("In den Ordner \"fehlt\" lässt sich nicht schreiben: Der Ordner fehlt\n"),
              std::string::npos);
    std::filesystem::create_directory("fest");
    // Read and execute let a folder be listed and entered, but nothing can be created in it.
    std::filesystem::permissions("fest", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // Root may write whatever the permission bits say, so the refusal cannot be tested for such a
    // user.
    if (access("fest", W_OK) == 0)
        GTEST_SKIP() << "permissions do not bind this user";
    const TKatalogRun run = Katalog({"erstelle", "text.txt", "fest/huftiere.dat"});
    // Write permission is given back before the checks, so that the temporary folder can be
    // cleared away whatever they find.
    std::filesystem::permissions("fest", std::filesystem::perms::owner_all);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("\"fest\" lässt sich nicht schreiben: Der Ordner ist schreibgeschützt"),
              std::string::npos) << run.err;
}

TEST_F(KatalogTest, BildNamesTheReadOnlyFolderThatPicsCannotBeMadeIn)
{
    folder_.Write("huftiere.dat", CatalogueBytes({{"Elch", "-", "1"}}));
    folder_.Write("elch.jpg", EncodeTestJpeg({}));
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::permissions(here, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // Asked while the folder is still locked, but used only after it is unlocked again, because a
    // skip returns from the test at once.
    const bool binds = access(".", W_OK) != 0;
    const TKatalogRun run = Katalog({"bild", "elch.jpg", "Elch"});
    std::filesystem::permissions(here, std::filesystem::perms::owner_all);
    if (!binds)
        GTEST_SKIP() << "permissions do not bind this user";
    EXPECT_EQ(run.status, 1);
    // The picture folder is named as the tool writes it, relative, while the read-only folder
    // above it is named by its full path.
    EXPECT_NE(run.err.find("Der Ordner \"./pics\" lässt sich nicht anlegen: Der Ordner " + QuotedText(here.string()) +
                           " ist schreibgeschützt\n"),
              std::string::npos) << run.err;
}

TEST_F(KatalogTest, BuildWarnsOfANameTwiceAndStillWritesTheCatalogue)
{
    folder_.Write("doppelt.txt", "Elch\t-\t1\nReh\t-\t2\n\nElch\tElchkuh\t3\n");
    const TKatalogRun run = Katalog({"erstelle", "doppelt.txt"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "doppelt.txt:4: Warnung: Der Name \"Elch\" steht schon in Zeile 1; "
                       "beide Huftiere zeigen dasselbe Bild\n");
    // Both animals called Elch are kept along with the Reh. The warning drops none.
    EXPECT_EQ(ReadCatalogueFile("huftiere.dat").records.size(), 3u);
}

// A folder "Wald" whose Elch has a picture and whose Reh has none.
void WriteForest(const TTempFolder& folder)
{
    std::filesystem::create_directories(folder / "Wald/pics");
    folder.Write("Wald/huftiere.dat", CatalogueBytes({{"Elch", "-", "1"}, {"Reh", "-", "1"}}));
    folder.Write("Wald/pics/Elch.jpg", EncodeTestJpeg({}));
}

TEST_F(KatalogTest, WebPageAndPackageOfAFolderNameItAndWarnOfMissingPictures)
{
    WriteForest(folder_);
    const TKatalogRun page = Katalog({"webseite", "Wald", "wald.html"});
    ASSERT_EQ(page.status, 0) << page.err;
    EXPECT_EQ(page.out, "Webseite \"wald.html\" geschrieben: 2 Huftiere, 1 Bild\n");
    // A missing picture is only a warning on the error stream. The page is written and the status
    // stays 0.
    EXPECT_EQ(page.err, "wildrix-katalog: Warnung: \"Reh\" hat kein Bild in pics/\n");
    // Without a title of its own the page takes the name of the catalogue's folder.
    EXPECT_NE(ReadAll("wald.html").find("<title>\nWald\n</title>"), std::string::npos);

    // The value after "--titel" starts with a dash and must still be taken as the title, not as an
    // option. Its angle brackets have to be escaped in the page, or a browser would read them as a
    // tag.
    const TKatalogRun package = Katalog({"scorm", "--titel", "-<Mein Quiz>", "Wald/huftiere.dat", "wald.zip"});
    ASSERT_EQ(package.status, 0) << package.err;
    EXPECT_EQ(package.out, "Paket \"wald.zip\" geschrieben: 2 Huftiere, 1 Bild\n");
    const std::string zip = ReadAll("wald.zip");
    // The two letters that a ZIP file starts with.
    EXPECT_TRUE(zip.starts_with("PK"));
    // Its page is stored as it is.
    EXPECT_NE(zip.find("<title>\n-&#60;Mein Quiz&#62;\n</title>"), std::string::npos);
}

// A package, a quiz file itself, hands on the same quiz as its folder.
TEST_F(KatalogTest, WebPageOfAQuizFileIsThePageOfItsFolder)
{
    WriteForest(folder_);
    // Built first, because the package serves as the catalogue of the later calls.
    ASSERT_EQ(Katalog({"scorm", "Wald", "Wald.zip"}).status, 0);
    ASSERT_EQ(Katalog({"webseite", "Wald", "ordner.html"}).status, 0);
    const TKatalogRun page = Katalog({"webseite", "Wald.zip", "quiz.html"});
    ASSERT_EQ(page.status, 0) << page.err;
    EXPECT_EQ(page.out, "Webseite \"quiz.html\" geschrieben: 2 Huftiere, 1 Bild\n");
    // Equal bytes mean that records, pictures and title all come through the package unchanged.
    EXPECT_EQ(ReadAll("quiz.html"), ReadAll("ordner.html"));

    // The leading "./" spells the same file differently. It must still be recognised, or the
    // package would be overwritten while it is the source.
    const TKatalogRun same = Katalog({"scorm", "Wald.zip", "./Wald.zip"});
    EXPECT_EQ(same.status, 1);
    EXPECT_NE(same.err.find("gehört zum Katalog selbst"), std::string::npos) << same.err;
    // It starts like a ZIP file but is none, so the first letters alone must not be enough. The
    // error names the file and no page is written.
    folder_.Write("kaputt.wildrix", "PK nicht wirklich");
    const TKatalogRun broken = Katalog({"webseite", "kaputt.wildrix", "kaputt.html"});
    EXPECT_EQ(broken.status, 1);
    EXPECT_NE(broken.err.find("kaputt.wildrix"), std::string::npos) << broken.err;
    EXPECT_FALSE(std::filesystem::exists("kaputt.html"));
}

TEST_F(KatalogTest, HandingOnRefusesWhatWouldOverwriteTheCatalogueOrFail)
{
    WriteForest(folder_);
    // An empty file is a catalogue with no animals. It can be read, but there is nothing to hand
    // on.
    folder_.Write("leer/huftiere.dat", "");
    const std::string catalogue = ReadAll("Wald/huftiere.dat"), picture = ReadAll("Wald/pics/Elch.jpg");
    // Targets that are the catalogue or one of its pictures are refused, also when the path takes
    // a detour through "..". A call with too few arguments gives 2, and a refusal for what the
    // files are gives 1.
    const struct {
        std::vector<std::string> arguments;
        int status;
        const char* message;
    } cases[] = {
        {{"webseite", "Wald", "Wald/huftiere.dat"}, 1, "gehört zum Katalog selbst"},
        {{"scorm", "Wald", "Wald/pics/../pics/Elch.jpg"}, 1, "gehört zum Katalog selbst"},
        {{"webseite", "leer", "leer.html"}, 1, "hat keine Huftiere; Webseite wurde nicht geschrieben"},
        {{"scorm", "fehlt", "fehlt.zip"}, 1, "Datei nicht gefunden"},
        {{"webseite", "Wald", "kein/Ordner/wald.html"}, 1, "lässt sich nicht schreiben"},
        {{"webseite", "Wald"}, 2, "Aufruf: wildrix-katalog webseite"},
        {{"scorm", "--titel", "T", "Wald"}, 2, "erwartet KATALOG und DATEI"},
    };
    for (const auto& [arguments, status, message] : cases) {
        const TKatalogRun run = Katalog(arguments);
        EXPECT_EQ(run.status, status) << arguments.back();
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
    }
    // Compared after all calls, so this holds for the refused targets as well as for the failed
    // writes.
    EXPECT_EQ(ReadAll("Wald/huftiere.dat"), catalogue);
    EXPECT_EQ(ReadAll("Wald/pics/Elch.jpg"), picture);
    EXPECT_FALSE(std::filesystem::exists("leer.html"));
}

TEST_F(KatalogTest, HelpForEveryCommandAndUsageErrors)
{
    // Help that was asked for is no error: it goes to the normal output with status 0, and begins
    // with the call of the command in question.
    for (const char* command : {"liste", "erstelle", "pruefe", "bild", "webseite", "scorm", "nachweise"}) {
        const TKatalogRun help = Katalog({command, "--help"});
        EXPECT_EQ(help.status, 0);
        EXPECT_EQ(help.out.rfind(std::string("Aufruf: wildrix-katalog ") + command, 0), 0u);
    }
    EXPECT_EQ(Katalog({"--help"}).status, 0);
    // No command, an unknown one and one with too few arguments are all wrong calls, hence 2 and
    // not 1.
    EXPECT_EQ(Katalog({}).status, 2);
    EXPECT_EQ(Katalog({"loesche"}).status, 2);
    EXPECT_EQ(Katalog({"bild", "nur-quelle"}).status, 2);
}

TEST(DemoCatalogue, BuildsAndPassesTheCheckWithoutItsPictures)
{
    // This test does without the fixture and enters a folder of its own, so the catalogue is not
    // built among the sources.
    TTempFolder folder(/*enter=*/true);
    const std::string text = WILDRIX_SOURCE_DIR "/demo/huftiere.txt";
    ASSERT_EQ(Katalog({"erstelle", text}).status, 0);
    // Only the text of the demo is used here and no pictures are made, so the check has to leave
    // them out.
    const TKatalogRun check = Katalog({"pruefe", "--ohne-bilder"});
    EXPECT_EQ(check.status, 0) << check.out;
    TQuizAnimals animals;
    LoadAnimals(animals);
    EXPECT_GE(animals.size(), 20u);

    // Every animal has a picture in the list that the demo is made from.
    const std::string pictures = ReadAll(WILDRIX_SOURCE_DIR "/demo/bilder.txt");
    for (const TQuizAnimal& animal : animals) {
        // With the tab before it and the line break after it, a name matches only as the whole
        // last field of a line. "Elch" would not be found in a line that ends in "Elchkuh".
        std::string line(1, '\t');
        line.append(animal.Name.Text()).append(1, '\n');
        EXPECT_NE(pictures.find(line), std::string::npos) << animal.Name.Text();
    }
}

}  // namespace
