// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/io_error.h"
#include "catalogue/load_animals.h"
#include "tests/fixtures/case_name.h"
#include "tests/fixtures/catalogue_writer.h"
#include "tests/fixtures/temp_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Loads catalogues from temporary folders, and once from a failing stream, and checks the records
// and the error texts. LoadErrorText turns a load into a string, the exception's message or "no
// error", for the cases about missing, blocked or odd files. Records are built by the catalogue
// writer, stored as huftiere.dat and read back; a loaded record differs from the stored one where
// its short name begins with a dash or a length byte exceeds its field. A load replaces the animal
// list and does not add to it.
std::string LoadErrorText(const std::string& path)
{
    TQuizAnimals animals;
    try {
        LoadAnimalsFrom(path, animals);
    } catch (const EInOutError& e) {
        return e.what();
    }
    return "no error";
}

TEST(LoadAnimals, ReadsEveryWholeRecordInFileOrderFromTheWorkingDirectory)
{
    // LoadAnimals takes no path, so the test has to stand in the folder that holds the catalogue.
    TTempFolder folder(/*enter=*/true);
    // Two records of 67 bytes and 10 bytes more: the rest is no whole record and is dropped
    // without an error.
    folder.Write("huftiere.dat", CatalogueBytes({{"Elch", "-", "1234"}, {"Reh", "Reh", "2"}}) +
                                     std::string(10, 'x'));
    TQuizAnimals animals = MakeAnimals({{"stale", "", ""}});
    LoadAnimals(animals);
    ASSERT_EQ(animals.size(), 2u);
    EXPECT_EQ(animals[0].Name.Text(), "Elch");
    EXPECT_EQ(animals[1].Name.Text(), "Reh");
    EXPECT_EQ(animals[1].Levels.Text(), "2");
}

// A stream that serves `bytes`, then fails as a disk with a bad sector does.
std::FILE* StreamFailingAfter(const std::string& bytes)
{
    // The cookie owns its bytes, since the stream outlives this call; io.close frees it.
    struct TCookie {
        std::string bytes;
        std::size_t at = 0;
    };
    cookie_io_functions_t io{};
    io.read = [](void* cookie, char* buffer, std::size_t size) -> ssize_t {
        auto* c = static_cast<TCookie*>(cookie);
        // Checked before copying, because a read of 0 bytes would mean the end of the file, not an
        // error.
        if (c->at == c->bytes.size()) {
            errno = EIO;
            return -1;
        }
        const std::size_t n = std::min(size, c->bytes.size() - c->at);
        std::memcpy(buffer, c->bytes.data() + c->at, n);
        c->at += n;
        return static_cast<ssize_t>(n);
    };
    io.close = [](void* cookie) {
        delete static_cast<TCookie*>(cookie);
        return 0;
    };
    // fclose on the returned stream calls io.close, so the caller must close it exactly once.
    return fopencookie(new TCookie{bytes}, "r", io);
}

TEST(LoadAnimals, FailedReadKeepsTheRecordsBeforeItAndTheFailedOneAsRead)
{
    const std::string bytes = CatalogueBytes({{"Elch", "-", "1"}, {"Reh", "-x", "2"}, {"Gnu", "-", "34"}});
    struct TCut {
        std::size_t bytesRead;
        const char* failedShortName;  // as far as read, no short-name rule
    };
    // In the failed record's short name; at its start.
    for (const TCut cut : {TCut{2 * 67 + 33, "-"}, TCut{2 * 67, ""}}) {
        // With 167 bytes the third record gets its 31-byte name field, the short name's length
        // byte and the dash; with 134 bytes it gets nothing. The short-name rule would have turned
        // the dash into "Gnu", so "-" shows that it was not applied to the failed record.
        std::FILE* stream = StreamFailingAfter(bytes.substr(0, cut.bytesRead));
        ASSERT_NE(stream, nullptr);
        TQuizAnimals animals;
        std::string error;
        try {
            LoadAnimalsFromStream(stream, animals);
        } catch (const EInOutError& e) {
            error = e.what();
        }
        // The loader leaves the stream open when it throws. It is closed before the checks,
        // because a failed ASSERT returns early.
        std::fclose(stream);
        EXPECT_EQ(error, "Disk read error");
        ASSERT_EQ(animals.size(), 3u) << cut.bytesRead;
        EXPECT_EQ(animals[0].ShortName.Text(), "Elch");
        EXPECT_EQ(animals[1].ShortName.Text(), "Reh");
        EXPECT_EQ(animals[2].ShortName.Text(), cut.failedShortName) << cut.bytesRead;
        EXPECT_EQ(animals[2].Levels.Text(), "");  // zero-filled
        EXPECT_EQ(animals[2].Name.Text(), cut.bytesRead > 2 * 67 ? "Gnu" : "");
    }
}

TEST(LoadAnimals, EmptyFileIsAnEmptyCatalogue)
{
    TTempFolder folder;
    folder.Write("huftiere.dat", "");
    TQuizAnimals animals = MakeAnimals({{"stale", "", ""}});
    LoadAnimalsFrom(folder / "huftiere.dat", animals);
    EXPECT_TRUE(animals.empty());
}

TEST(LoadAnimals, ReadsCataloguesLargerThanOneReadBuffer)
{
    // 10000 records of 67 bytes make 670000 bytes. The last one is checked because a slip at a
    // buffer's edge would shift the records behind it.
    std::vector<TAnimalEntry> animalEntries;
    for (int i = 0; i < 10000; ++i)
        animalEntries.push_back({"Tier " + std::to_string(i), "-", "4"});
    TTempFolder folder;
    folder.Write("huftiere.dat", CatalogueBytes(animalEntries));
    TQuizAnimals animals;
    LoadAnimalsFrom(folder / "huftiere.dat", animals);
    ASSERT_EQ(animals.size(), animalEntries.size());
    EXPECT_EQ(animals.back().Name.Text(), "Tier 9999");
    EXPECT_EQ(animals.back().ShortName.Text(), "Tier 9999");
}

struct TShortNameCase {
    const char* label;
    std::string stored;
    std::string loaded;
};

class ShortNameRule : public testing::TestWithParam<TShortNameCase> {};

TEST_P(ShortNameRule, DashMeansTheFullName)
{
    TTempFolder folder;
    folder.Write("huftiere.dat", CatalogueBytes({{"Dromedar", GetParam().stored, "2"}}));
    TQuizAnimals animals;
    LoadAnimalsFrom(folder / "huftiere.dat", animals);
    ASSERT_EQ(animals.size(), 1u);
    EXPECT_EQ(animals[0].ShortName.Text(), GetParam().loaded);
}

// The first character decides: "-x" is replaced by the name, "Ka-mel" stays. An empty short name
// stays empty and does not fall back to the name.
INSTANTIATE_TEST_SUITE_P(Cases, ShortNameRule,
                         testing::Values(TShortNameCase{"dash_alone", "-", "Dromedar"},
                                         TShortNameCase{"dash_first", "-x", "Dromedar"},
                                         TShortNameCase{"empty", "", ""},
                                         TShortNameCase{"own_short_name", "Kamel", "Kamel"},
                                         TShortNameCase{"dash_inside", "Ka-mel", "Ka-mel"}),
                         LabelOfCase<TShortNameCase>);

TEST(LoadAnimals, PaddingHasNoEffectAndLengthBytesAreClampedToTheirField)
{
    TQuizAnimal record = MakeAnimal({"Elch", "-", "3"});
    // Fills what lies behind each text with the digit 4, so that a read past the length would
    // show, for instance as levels "3444" instead of "3".
    std::memset(record.Name.bytes + 4, '4', sizeof record.Name.bytes - 4);
    std::memset(record.ShortName.bytes + 1, '4', sizeof record.ShortName.bytes - 1);
    std::memset(record.Levels.bytes + 1, '4', sizeof record.Levels.bytes - 1);
    TQuizAnimal overlong = MakeAnimal({std::string(30, 'n'), std::string(30, 's'), "1234"});
    // The fields hold 30, 30 and 4 characters. 31 is the smallest length too long for a name, 255
    // the largest a byte can hold.
    overlong.Name.length = 255;
    overlong.ShortName.length = 31;
    overlong.Levels.length = 200;

    TTempFolder folder;
    folder.Write("huftiere.dat", CatalogueBytes(TQuizAnimals{record, overlong}));
    TQuizAnimals animals;
    LoadAnimalsFrom(folder / "huftiere.dat", animals);
    ASSERT_EQ(animals.size(), 2u);
    EXPECT_EQ(animals[0].Name.Text(), "Elch");
    EXPECT_EQ(animals[0].ShortName.Text(), "Elch");
    EXPECT_EQ(animals[0].Levels.Text(), "3");
    EXPECT_EQ(animals[1].Name.Text(), std::string(30, 'n'));
    EXPECT_EQ(animals[1].ShortName.Text(), std::string(30, 's'));
    EXPECT_EQ(animals[1].Levels.Text(), "1234");
}

TEST(LoadAnimals, MissingCatalogueIsFileNotFound)
{
    TTempFolder folder;
    EXPECT_EQ(LoadErrorText(folder / "huftiere.dat"), "File not found");
    EXPECT_EQ(LoadErrorText(folder / "no-folder" / "huftiere.dat"), "File not found");
}

TEST(LoadAnimals, FolderInPlaceOfTheCatalogueIsAccessDenied)
{
    TTempFolder folder;
    std::filesystem::create_directory(folder / "huftiere.dat");
    EXPECT_EQ(LoadErrorText(folder / "huftiere.dat"), "Access denied");
}

TEST(LoadAnimals, PipeOrDeviceInPlaceOfTheCatalogueIsAccessDeniedWithoutWaiting)
{
    TTempFolder folder;
    // Opening a pipe for reading normally waits for a writer, and none comes here; /dev/zero has
    // no end. A loader that just opened and read would hang on either.
    ASSERT_EQ(mkfifo((folder / "huftiere.dat").c_str(), 0600), 0);
    EXPECT_EQ(LoadErrorText(folder / "huftiere.dat"), "Access denied");
    EXPECT_EQ(LoadErrorText("/dev/zero"), "Access denied");
}

TEST(LoadAnimals, ReadOnlyCatalogueLoads)
{
    TTempFolder folder;
    folder.Write("huftiere.dat", CatalogueBytes({{"Elch", "-", "1"}}));
    // No write permission is left, so opening the file for both reading and writing would fail for
    // a user other than root.
    std::filesystem::permissions(folder / "huftiere.dat", std::filesystem::perms::owner_read |
                                                              std::filesystem::perms::group_read);
    TQuizAnimals animals;
    LoadAnimalsFrom(folder / "huftiere.dat", animals);
    EXPECT_EQ(animals.size(), 1u);
}

TEST(LoadAnimals, UnreadableCatalogueIsAccessDenied)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    TTempFolder folder;
    folder.Write("huftiere.dat", CatalogueBytes({{"Elch", "-", "1"}}));
    std::filesystem::permissions(folder / "huftiere.dat", std::filesystem::perms::none);
    EXPECT_EQ(LoadErrorText(folder / "huftiere.dat"), "Access denied");
}

}  // namespace
