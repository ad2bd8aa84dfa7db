// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/io_error.h"
#include "catalogue/quiz_file.h"
#include "tests/fixtures/case_name.h"
#include "tests/fixtures/catalogue_writer.h"
#include "tests/fixtures/jpeg_writer.h"
#include "tests/fixtures/temp_folder.h"
#include "tests/fixtures/zip_maker.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const std::string kCatalogue = CatalogueBytes({{"Elch", "-", "12"}, {"Gämse", "Gams", "34"}});
const std::string kJpeg = EncodeTestJpeg({});

std::vector<TZipEntryRecipe> GoodEntries(const std::string& top = "")
{
    return {{top + "huftiere.dat", kCatalogue, true},
            {top + "pics/", "", false, 040755},
            {top + "pics/Elch.jpg", kJpeg},
            {top + "pics/Gämse.jpg", kJpeg}};
}

// Every file below `folder`, as paths relative to it.
std::vector<std::string> FilesIn(const fs::path& folder)
{
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_directory())
            files.push_back(fs::relative(entry.path(), folder).string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

struct TUnpacked {
    TTempFolder archive;
    TTempFolder target;
    std::string error;
};

std::unique_ptr<TUnpacked> Unpack(const std::string& zipBytes)
{
    auto unpacked = std::make_unique<TUnpacked>();
    unpacked->archive.Write("quiz.wildrix", zipBytes);
    try {
        UnpackQuizFile((unpacked->archive / "quiz.wildrix").string(), unpacked->target.Path().string());
    } catch (const EInOutError& error) {
        unpacked->error = error.what();
    }
    return unpacked;
}

}  // namespace

TEST(QuizFile, UnpacksTheCatalogueAndItsPicturesOnly)
{
    for (const std::string top : {"", "Meine Huftiere/"}) {
        std::vector<TZipEntryRecipe> entries = GoodEntries(top);
        entries.push_back({top + "liesmich.txt", "Hallo"});
        entries.push_back({top + "pics/sub/Elch.jpg", kJpeg});   // not one level
        entries.push_back({top + "pics/ Elch.jpg", kJpeg});      // not a trimmed name
        entries.push_back({top + "pics/Elch.png", kJpeg});
        entries.push_back({"__MACOSX/._huftiere.dat", "x"});
        // libarchive takes a pipe's mode in a ZIP for a plain file's: it
        // is written as one, never as a pipe.
        entries.push_back({top + "pics/Ren.jpg", kJpeg, false, 010644});
        const auto unpacked = Unpack(MakeZip(entries));
        ASSERT_EQ(unpacked->error, "") << top;
        EXPECT_EQ(FilesIn(unpacked->target.Path()),
                  (std::vector<std::string>{"huftiere.dat", "pics/Elch.jpg", "pics/Gämse.jpg", "pics/Ren.jpg"}));
        EXPECT_EQ(ReadAll(unpacked->target / "huftiere.dat"), kCatalogue);
        EXPECT_EQ(ReadAll(unpacked->target / "pics/Gämse.jpg"), kJpeg);
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(unpacked->target / "pics/Ren.jpg")));
        // Read-only: the quiz of a file is never changed.
        EXPECT_EQ(fs::status(unpacked->target / "huftiere.dat").permissions(), fs::perms::owner_read);
    }
}

struct THostileCase {
    std::string label;
    std::function<std::string()> zip;
    std::string reason;  // a part of the message
};

class HostileQuizFile : public testing::TestWithParam<THostileCase> {};

TEST_P(HostileQuizFile, IsRefusedWithItsReasonAndWritesNothing)
{
    const auto unpacked = Unpack(GetParam().zip());
    EXPECT_NE(unpacked->error.find("„" + (unpacked->archive / "quiz.wildrix").string() + "“"), std::string::npos)
        << unpacked->error;
    EXPECT_NE(unpacked->error.find(GetParam().reason), std::string::npos) << unpacked->error;
    // Refused from the directory alone, before any file is written.
    if (GetParam().label != "CorruptData" && GetParam().label != "DataLargerThanDeclared") {
        EXPECT_TRUE(FilesIn(unpacked->target.Path()).empty());
    }
    EXPECT_FALSE(fs::exists(unpacked->archive.Path().parent_path() / "evil"));
}

namespace {

std::string With(TZipEntryRecipe extra)
{
    std::vector<TZipEntryRecipe> entries = GoodEntries();
    entries.push_back(std::move(extra));
    return MakeZip(entries);
}

std::string Zeros(std::size_t bytes) { return std::string(bytes, '\0'); }

}  // namespace

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileQuizFile,
    testing::Values(
        THostileCase{"DotDot", [] { return With({"../evil", "x"}); }, "„../evil“ führt aus dem Ordner hinaus"},
        THostileCase{"DotDotInPictures", [] { return With({"pics/../../evil", "x"}); }, "führt aus dem Ordner hinaus"},
        THostileCase{"Absolute", [] { return With({"/tmp/evil", "x"}); }, "„/tmp/evil“ führt aus dem Ordner hinaus"},
        THostileCase{"Backslashes", [] { return With({"..\\evil", "x"}); }, "führt aus dem Ordner hinaus"},
        THostileCase{"Link", [] { return With({"pics/Ren.jpg", "/etc/passwd", false, 0120777}); }, "Verweis"},
        THostileCase{"LinkElsewhere", [] { return With({"evil", "/etc", false, 0120777}); }, "Verweis"},
        THostileCase{"Device", [] { return With({"pics/Ren.jpg", "", false, 020644}); }, "Gerät"},
        THostileCase{"CatalogueTwice", [] { return With({"huftiere.dat", kCatalogue}); }, "„huftiere.dat“ steht zweimal"},
        THostileCase{"PictureTwice", [] { return With({"pics/Elch.jpg", kJpeg}); }, "„pics/Elch.jpg“ steht zweimal"},
        THostileCase{"Encrypted", [] { return With({"pics/Ren.jpg", kJpeg, false, 0100644, true}); }, "„pics/Ren.jpg“ ist verschlüsselt"},
        THostileCase{"PictureTooLarge", [] { return With({"pics/Ren.jpg", Zeros(kMaxQuizPictureBytes + 1), true}); }, "„pics/Ren.jpg“ ist größer als 32 MB"},
        THostileCase{"BombByRatio",
                     [] {
                         std::vector<TZipEntryRecipe> entries = GoodEntries();
                         for (const char* name : {"pics/A.jpg", "pics/B.jpg", "pics/C.jpg", "pics/D.jpg"})
                             entries.push_back({name, Zeros(20u << 20), true});
                         return MakeZip(entries);
                     },
                     "100-Fachen ihrer Größe"},
        THostileCase{"TooManyEntries",
                     [] {
                         std::vector<TZipEntryRecipe> entries = GoodEntries();
                         for (std::size_t i = 0; i < kMaxQuizFileEntries; ++i)
                             entries.push_back({std::to_string(i) + ".txt", ""});
                         return MakeZip(entries);
                     },
                     "mehr als 20000 Einträge"},
        THostileCase{"NameTooLong", [] { return With({std::string(2000, 'n'), "x"}); }, "Namen von mehr als 1024 Bytes"},
        THostileCase{"DataLargerThanDeclared", [] { return With({"pics/Ren.jpg", Zeros(1u << 20), true, 0100644, false, 100}); }, "pics/Ren.jpg"},
        THostileCase{"CorruptData",
                     [] {
                         std::string zip = MakeZip(GoodEntries());
                         zip[zip.find("pics/Elch.jpg") + 13 + 200] ^= 0x55;  // inside the stored JPEG
                         return zip;
                     },
                     "„pics/Elch.jpg“ sind beschädigt"},
        THostileCase{"Truncated", [] { std::string zip = MakeZip(GoodEntries()); return zip.substr(0, zip.size() / 2); }, "keine ZIP-Datei, oder sie ist unvollständig"},
        THostileCase{"NotZip", [] { return kCatalogue; }, "keine ZIP-Datei"},
        THostileCase{"Empty", [] { return std::string(); }, "keine ZIP-Datei"},
        THostileCase{"NoCatalogue", [] { return MakeZip({{"pics/Elch.jpg", kJpeg}}); }, "enthält keinen Katalog „huftiere.dat“"},
        THostileCase{"TwoTopFolders",
                     [] {
                         std::vector<TZipEntryRecipe> entries = GoodEntries("a/");
                         for (TZipEntryRecipe& entry : GoodEntries("b/"))
                             entries.push_back(entry);
                         return MakeZip(entries);
                     },
                     "mehr als einen Katalog"}),
    LabelOfCase<THostileCase>);

TEST(QuizFile, WritesTheCatalogueCompressedAndThePicturesStored)
{
    TTempFolder folder;
    folder.Write("huftiere.dat", kCatalogue);
    folder.Write("pics/Elch.jpg", kJpeg);
    folder.Write("pics/Gämse.jpg", kJpeg);
    folder.Write("pics/Unbenutzt.jpg", kJpeg);
    TTempFolder out;
    const fs::path file = out / "Huftiere.wildrix";
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    WriteQuizFile(fd, file.string(), folder.Path().string(), {"pics/Elch.jpg", "pics/Gämse.jpg"});
    close(fd);

    // Stored: the JPEG's bytes stand in the file as they are.
    const std::string bytes = ReadAll(file);
    EXPECT_NE(bytes.find(kJpeg), std::string::npos);
    EXPECT_EQ(bytes.find(kCatalogue), std::string::npos);

    TTempFolder target;
    UnpackQuizFile(file.string(), target.Path().string());
    EXPECT_EQ(FilesIn(target.Path()), (std::vector<std::string>{"huftiere.dat", "pics/Elch.jpg", "pics/Gämse.jpg"}));
    EXPECT_EQ(ReadAll(target / "huftiere.dat"), kCatalogue);
    EXPECT_EQ(ReadAll(target / "pics/Gämse.jpg"), kJpeg);
}

TEST(QuizFile, WritingNamesAMissingPicture)
{
    TTempFolder folder;
    folder.Write("huftiere.dat", kCatalogue);
    TTempFolder out;
    const int fd = open((out / "q.wildrix").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    try {
        WriteQuizFile(fd, "q.wildrix", folder.Path().string(), {"pics/Elch.jpg"});
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& error) {
        EXPECT_NE(std::string(error.what()).find("pics/Elch.jpg“ lässt sich nicht lesen"), std::string::npos) << error.what();
    }
    close(fd);
}
