// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/catalogue_file.h"
#include "catalogue/quiz_file.h"
#include "editor/model/catalogue_document.h"
#include "editor/model/quiz_file_export.h"
#include "editor/model/quiz_file_view.h"
#include "catalogue/io_error.h"
#include "tests/fixtures/zip_maker.h"
#include "tests/editor/editor_test_files.h"
#include "tests/fixtures/catalogue_writer.h"
#include "tests/fixtures/jpeg_writer.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Every file below `folder`, as paths relative to it.
std::vector<std::string> FilesIn(const fs::path& folder)
{
    std::vector<std::string> files;
    // Folders are skipped, so an empty one left behind does not show in the list, while a stray
    // file at any depth does.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (!entry.is_directory())
            files.push_back(fs::relative(entry.path(), folder).string());
    // The iterator gives files in no set order; sorting lets the tests compare with a written-out
    // list.
    std::sort(files.begin(), files.end());
    return files;
}

TEST(QuizFileExport, HoldsTheCatalogueAndOnlyThePicturesItsAnimalsUse)
{
    TTempFolder folder;
    // Three animals, but Reh gets no picture file below, so the export must do with two pictures.
    // Gämse carries an umlaut through the file name, the archive entry and the lookup.
    const std::string catalogue = CatalogueBytes({{"Elch", "-", "12"}, {"Gämse", "Gams", "3"}, {"Reh", "-", "4"}});
    const std::string jpeg = EncodeTestJpeg({});
    folder.Write("huftiere.dat", catalogue);
    folder.Write("pics/Elch.jpg", jpeg);
    folder.Write("pics/Gämse.jpg", jpeg);
    folder.Write("pics/Unbenutzt.jpg", jpeg);  // no animal's: stays out
    folder.Write("notizen.txt", "privat");      // not the catalogue's: stays out
    const TCatalogueDocument document = TCatalogueDocument::Open(Q(folder.Path()));
    EXPECT_EQ(PicturesInUse(document), (QStringList{"pics/Elch.jpg", "pics/Gämse.jpg"}));

    TTempFolder out;
    // The target exists already, so a good export has to replace it, not just create it.
    out.Write("Zoo.wildrix", "old");
    ASSERT_EQ(ExportQuizFile(document, Q(out / "Zoo.wildrix")).toStdString(), "");
    // Reads the result back with the quiz's own reader, so the test covers what the quiz will find
    // and not just that a file came out. The catalogue and the picture must come back byte for
    // byte.
    const TQuizFile written((out / "Zoo.wildrix").string());
    EXPECT_EQ(written.Files(), (std::vector<std::string>{"huftiere.dat", "pics/Elch.jpg", "pics/Gämse.jpg"}));
    EXPECT_EQ(written.CatalogueBytes(), catalogue);
    EXPECT_EQ(written.Read("pics/Gämse.jpg"), jpeg);
}

// What the quiz would refuse is refused before anything is written.
TEST(QuizFileExport, RefusesWhatTheQuizWouldRefuseBeforeWriting)
{
    TTempFolder folder;
    folder.Write("huftiere.dat", CatalogueBytes({{"Elch", "-", "12"}, {"Riese", "-", "3"}}));
    folder.Write("pics/Elch.jpg", EncodeTestJpeg({}));
    // Written empty and then stretched to one byte over the limit, which is the smallest size that
    // has to be refused. Elch stays within it, so the message must name the right picture.
    folder.Write("pics/Riese.jpg", "");
    fs::resize_file(folder / "pics/Riese.jpg", kMaxQuizPictureBytes + 1);  // sparse: no disk taken
    const TCatalogueDocument document = TCatalogueDocument::Open(Q(folder.Path()));
    TTempFolder out;
    out.Write("Zoo.wildrix", "old");
    const QString error = ExportQuizFile(document, Q(out / "Zoo.wildrix"));
    EXPECT_TRUE(error.contains(QStringLiteral("„pics/Riese.jpg“ ist größer als 32 MB"))) << error.toStdString();
    EXPECT_EQ(ReadAll(out / "Zoo.wildrix"), "old");
    // Besides the untouched old target, no half-written or temporary file may remain next to it.
    EXPECT_EQ(FilesIn(out.Path()), std::vector<std::string>{"Zoo.wildrix"});
}

// The export holds to the bounds the quiz file's reader has (the same
// constants): what is at a bound passes, one more is refused.
TEST(QuizFileExport, BoundsAreTheQuizFilesOwn)
{
    // Makes up a list of names and sizes without any files on disk. The bounds check works from
    // sizes alone, so gigabytes and 20000 entries cost nothing here.
    const auto pictures = [](std::size_t count, std::uint64_t bytes) {
        std::vector<TQuizFilePicture> list;
        for (std::size_t i = 0; i < count; ++i)
            list.push_back({"pics/Huftier " + std::to_string(i) + ".jpg", bytes});
        return list;
    };
    // The catalogue counts as an entry too: with a limit of 20000, 19999 pictures still pass and
    // 20000 make 20001 entries. For the whole file, 33 pictures of 32 MB come to 1056 MB, over the
    // 1024 MB, though none of them breaks the limit for a single picture.
    const struct {
        std::string label;
        std::uint64_t catalogue;
        std::vector<TQuizFilePicture> pictures;
        std::string reason;  // empty: within the bounds
    } cases[] = {
        {"MostEntries", 67, pictures(kMaxQuizFileEntries - 1, 1), ""},
        {"OneEntryTooMany", 67, pictures(kMaxQuizFileEntries, 1), "sie hätte 20001 Einträge, das Quiz spielt höchstens 20000"},
        {"LargestPicture", 67, pictures(1, kMaxQuizPictureBytes), ""},
        {"PictureTooLarge", 67, pictures(1, kMaxQuizPictureBytes + 1), "„pics/Huftier 0.jpg“ ist größer als 32 MB"},
        {"CatalogueTooLarge", kMaxCatalogueFileBytes + 1, {}, "„huftiere.dat“ ist größer als 64 MB"},
        {"WholeTooLarge", 67, pictures(33, kMaxQuizPictureBytes), "sie wäre größer als 1024 MB, mehr als das Quiz spielt"},
    };
    // The label is printed on failure, since the loop would otherwise not tell which case went
    // wrong.
    for (const auto& c : cases)
        EXPECT_EQ(QuizFileBeyondBounds(c.catalogue, c.pictures), c.reason) << c.label;
}

TEST(QuizFileExport, AFailedExportLeavesTheOldFileWhole)
{
    TTempFolder folder;
    folder.Write("huftiere.dat", CatalogueBytes({{"Elch", "-", "12"}}));
    folder.Write("pics/Elch.jpg", EncodeTestJpeg({}));
    // Opened while the picture is still a file, so the document knows of a picture that the next
    // two lines take away.
    const TCatalogueDocument document = TCatalogueDocument::Open(Q(folder.Path()));
    fs::remove(folder / "pics/Elch.jpg");
    fs::create_directory(folder / "pics/Elch.jpg");  // no longer a file to read
    TTempFolder out;
    out.Write("Zoo.wildrix", "old");
    // Left out as missing: the export holds the catalogue alone.
    EXPECT_EQ(ExportQuizFile(document, Q(out / "Zoo.wildrix")).toStdString(), "");
    // The document stays open while its catalogue goes from the disk. The export reads the saved
    // file and does not write from the rows in memory, so it has to fail here.
    fs::remove(folder / "huftiere.dat");
    // The export above succeeded and replaced the target; the old content is put back so that the
    // last check speaks of the failing export.
    out.Write("Zoo.wildrix", "old");
    const QString error = ExportQuizFile(document, Q(out / "Zoo.wildrix"));
    EXPECT_TRUE(error.contains(QStringLiteral("huftiere.dat“ lässt sich nicht lesen"))) << error.toStdString();
    EXPECT_EQ(ReadAll(out / "Zoo.wildrix"), "old");
}

// Goes from viewing a quiz file to a folder that can be edited, first with a whole archive and
// then with one damaged picture.
TEST(QuizFileView, ViewsInPlaceAndSavesAsIntoANewFolder)
{
    TTempFolder folder;
    const std::string catalogue = CatalogueBytes({{"Elch", "-", "12"}, {"Gämse", "-", "3"}, {"Reh", "-", "4"}});
    const std::string jpeg = EncodeTestJpeg({});
    // Still whole at this point despite its name: it is first viewed and saved as it is, and a
    // byte is changed further down for the second half. Reh has no entry for a picture.
    std::string damaged = MakeZip({{"huftiere.dat", catalogue, true}, {"pics/Elch.jpg", jpeg}, {"pics/Gämse.jpg", jpeg, true}});
    folder.Write("Zoo.wildrix", damaged);
    {
        // The view is a temporary and gone after this line, yet pictures are read and saved from
        // the document below. The document must therefore keep what it needs to reach the archive.
        TCatalogueDocument document = TQuizFileView(Q(folder / "Zoo.wildrix")).TakeDocument();
        EXPECT_EQ(document.Rows().size(), 3u);
        EXPECT_TRUE(document.Folder().isEmpty()) << "no folder until one is chosen";
        EXPECT_FALSE(document.Writable());
        EXPECT_EQ(document.Rows()[0].picture->Bytes().toStdString(), jpeg);
        EXPECT_FALSE(document.Rows()[2].picture) << "no picture of its own in the file";
        EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::string>{"Zoo.wildrix"}) << "nothing unpacked";
        // The folder does not exist yet; the save creates it along with its pics folder. An empty
        // string means it went well.
        ASSERT_EQ(document.Save(Q(folder / "Entpackt")).toStdString(), "");
    }
    EXPECT_EQ(ReadAll(folder / "Entpackt/huftiere.dat"), catalogue);
    EXPECT_EQ(ReadAll(folder / "Entpackt/pics/Elch.jpg"), jpeg);
    EXPECT_EQ(ReadAll(folder / "Entpackt/pics/Gämse.jpg"), jpeg);
    EXPECT_TRUE(TCatalogueDocument::Open(Q(folder / "Entpackt")).Writable());

    // A picture damaged in the archive stops the save with its reason, and
    // the folder gets no catalogue without it.
    damaged[damaged.find("pics/Elch.jpg") + 13 + 200] ^= 0x55;
    // The search above finds the name in the entry's local header, ahead of the directory at the
    // archive's end. Past the 13 bytes of the name, 200 more lead into the picture's data, so the
    // archive still opens and just this picture no longer matches its checksum.
    folder.Write("Kaputt.wildrix", damaged);
    // Opening succeeds in spite of the damage, which comes to light when the save reads the
    // picture.
    TCatalogueDocument document = TQuizFileView(Q(folder / "Kaputt.wildrix")).TakeDocument();
    const QString error = document.Save(Q(folder / "Kaputt"));
    EXPECT_TRUE(error.contains(QStringLiteral("„pics/Elch.jpg“ sind beschädigt"))) << error.toStdString();
    EXPECT_FALSE(fs::exists(folder / "Kaputt/huftiere.dat"));
}

TEST(QuizFileView, RefusesAHostileFileAndKeepsNothing)
{
    TTempFolder folder;
    folder.Write("Böse.wildrix", MakeZip({{"huftiere.dat", "x"}, {"../evil", "x"}}));
    try {
        TQuizFileView view(Q(folder / "Böse.wildrix"));
        // Reached if nothing was thrown; without it a file wrongly accepted would let the test
        // pass.
        ADD_FAILURE() << "opened";
    } catch (const EInOutError& error) {
        EXPECT_NE(std::string(error.what()).find("„../evil“ führt aus dem Ordner hinaus"), std::string::npos);
    }
    EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::string>{"Böse.wildrix"});
    // The question is just whether this is a quiz file, not whether it may be opened: the file
    // refused above still counts as one. That way it gets a message about its real trouble.
    EXPECT_TRUE(TQuizFileView::IsQuizFile(Q(folder / "Böse.wildrix")));
    folder.Write("huftiere.dat", "");
    EXPECT_FALSE(TQuizFileView::IsQuizFile(Q(folder / "huftiere.dat")));
    EXPECT_FALSE(TQuizFileView::IsQuizFile(Q(folder.Path())));
}

}  // namespace
