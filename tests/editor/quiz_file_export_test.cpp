// SPDX-License-Identifier: GPL-3.0-or-later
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

TEST(QuizFileExport, HoldsTheCatalogueAndOnlyThePicturesItsAnimalsUse)
{
    TTempFolder folder;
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
    out.Write("Zoo.wildrix", "old");
    ASSERT_EQ(ExportQuizFile(document, Q(out / "Zoo.wildrix")).toStdString(), "");
    TTempFolder unpacked;
    UnpackQuizFile((out / "Zoo.wildrix").string(), unpacked.Path().string());
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(unpacked.Path()))
        if (entry.is_regular_file())
            files.push_back(fs::relative(entry.path(), unpacked.Path()).string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"huftiere.dat", "pics/Elch.jpg", "pics/Gämse.jpg"}));
    EXPECT_EQ(ReadAll(unpacked / "huftiere.dat"), catalogue);
}

TEST(QuizFileExport, AFailedExportLeavesTheOldFileWhole)
{
    TTempFolder folder;
    folder.Write("huftiere.dat", CatalogueBytes({{"Elch", "-", "12"}}));
    folder.Write("pics/Elch.jpg", EncodeTestJpeg({}));
    const TCatalogueDocument document = TCatalogueDocument::Open(Q(folder.Path()));
    fs::remove(folder / "pics/Elch.jpg");
    fs::create_directory(folder / "pics/Elch.jpg");  // no longer a file to read
    TTempFolder out;
    out.Write("Zoo.wildrix", "old");
    // Left out as missing: the export holds the catalogue alone.
    EXPECT_EQ(ExportQuizFile(document, Q(out / "Zoo.wildrix")).toStdString(), "");
    fs::remove(folder / "huftiere.dat");
    out.Write("Zoo.wildrix", "old");
    const QString error = ExportQuizFile(document, Q(out / "Zoo.wildrix"));
    EXPECT_TRUE(error.contains(QStringLiteral("huftiere.dat“ lässt sich nicht lesen"))) << error.toStdString();
    EXPECT_EQ(ReadAll(out / "Zoo.wildrix"), "old");
}

TEST(QuizFileView, OpensReadOnlyAndSavesAsIntoANewFolder)
{
    TTempFolder folder;
    const std::string catalogue = CatalogueBytes({{"Elch", "-", "12"}});
    const std::string jpeg = EncodeTestJpeg({});
    folder.Write("Zoo.wildrix", MakeZip({{"huftiere.dat", catalogue, true}, {"pics/Elch.jpg", jpeg}}));
    QString unpacked;
    {
        const TQuizFileView view(Q(folder / "Zoo.wildrix"));
        unpacked = view.Folder();
        TCatalogueDocument document = TCatalogueDocument::Open(view.Folder());
        EXPECT_EQ(document.Rows().size(), 1u);
        EXPECT_FALSE(document.Writable());
        ASSERT_EQ(document.Save(Q(folder / "Entpackt")).toStdString(), "");
    }
    EXPECT_FALSE(QFileInfo::exists(unpacked));
    EXPECT_EQ(ReadAll(folder / "Entpackt/huftiere.dat"), catalogue);
    EXPECT_EQ(ReadAll(folder / "Entpackt/pics/Elch.jpg"), jpeg);
    EXPECT_TRUE(TCatalogueDocument::Open(Q(folder / "Entpackt")).Writable());
}

TEST(QuizFileView, RefusesAHostileFileAndKeepsNothing)
{
    TTempFolder folder;
    folder.Write("Böse.wildrix", MakeZip({{"huftiere.dat", "x"}, {"../evil", "x"}}));
    const auto leftOver = [] {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(fs::temp_directory_path()))
            count += entry.path().filename().string().starts_with("wildrix-editor-quiz-" + std::to_string(getpid()) + "-");
        return count;
    };
    try {
        TQuizFileView view(Q(folder / "Böse.wildrix"));
        ADD_FAILURE() << "opened";
    } catch (const EInOutError& error) {
        EXPECT_NE(std::string(error.what()).find("„../evil“ führt aus dem Ordner hinaus"), std::string::npos);
    }
    EXPECT_EQ(leftOver(), 0);
    EXPECT_TRUE(TQuizFileView::IsQuizFile(Q(folder / "Böse.wildrix")));
    folder.Write("huftiere.dat", "");
    EXPECT_FALSE(TQuizFileView::IsQuizFile(Q(folder / "huftiere.dat")));
    EXPECT_FALSE(TQuizFileView::IsQuizFile(Q(folder.Path())));
}

}  // namespace
