// SPDX-License-Identifier: GPL-3.0-or-later
#include "checks/catalogue_checks.h"

#include "pictures/picture_error.h"
#include "pictures/picture_import.h"

#include "tests/fixtures/catalogue_writer.h"
#include "tests/fixtures/jpeg_writer.h"
#include "tests/fixtures/temp_folder.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using TKind = TFinding::TKind;

// One finding a check must report. record counts from 0 while the messages count from 1, so record
// 1 is "Tier 2"; -1 stands for a finding that belongs to no single record.
struct TExpected {
    TKind kind;
    int record;
    // Only a part of the message, so a row pins the wording that matters to it and leaves the rest
    // free.
    std::string inMessage;
};

// Compares position by position, so the order in which a check reports its findings is part of
// what is tested, and one finding too many fails as surely as one too few.
void ExpectFindings(const std::vector<TFinding>& findings, const std::vector<TExpected>& expected)
{
    // All messages in one text: when the counts differ, the failure shows what was really found.
    std::string all;
    for (const TFinding& f : findings)
        all += f.message + "\n";
    // Has to stop here on a mismatch, because the loop indexes findings by the size of expected.
    ASSERT_EQ(findings.size(), expected.size()) << all;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(findings[i].kind, expected[i].kind) << findings[i].message;
        EXPECT_EQ(findings[i].record, expected[i].record) << findings[i].message;
        EXPECT_NE(findings[i].message.find(expected[i].inMessage), std::string::npos) << findings[i].message;
        // The byte FF occurs nowhere in valid UTF-8. Finding it means that a broken name, such as
        // that of record 3 below, went into the message without being escaped.
        EXPECT_EQ(findings[i].message.find('\xFF'), std::string::npos) << "raw byte";
    }
}

TEST(CheckRecords, FindsEachFaultOfStoredRecordsByKindAndRecord)
{
    TQuizAnimal overlong = MakeAnimal({"Elchkuh", "Elch", "1"});
    // Set after the record is built, so that the length byte disagrees with the seven bytes of
    // "Elchkuh"; 40 is more than the 30 bytes a name may have.
    overlong.ShortName.length = 40;
    // The first animal is in levels 1 to 4, which keeps findings about empty levels out of the
    // list. "Gämsen" must yield nothing: one more letter than "Gämse" makes it another name, not
    // another spelling.
    const TQuizAnimals records{
        MakeAnimal({"Elch", "-", "1234"}),
        overlong,
        MakeAnimal({"Elch ", "-x", "1"}),            // shares Elch's picture
        MakeAnimal({"Reh\xFF", "Ricke\xFF", "1"}),   // one line for both names
        MakeAnimal({"Gämse", "", "1"}),
        MakeAnimal({"Wisent", "-", "113"}),
        MakeAnimal({"Rentier", "-", ""}),
        MakeAnimal({"../Geheim", "-", "1"}),
        MakeAnimal({"ELCH", "-", "1"}),             // Elch's picture where case does not count
        MakeAnimal({"gämse", "-", "1"}),            // Gämse's, folded beyond ASCII
        MakeAnimal({"Gämsen", "-", "1"}),
    };
    // The 10 is the number of bytes left after the last record, reported first. The other findings
    // follow in record order, and one record can have several: "Elch " has a trimmed end and also
    // the picture of "Elch".
    ExpectFindings(CheckRecords(records, 10),
                   {
                       {TKind::TrailingBytes, -1, "noch 10 Bytes, die zu keinem Tier gehören"},
                       {TKind::LengthByteTooLarge, 1, "Tier 2 (\"Elchkuh\"): Längenbyte 40 des Felds Kurzname"},
                       {TKind::TrimmedEnds, 2, "Tier 3 (\"Elch \"): Der Name"},
                       {TKind::DuplicateName, 2, "Tier 1"},
                       {TKind::InvalidUtf8, 3, "Tier 4 (\"Reh\\xFF\"): Name und Kurzname"},
                       {TKind::EmptyShortName, 4, "Tier 5 (\"Gämse\"): Der Kurzname ist leer"},
                       {TKind::BadLevels, 5, "nennt Level 1 zweimal"},
                       {TKind::NoLevel, 6, "in keinem Level"},
                       {TKind::PathLeavesPictures, 7, "führt aus pics/ hinaus"},
                       {TKind::NameDiffersInCaseOnly, 8, "Tier 9 (\"ELCH\"): Der Name unterscheidet sich von dem von "
                                                         "Tier 1 nur in Groß- und Kleinschreibung: auf einem USB-Stick "
                                                         "(FAT, exFAT), unter Windows und macOS sind \"pics/Elch.jpg\" "
                                                         "und \"pics/ELCH.jpg\" eine Datei"},
                       {TKind::NameDiffersInCaseOnly, 9, "von Tier 5 nur in Groß- und Kleinschreibung"},
                   });
}

TEST(CheckRecords, NamesLevelsWithoutAnimals)
{
    // Levels "13" and "1" together cover 1 and 3, which leaves 2 and 4 empty. With 0 bytes left
    // over there is no finding about trailing bytes.
    ExpectFindings(CheckRecords(MakeAnimals({{"Elch", "-", "13"}, {"Reh", "-", "1"}}), 0),
                   {{TKind::LevelWithoutAnimals, -1, "Level 2 hat keine Huftiere"},
                    {TKind::LevelWithoutAnimals, -1, "Level 4 hat keine Huftiere"}});
    EXPECT_TRUE(CheckRecords(MakeAnimals({{"Elch", "-", "1234"}}), 0).empty());
}

class CheckPicturesTest : public testing::Test {
protected:
    // gtest builds the fixture anew for each test, so every test starts with a folder_ object of
    // its own.
    TTempFolder folder_;
};

TEST_F(CheckPicturesTest, FindsPicturesTheQuizCannotShowWell)
{
    // The expected findings name these records by index, so a new row belongs at the end or the
    // numbers below must move along.
    const TQuizAnimals records = MakeAnimals({
        {"Elch", "-", "1234"},
        {"Hirsche/Rothirsch", "-", "1"},
        {"Wisent", "-", "1"},
        {"Rentier", "-", "1"},
        {"Gämse", "-", "1"},
        {"Reh", "-", "1"},
        {"Moschusochse", "-", "1"},
        {"../Geheim", "-", "1"},  // left to CheckRecords
    });
    // The two sizes sit on either side of the width limit: 400 × 300 yields no finding, 401 × 20
    // does by a single pixel of width, its height being far below the limit.
    TJpegRecipe fits;
    fits.width = 400, fits.height = 300;
    TJpegRecipe large;
    large.width = 401, large.height = 20;
    TJpegRecipe turned;
    turned.exifOrientation = 6;
    folder_.Write("pics/Elch.jpg", EncodeTestJpeg(fits));
    folder_.Write("pics/Hirsche/Rothirsch.jpg", EncodeTestJpeg(fits));
    folder_.Write("pics/Wisent.jpg", EncodeTestJpeg(large));
    folder_.Write("pics/Rentier.jpg", EncodeTestJpeg(turned));
    // The first 100 bytes only: the file exists but cannot be decoded, which must be told apart
    // from "Reh", for which no file is written at all.
    folder_.Write("pics/Gämse.jpg", EncodeTestJpeg(fits).substr(0, 100));
    folder_.Write("pics/Alt.jpg", EncodeTestJpeg(fits));
    QByteArray png;
    // The buffer writes into png through the pointer, so png has to be declared first and outlive
    // it, and the buffer must be open before save() can write.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImage(8, 8, QImage::Format_RGB32).save(&buffer, "PNG");
    folder_.Write("pics/Moschusochse.jpg", png.toStdString());  // a PNG by another name
    // The content is no picture, yet the file is expected among the unused ones: it is reported
    // for its name, and subfolders are searched too.
    folder_.Write("pics/Hirsche/Damhirsch.png", "not used");

    // Findings about records come first, in record order, and the files that no record uses
    // follow. Records 0, 1 and 7 are absent because nothing is reported for them here.
    ExpectFindings(CheckPictures(records, folder_.Path()),
                   {
                       {TKind::PictureTooLarge, 2, "ist 401 × 20 Pixel groß"},
                       {TKind::PictureTurned, 3, "Ausrichtung 6"},
                       {TKind::PictureUnreadable, 4, "Tier 5 (\"Gämse\"): Bild \"./pics/Gämse.jpg\" ist kein lesbares JPEG"},
                       {TKind::PictureMissing, 5, "Bild \"./pics/Reh.jpg\" fehlt"},
                       {TKind::PictureNotJpeg, 6, "ist kein lesbares JPEG, sondern ein Bild im Format png"},
                       {TKind::UnusedPicture, -1, "Bild \"./pics/Alt.jpg\" gehört zu keinem Huftier"},
                       {TKind::UnusedPicture, -1, "\"./pics/Hirsche/Damhirsch.png\""},
                   });
    // Checking a single animal gives the same finding as the full run; the index passed in is the
    // one the finding carries.
    ExpectFindings(CheckPicture(3, records[3], folder_.Path()), {{TKind::PictureTurned, 3, "Rentier"}});
}

// The quiz shows a progressive photo of 48 megapixels, 4:4:4, in little
// memory, where libjpeg alone needs 283 MB; the import fits it in place.
TEST_F(CheckPicturesTest, LargeProgressivePhotoIsShownAndFitsInPlace)
{
    const TQuizAnimals records = MakeAnimals({{"Elch", "-", "1"}});
    TJpegRecipe photo;
    photo.width = 8000, photo.height = 6000, photo.hSampling = photo.vSampling = 1, photo.progressive = true;
    folder_.Write("pics/Elch.jpg", EncodeTestJpeg(photo));
    const std::vector<TFinding> findings = CheckPictures(records, folder_.Path());
    ExpectFindings(findings, {{TKind::PictureTooLarge, 0, "ist 8000 × 6000 Pixel groß"}});
    // The flag and the import are tested together: where beyondImport is false,
    // ImportPictureAsJpeg must really deliver a picture.
    EXPECT_FALSE(findings[0].beyondImport);
    EXPECT_FALSE(ImportPictureAsJpeg((folder_.Path() / "pics/Elch.jpg").string(), 400, 400).empty());
}

// Wider than an import decodes: the quiz shows its middle, but it cannot be
// fitted in place, so no remedy may say so.
TEST_F(CheckPicturesTest, PictureBeyondTheImportIsNotOfferedAFitInPlace)
{
    const TQuizAnimals records = MakeAnimals({{"Elch", "-", "1"}, {"Wisent", "-", "1"}});
    TJpegRecipe wide;
    wide.width = 16400, wide.height = 64;
    folder_.Write("pics/Elch.jpg", EncodeTestJpeg(wide));
    // The same recipe is used again, which works because the first picture is already encoded.
    // 16384 is a width the import still takes, 16400 one it refuses.
    wide.width = 16384;
    folder_.Write("pics/Wisent.jpg", EncodeTestJpeg(wide));
    const std::vector<TFinding> findings = CheckPictures(records, folder_.Path());
    ExpectFindings(findings, {{TKind::PictureTooLarge, 0, "ist 16400 × 64 Pixel groß"},
                              {TKind::PictureTooLarge, 1, "ist 16384 × 64 Pixel groß"}});
    // Both pictures are too large for the quiz, so kind and message cannot tell them apart; only
    // this flag does. The two imports below confirm it against what the import really does.
    EXPECT_TRUE(findings[0].beyondImport);
    EXPECT_FALSE(findings[1].beyondImport);
    EXPECT_THROW(ImportPictureAsJpeg((folder_.Path() / "pics/Elch.jpg").string(), 400, 400), TPictureError);
    EXPECT_FALSE(ImportPictureAsJpeg((folder_.Path() / "pics/Wisent.jpg").string(), 400, 400).empty());
}

}  // namespace
