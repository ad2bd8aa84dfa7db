// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/io_error.h"
#include "catalogue/quiz_file.h"
#include "files/regular_file.h"
#include "tests/fixtures/case_name.h"
#include "tests/fixtures/catalogue_writer.h"
#include "tests/fixtures/jpeg_writer.h"
#include "tests/fixtures/temp_folder.h"
#include "tests/fixtures/zip_maker.h"

#include <gtest/gtest.h>

#include <map>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Builds ZIP archives in memory, opens them as quiz files and checks what TQuizFile lists, reads
// or refuses, and what WriteQuizFile packs. Many archives start from GoodEntries, a catalogue with
// two animals and their pictures, to which a case adds or changes something. OpenAndReadAll writes
// the archive to a temporary folder, opens it and reads the listed files, so a refusal at opening
// and one at reading end in the same error text. Later tests use TQuizFile directly, where the
// descriptor, the order of steps or a damaged copy matters.
const std::string kCatalogue = CatalogueBytes({{"Elch", "-", "12"}, {"Gämse", "Gams", "34"}});
const std::string kJpeg = EncodeTestJpeg({});

std::string Zeros(std::size_t bytes) { return std::string(bytes, '\0'); }

// A recipe gives the name, the bytes, whether they are deflated, the Unix mode, whether the entry
// is encrypted, the size it declares, the name in its local header and the UTF-8 flag. `top` is
// put before each name, as when a whole folder was packed; unless empty, it has to end in a slash.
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
    // A directory is walked in no fixed order, and callers compare whole lists.
    std::sort(files.begin(), files.end());
    return files;
}

// A quiz file opened, and every file of it read whole, as "Speichern unter"
// in the editor reads them: the first refusal, or the files' bytes.
struct TOpened {
    TTempFolder folder;
    std::map<std::string, std::string> files;
    std::string error;
};

// The result keeps its folder, so the archive is still on disk when the caller looks for files
// written beside it. Files read before a refusal stay in the map.
std::unique_ptr<TOpened> OpenAndReadAll(const std::string& zipBytes)
{
    auto opened = std::make_unique<TOpened>();
    opened->folder.Write("quiz.wildrix", zipBytes);
    try {
        const TQuizFile quiz((opened->folder / "quiz.wildrix").string());
        for (const std::string& file : quiz.Files())
            opened->files[file] = quiz.Read(file);
    } catch (const EInOutError& error) {
        opened->error = error.what();
    }
    return opened;
}

}  // namespace

TEST(QuizFile, HoldsTheCatalogueAndItsPicturesOnly)
{
    // The files may stand at the root or in one top folder; the names come out without that folder
    // either way.
    for (const std::string top : {"", "Meine Huftiere/"}) {
        std::vector<TZipEntryRecipe> entries = GoodEntries(top);
        entries.push_back({top + "liesmich.txt", "Hallo"});
        entries.push_back({top + "pics/sub/Elch.jpg", kJpeg});   // not one level
        entries.push_back({top + "pics/ Elch.jpg", kJpeg});      // not a trimmed name
        entries.push_back({top + "pics/Elch.png", kJpeg});
        entries.push_back({"__MACOSX/._huftiere.dat", "x"});
        // A pipe's mode in a ZIP is taken for a plain file's: only its
        // bytes are read.
        entries.push_back({top + "pics/Ren.jpg", kJpeg, false, 010644});
        const auto opened = OpenAndReadAll(MakeZip(entries));
        ASSERT_EQ(opened->error, "") << top;
        std::vector<std::string> names;
        for (const auto& [name, bytes] : opened->files)
            names.push_back(name);
        EXPECT_EQ(names, (std::vector<std::string>{"huftiere.dat", "pics/Elch.jpg", "pics/Gämse.jpg", "pics/Ren.jpg"}));
        EXPECT_EQ(opened->files["huftiere.dat"], kCatalogue);
        EXPECT_EQ(opened->files["pics/Gämse.jpg"], kJpeg);
        EXPECT_EQ(FilesIn(opened->folder.Path()), std::vector<std::string>{"quiz.wildrix"}) << "nothing written";
    }
}

// zip is a function so that an archive is built when its case runs. Some need tens of megabytes,
// which the table would otherwise build before the first test.
struct THostileCase {
    std::string label;
    std::function<std::string()> zip;
    std::string reason;  // a part of the message
};

class HostileQuizFile : public testing::TestWithParam<THostileCase> {};

// A refusal has to name the archive's own path in quotes as well as the reason. The folder is then
// searched for added files, and its parent for evil, where "../evil" would land.
TEST_P(HostileQuizFile, IsRefusedWithItsReasonAndWritesNothing)
{
    const auto opened = OpenAndReadAll(GetParam().zip());
    EXPECT_NE(opened->error.find("„" + (opened->folder / "quiz.wildrix").string() + "“"), std::string::npos)
        << opened->error;
    EXPECT_NE(opened->error.find(GetParam().reason), std::string::npos) << opened->error;
    EXPECT_EQ(FilesIn(opened->folder.Path()), std::vector<std::string>{"quiz.wildrix"});
    EXPECT_FALSE(fs::exists(opened->folder.Path().parent_path() / "evil"));
}

namespace {

std::string With(TZipEntryRecipe extra)
{
    std::vector<TZipEntryRecipe> entries = GoodEntries();
    entries.push_back(std::move(extra));
    return MakeZip(entries);
}

// A good archive whose end record claims `count` entries.
std::string WithEntryCount(std::uint16_t count)
{
    std::string zip = MakeZip(GoodEntries());
    // Without a comment the end record is the last 22 bytes. Its entry counts stand at offsets 8
    // and 10, for this disk and in total, each in two bytes, low byte first: 30000 is 0x7530,
    // stored as 30 75. The good archive has four entries, which makes 3 too low and 5 too high.
    for (const std::size_t field : {zip.size() - 22 + 8, zip.size() - 22 + 10}) {
        zip[field] = static_cast<char>(count & 0xFF);
        zip[field + 1] = static_cast<char>(count >> 8);
    }
    return zip;
}

}  // namespace

// The mode's leading octal digits give the file type: 0120777 is a symbolic link, 020644 a
// character device, 0100644 a plain file. The name with a zero byte needs its length spelled out,
// 12 + 1 + 10 = 23.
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
                         // Four pictures of 20 MiB each stay under the limit for a single picture,
                         // so it is the ratio that refuses them: deflate shrinks zeros to about a
                         // thousandth, far past a hundredfold.
                         std::vector<TZipEntryRecipe> entries = GoodEntries();
                         for (const char* name : {"pics/A.jpg", "pics/B.jpg", "pics/C.jpg", "pics/D.jpg"})
                             entries.push_back({name, Zeros(20u << 20), true});
                         return MakeZip(entries);
                     },
                     "100-Fachen ihrer Größe"},
        THostileCase{"TooManyEntries",
                     [] {
                         // The four good entries come on top of the bound, so the archive exceeds
                         // it by four. Other .txt entries are passed over; here their number alone
                         // is the reason.
                         std::vector<TZipEntryRecipe> entries = GoodEntries();
                         for (std::size_t i = 0; i < kMaxQuizFileEntries; ++i)
                             entries.push_back({std::to_string(i) + ".txt", ""});
                         return MakeZip(entries);
                     },
                     "mehr als 20000 Einträge"},
        THostileCase{"EntryCountBeyondBound", [] { return WithEntryCount(30000); }, "mehr als 20000 Einträge"},
        THostileCase{"EntryCountTooLow", [] { return WithEntryCount(3); }, "Inhaltsverzeichnis des Archivs ist beschädigt"},
        THostileCase{"EntryCountTooHigh", [] { return WithEntryCount(5); }, "Inhaltsverzeichnis des Archivs ist beschädigt"},
        THostileCase{"DirectoryNameOverHarmlessLocalName",
                     [] { return With({"../../evil", "x", false, 0100644, false, std::nullopt, "pics/Harmlos.jpg"}); },
                     "„../../evil“ führt aus dem Ordner hinaus"},
        THostileCase{"LocalNameDiffers",
                     [] { return With({"pics/Ren.jpg", kJpeg, false, 0100644, false, std::nullopt, "../../evil"}); },
                     "„pics/Ren.jpg“ nennt sich in seinen Daten anders"},
        THostileCase{"CatalogueLocalNameDiffers",
                     [] {
                         std::vector<TZipEntryRecipe> entries = GoodEntries();
                         // Changes the local header only; the central directory still says
                         // huftiere.dat.
                         entries[0].localName = "pics/huftiere.dat";
                         return MakeZip(entries);
                     },
                     "„huftiere.dat“ nennt sich in seinen Daten anders"},
        THostileCase{"NulInName", [] { return With({std::string("huftiere.dat\0../../evil", 23), "x"}); }, "„huftiere.dat\\0../../evil“ enthält ein Nullzeichen"},
        THostileCase{"InvalidUtf8Flagged", [] { return With({"pics/G\xE4mse.jpg", kJpeg}); }, "Namen, der sich nicht lesen lässt"},
        THostileCase{"UnknownMethod",
                     [] {
                         std::string zip = MakeZip(GoodEntries());
                         // Walks the central directory headers. In each, the compression method
                         // stands at offset 10 and the name at offset 46; 13 is the length of
                         // "pics/Elch.jpg". The local header keeps its method.
                         for (std::size_t at = zip.find("PK\x01\x02"); at != std::string::npos; at = zip.find("PK\x01\x02", at + 1)) {
                             if (zip.compare(at + 46, 13, "pics/Elch.jpg") == 0)
                                 zip[at + 10] = 12;  // bzip2
                         }
                         return zip;
                     },
                     "„pics/Elch.jpg“ ist mit einem Verfahren gepackt, das Wildrix nicht kennt"},
        THostileCase{"NameTooLong", [] { return With({std::string(2000, 'n'), "x"}); }, "Namen von mehr als 1024 Bytes"},
        THostileCase{"DataLargerThanDeclared", [] { return With({"pics/Ren.jpg", Zeros(1u << 20), true, 0100644, false, 100}); }, "pics/Ren.jpg"},
        THostileCase{"CorruptData",
                     [] {
                         std::string zip = MakeZip(GoodEntries());
                         // The first hit is the name in the local header, as the entries stand
                         // before the central directory, and the data follow it. Flipping bits
                         // leaves the size as it was, so it is the CRC-32 that no longer fits.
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
    // Lies in the folder but not in the list passed below, so it must not get into the archive.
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
    // The catalogue's bytes cannot be found as they are, which shows that they were compressed.
    EXPECT_EQ(bytes.find(kCatalogue), std::string::npos);

    const TQuizFile quiz(file.string());
    EXPECT_EQ(quiz.Files(), (std::vector<std::string>{"huftiere.dat", "pics/Elch.jpg", "pics/Gämse.jpg"}));
    EXPECT_EQ(quiz.Read("huftiere.dat"), kCatalogue);
    EXPECT_EQ(quiz.Read("pics/Gämse.jpg"), kJpeg);
}

// Archives as other programs write them, each opened with all its pictures.
TEST(QuizFile, OpensArchivesAsPeopleMakeThem)
{
    // The last false leaves the UTF-8 flag off, so the reader has to choose the code page; 0x84 is
    // ä in CP437.
    const auto cp437 = [](std::string raw) {
        return TZipEntryRecipe{std::move(raw), kJpeg, false, 0100644, false, std::nullopt, std::nullopt, false};
    };
    // 65535 bytes is the longest comment its two-byte length field allows, which puts the end
    // record 65557 bytes before the file's end. In the next row the comment holds an end record of
    // its own, but the five bytes of "Gruß" follow it, so it does not close the file and must not
    // be taken for the real one.
    const struct {
        std::string label;
        std::string zip;
    } cases[] = {
        {"LongestComment", MakeZip(GoodEntries(), {std::string(65535, 'c')})},
        {"CommentHoldingAnEndRecord", MakeZip(GoodEntries(), {MakeZip({{"huftiere.dat", "x"}}) + "Gruß"})},
        {"Zip64", MakeZip(GoodEntries(), {"", true})},
        // Windows' own compressed folders: DOS names in CP437, no UTF-8 flag.
        {"Cp437Names", MakeZip({{"huftiere.dat", kCatalogue, true}, cp437("pics/G\x84mse.jpg"),
                                cp437("pics/Elch.jpg")})},
    };
    for (const auto& c : cases) {
        const auto opened = OpenAndReadAll(c.zip);
        EXPECT_EQ(opened->error, "") << c.label;
        EXPECT_EQ(opened->files["pics/Gämse.jpg"], kJpeg) << c.label;
        EXPECT_EQ(opened->files["pics/Elch.jpg"], kJpeg) << c.label;
    }
}

// A name in a code page other than UTF-8 and CP437 fits no animal's
// picture: it is told by its name in the archive.
TEST(QuizFile, NamesThePicturesOfNoAnimal)
{
    std::vector<TZipEntryRecipe> entries = GoodEntries();
    entries.pop_back();  // pics/Gämse.jpg
    // Without the UTF-8 flag the name is read as CP437, where 0xE4 is Σ and not ä. The picture
    // therefore fits no animal, and Gämse is left without one, which is no error.
    entries.push_back({"pics/G\xE4mse.jpg", kJpeg, false, 0100644, false, std::nullopt, std::nullopt, false});  // Latin-1
    entries.push_back({"pics/Gämse.png", kJpeg});
    const auto opened = OpenAndReadAll(MakeZip(entries));
    ASSERT_EQ(opened->error, "");
    TTempFolder folder;
    folder.Write("q.zip", MakeZip(entries));
    EXPECT_EQ(TQuizFile((folder / "q.zip").string()).PicturesOfNoAnimal(), std::vector<std::string>{"pics/GΣmse.jpg"});
}

// A catalogue too large to hold beside its animals is tested when the file
// is opened and read from the archive as it is read.
TEST(QuizFile, TestsALargeCatalogueAtOpeningAndReadsItFromTheArchive)
{
    // Of no pattern, so that it does not shrink like a bomb.
    std::string large(9u << 20, '\0');
    // A fixed start gives the same bytes on each run. The top eight bits are taken because the low
    // bits of such a generator repeat after short periods.
    std::uint32_t state = 1;
    for (char& byte : large) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 24);
    }
    for (const bool deflate : {true, false}) {
        std::string zip = MakeZip({{"huftiere.dat", large, deflate}, {"pics/Elch.jpg", kJpeg}});
        TTempFolder folder;
        folder.Write("q.wildrix", zip);
        const TQuizFile quiz((folder / "q.wildrix").string());
        const TFileHandle stream = quiz.Open("huftiere.dat");
        ASSERT_TRUE(stream) << deflate;
        std::string bytes;
        EXPECT_EQ(ReadWholeFile(stream.get(), large.size(), bytes), 0) << deflate;
        // EXPECT_TRUE and not EXPECT_EQ, which would print megabytes on a mismatch.
        EXPECT_TRUE(bytes == large) << deflate;
        EXPECT_TRUE(quiz.CatalogueBytes() == large) << deflate;

        // The catalogue comes first and makes up nearly the whole archive, as its bytes hardly
        // shrink, so a third of the way in is inside it. Nothing is read after opening below: the
        // constructor itself has to find the damage.
        zip[zip.size() / 3] ^= 0x55;  // inside the catalogue's data
        folder.Write("kaputt.wildrix", zip);
        try {
            TQuizFile damaged((folder / "kaputt.wildrix").string());
            ADD_FAILURE() << "opened " << deflate;
        } catch (const EInOutError& error) {
            EXPECT_NE(std::string(error.what()).find("„huftiere.dat“ sind beschädigt"), std::string::npos) << error.what();
        }
    }
}

// What was checked is what is read: the archive is read through the one
// descriptor it was opened with, even when its name is given to another.
TEST(QuizFile, ReadsTheFileItCheckedWhenItIsSwapped)
{
    TTempFolder folder;
    folder.Write("quiz.wildrix", MakeZip(GoodEntries()));
    // The same names with another picture: reading through the path after the swap would give
    // 100000 zeros.
    const std::string other = MakeZip({{"huftiere.dat", kCatalogue}, {"pics/Elch.jpg", Zeros(100000)}});
    folder.Write("other.wildrix", other);
    const TQuizFile quiz((folder / "quiz.wildrix").string());
    // rename gives the name to the other file; the open descriptor still refers to the first one.
    fs::rename(folder / "other.wildrix", folder / "quiz.wildrix");
    EXPECT_EQ(quiz.Read("pics/Elch.jpg"), kJpeg);
    // Open accepts the leading "./" that picture paths carry and finds the same entry.
    const TFileHandle stream = quiz.Open("./pics/Elch.jpg");
    ASSERT_TRUE(stream);
    std::string bytes;
    EXPECT_EQ(ReadWholeFile(stream.get(), 1 << 20, bytes), 0);
    EXPECT_EQ(bytes, kJpeg);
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
    // Reached after the exception too: the descriptor stays with the caller when writing fails.
    close(fd);
}
