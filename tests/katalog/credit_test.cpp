// SPDX-License-Identifier: GPL-3.0-or-later
#include "katalog/commands.h"
#include "tests/katalog/katalog_run.h"
#include "pictures/photo_metadata.h"
#include "tests/fixtures/catalogue_writer.h"
#include "tests/fixtures/jpeg_writer.h"
#include "tests/fixtures/photo_metadata_writer.h"
#include "tests/fixtures/temp_folder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

class KatalogCredits : public testing::Test {
protected:
    // Entering the folder lets the commands use relative paths such as "kamera.jpg" and "klasse",
    // as a user would type them.
    KatalogCredits() : folder_(/*enter=*/true) {}

    // Reads the picture from disk on each call, so it shows what the last command left there.
    TPhotoCredit StoredCredit(const std::string& name) const { return ReadPhotoCredit(ReadAll(folder_ / ("pics/" + name + ".jpg"))); }

    TTempFolder folder_;
};

TEST_F(KatalogCredits, BildKeepsThePhotosCreditAndItsOptionsReplaceIt)
{
    folder_.Write("huftiere.dat", CatalogueBytes({{"Elch", "-", "1"}}));
    // The photo names just its artist, which leaves the other two fields empty.
    folder_.Write("kamera.jpg", WithSegments(EncodeTestJpeg({}), ExifSegment({{kExifArtist, "Anna Weiß"}}, true)));
    ASSERT_EQ(Katalog({"bild", "kamera.jpg", "Elch"}).status, 0);
    EXPECT_EQ(StoredCredit("Elch"), (TPhotoCredit{"Anna Weiß", "", ""}));

    // Options may stand before and between the arguments, with their value after a space or an
    // equals sign. The author is not given and so still comes from the photo.
    const TKatalogRun given = Katalog({"bild", "--lizenz", "CC BY 4.0", "kamera.jpg", "--quelle=Klassenfahrt 2025", "Elch"});
    ASSERT_EQ(given.status, 0) << given.err;
    EXPECT_EQ(StoredCredit("Elch"), (TPhotoCredit{"Anna Weiß", "Klassenfahrt 2025", "CC BY 4.0"}));

    // An empty option removes what the photo says.
    ASSERT_EQ(Katalog({"bild", "--urheber=", "--lizenz", "Eigenes Foto", "kamera.jpg", "Elch", "."}).status, 0);
    // The source from the previous run is gone as well: each run starts from the credit in
    // kamera.jpg, not from the one already stored with the animal.
    EXPECT_EQ(StoredCredit("Elch"), (TPhotoCredit{"", "", "Eigenes Foto"}));

    // The option stands last, so no value follows it. That is a usage error with status 2, unlike
    // an empty value after an equals sign.
    const TKatalogRun missing = Katalog({"bild", "kamera.jpg", "Elch", "--urheber"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, "wildrix-katalog: --urheber ohne Angabe\n");
    EXPECT_EQ(Katalog({"bild", "--lizenz", "CC0", "kamera.jpg"}).status, 2);
    // Neither of the two refused calls has touched the stored picture.
    EXPECT_EQ(StoredCredit("Elch"), (TPhotoCredit{"", "", "Eigenes Foto"}));
}

TEST_F(KatalogCredits, NachweiseListsEveryAnimalAndPruefeNotesPicturesWithoutACredit)
{
    folder_.Write("klasse/huftiere.dat", CatalogueBytes({{"Elch", "-", "1234"}, {"Reh", "-", "1234"}, {"Wisent", "-", "1234"}}));
    folder_.Write("klasse/pics/Elch.jpg", WithPhotoCredit(EncodeTestJpeg({}), {"Jörg Müller", "https://example.org/elch", "CC0"}));
    folder_.Write("klasse/pics/Reh.jpg", EncodeTestJpeg({}));
    const TKatalogRun listed = Katalog({"nachweise", "klasse"});
    EXPECT_EQ(listed.status, 0);
    // Author, licence, source, in this order; an animal without a picture gets a line as well.
    EXPECT_EQ(listed.out, "Elch — Jörg Müller — CC0 — https://example.org/elch\n"
                          "Reh — ohne Angabe — ohne Angabe — ohne Angabe\n"
                          "Wisent — kein Bild\n");
    // A folder that does not exist gives status 1, distinct from the 2 for wrong usage.
    EXPECT_EQ(Katalog({"nachweise", "fehlt"}).status, 1);

    // A licence alone counts as a credit, whatever it says, so the check below names Reh and not
    // Wisent.
    folder_.Write("klasse/pics/Wisent.jpg", WithPhotoCredit(EncodeTestJpeg({}), {"", "", "Unbekannt"}));
    const TKatalogRun checked = Katalog({"pruefe", "klasse"});
    // The note about credits is no finding: the status stays 0 and the summary reports none.
    EXPECT_EQ(checked.status, 0) << checked.out;
    EXPECT_EQ(checked.out,
              "Hinweis: 1 Bild nennt weder Urheber noch Quelle noch Lizenz: \"Reh\". Nachzutragen mit "
              "--urheber, --lizenz und --quelle von \"wildrix-katalog bild\".\n"
              "\"klasse/huftiere.dat\": 3 Huftiere, keine Befunde\n");
}

}  // namespace
