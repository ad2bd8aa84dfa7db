// SPDX-License-Identifier: GPL-3.0-or-later
// The picture check after an edit decodes only what changed, and a check
// that a newer change overtook is not shown.
#include "checks/catalogue_checks.h"
#include "editor/model/picture_state_cache.h"
#include "editor/model/problem_checker.h"
#include "tests/editor/editor_model_fixture.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <atomic>
#include <fstream>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Messages(const std::vector<TFinding>& findings)
{
    std::vector<std::string> messages;
    for (const TFinding& finding : findings)
        messages.push_back(finding.message);
    return messages;
}

class ProblemCheck : public EditorModel {
protected:
    std::vector<std::string> Pictures()
    {
        checker.WaitForPictures();
        return Messages(checker.PictureFindings());
    }
    // What the shared check says of the folder as the model holds it, all
    // decoded anew.
    std::vector<std::string> Fresh()
    {
        return Messages(CheckPictures(model->Document().Records(), folder.Path()));
    }
    void Replace(const std::string& name, int side)
    {
        TJpegRecipe recipe;
        recipe.width = recipe.height = side;
        // Another file in its place, as a program other than the editor writes it.
        folder.Write("pics/new.jpg", EncodeTestJpeg(recipe));
        fs::rename(folder / "pics/new.jpg", folder / ("pics/" + name + ".jpg"));
    }

    TProblemChecker checker{0};
};

TEST_F(ProblemCheck, AnEditDecodesOnlyThePicturesThatChanged)
{
    Make({{"Elch", "-", "1"}, {"Gams", "-", "2"}, {"Wisent", "-", "3"}, {"Zebu", "-", "4"}});
    Replace("Gams", 600);
    Open();
    checker.Check(model->Document());
    EXPECT_EQ(Pictures(), Fresh());
    EXPECT_EQ(checker.LastDecodes(), 4u);

    // A move renumbers the findings without a decode.
    model->MoveAnimal(1, 3);
    checker.Check(model->Document());
    EXPECT_EQ(Pictures(), Fresh());
    EXPECT_EQ(checker.LastDecodes(), 0u);
    ASSERT_EQ(checker.PictureFindings().size(), 1u);
    EXPECT_EQ(checker.PictureFindings()[0].record, 3);

    // A file changed outside the editor is decoded again, and only it.
    Replace("Elch", 700);
    Replace("Gams", 50);
    checker.Check(model->Document());
    EXPECT_EQ(Pictures(), Fresh());
    EXPECT_EQ(checker.LastDecodes(), 2u);
    ASSERT_EQ(checker.PictureFindings().size(), 1u);
    EXPECT_EQ(checker.PictureFindings()[0].kind, TFinding::TKind::PictureTooLarge);

    // Written over in place, keeping its inode.
    TJpegRecipe turned;
    turned.width = 20;
    turned.exifOrientation = 6;
    const fs::path elch = folder / "pics/Elch.jpg";
    const auto inode = [&] { struct stat s {}; ::stat(elch.c_str(), &s); return s.st_ino; };
    const auto before = inode();
    std::ofstream(elch, std::ios::binary | std::ios::in) << EncodeTestJpeg(turned);
    ASSERT_EQ(inode(), before);
    checker.Check(model->Document());
    EXPECT_EQ(Pictures(), Fresh());
    EXPECT_EQ(checker.LastDecodes(), 1u);

    // A deleted row leaves its file unused until the save.
    model->DeleteAnimal(0, true);
    checker.Check(model->Document());
    EXPECT_EQ(Pictures(), Fresh());
    EXPECT_EQ(checker.LastDecodes(), 0u);
    ASSERT_FALSE(checker.PictureFindings().empty());
    EXPECT_EQ(checker.PictureFindings().back().kind, TFinding::TKind::UnusedPicture);

    // A file that is gone is missing without a decode.
    fs::remove(folder / "pics/Wisent.jpg");
    checker.Check(model->Document());
    EXPECT_EQ(Pictures(), Fresh());
    EXPECT_EQ(checker.LastDecodes(), 0u);
}

// The system reports changes in pics/ itself, not in a folder inside it.
TEST_F(ProblemCheck, AChangeInAFolderOfPicturesIsSeen)
{
    Make({{"Elch", "-", "1234"}});
    folder.Write("huftiere.dat", CatalogueBytes({{"Elch", "-", "1234"}, {"Hirsche/Rothirsch", "-", "1234"}}));
    folder.Write("pics/Hirsche/Rothirsch.jpg", EncodeTestJpeg({}));
    Open();
    checker.Check(model->Document());
    EXPECT_EQ(Pictures(), Fresh());
    EXPECT_TRUE(checker.PictureFindings().empty());

    TJpegRecipe large;
    large.width = 500;
    folder.Write("pics/Hirsche/Rothirsch.jpg", EncodeTestJpeg(large));
    folder.Write("pics/Hirsche/Alt.jpg", EncodeTestJpeg({}));
    checker.Check(model->Document());
    EXPECT_EQ(Pictures(), Fresh());
    EXPECT_EQ(checker.LastDecodes(), 1u);
    EXPECT_EQ(checker.PictureFindings().size(), 2u);
}

// The decoded states survive a check that stops for a newer one.
TEST_F(ProblemCheck, AStoppedCheckKeepsWhatItDecoded)
{
    std::vector<TAnimalEntry> animals;
    for (int i = 0; i < 12; ++i)
        animals.push_back({"Huftier " + std::to_string(i), "-", "1234"});
    Make(animals);
    Open();
    TPictureStateCache cache;
    QThreadPool pool;
    std::atomic<int> asked = 0;
    const TPictureSnapshot snapshot = SnapshotPictures(model->Document());
    EXPECT_FALSE(cache.Check(snapshot, pool, [&] { return ++asked > 5; }));
    EXPECT_EQ(cache.LastDecodes(), 5u);
    const auto findings = cache.Check(snapshot, pool, [] { return false; });
    ASSERT_TRUE(findings);
    EXPECT_EQ(Messages(*findings), Fresh());
    EXPECT_EQ(cache.LastDecodes(), 7u);
}

// The findings of the first change land after the second: only the
// second's are shown.
TEST_F(ProblemCheck, AnOvertakenCheckIsNotShown)
{
    Make(kThree);
    Open();
    TCatalogueDocument before = TCatalogueDocument::Open(Q(folder.Path()));
    fs::remove(folder / "pics/Elch.jpg");
    TCatalogueDocument after = TCatalogueDocument::Open(Q(folder.Path()));
    std::vector<std::vector<std::string>> shown;
    QObject::connect(&checker, &TProblemChecker::PicturesChecked, [&] { shown.push_back(Messages(checker.PictureFindings())); });

    checker.Check(before);
    // The pause of 0 ms ends and the first check starts; it cannot land
    // before the event loop runs again.
    QCoreApplication::processEvents();
    ASSERT_TRUE(checker.CheckingPictures());
    checker.Check(after);
    EXPECT_TRUE(checker.CheckingPictures());
    checker.WaitForPictures();
    EXPECT_FALSE(checker.CheckingPictures());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], Messages(CheckPictures(after.Records(), folder.Path())));
}

}  // namespace
