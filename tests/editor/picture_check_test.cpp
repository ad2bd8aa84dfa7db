// SPDX-License-Identifier: GPL-3.0-or-later
// The picture check after each edit, save or change in the folder looks
// again only at what changed, and finds exactly what a full check finds.
#include "checks/catalogue_checks.h"
#include "editor/model/picture_state_cache.h"
#include "tests/editor/editor_model_fixture.h"

#include <QThreadPool>

#include <atomic>
#include <fstream>
#include <functional>
#include <tuple>

namespace {

namespace fs = std::filesystem;

using TFindingFields = std::tuple<TFinding::TKind, int, std::string, std::string, bool>;

// Compares a picture check that remembers earlier results with one that starts from nothing, after
// each step of a case. The fixture opens a catalogue of four animals, a step changes the model or
// the folder, and ExpectFullCheck takes a snapshot, runs both checks and keeps the findings in
// last. The step's shows function then reads last. The cache lives through all steps of a case, so
// a result it wrongly keeps shows up as a difference. Findings are compared as tuples of their
// fields.
std::vector<TFindingFields> Fields(const std::vector<TFinding>& findings)
{
    std::vector<TFindingFields> fields;
    for (const TFinding& f : findings)
        fields.emplace_back(f.kind, f.record, f.message, f.name, f.beyondImport);
    return fields;
}

// Whether the snapshot takes each row's picture as in place where the
// document, looking at the picture itself, does.
bool InPlaceAsTheDocumentSays(const TPictureSnapshot& snapshot, const TCatalogueDocument& document)
{
    // A different number of rows is a mismatch in itself, and ruling it out keeps the index below
    // within both lists.
    if (snapshot.rows.size() != document.Rows().size())
        return false;
    for (std::size_t i = 0; i < document.Rows().size(); ++i) {
        const TEditorRow& row = document.Rows()[i];
        // A row without a picture must count as checkable too: nothing of it is waiting to be
        // saved.
        if (snapshot.rows[i].checkable != (document.PictureInPlace(row) || !row.picture))
            return false;
    }
    return true;
}

// In the cases a width of 500 or 600 makes a picture too large, and an orientation of 3 or 6 makes
// it count as turned.
std::string Jpeg(int width, int orientation = 1)
{
    TJpegRecipe recipe;
    recipe.width = width;
    recipe.exifOrientation = orientation;
    return EncodeTestJpeg(recipe);
}

// The steps are functions outside the class, so what they use of the fixture has to be public.
class PictureCheck : public EditorModel {
public:
    // For the steps of the cases.
    using EditorModel::folder;
    using EditorModel::model;
    using EditorModel::Save;

    // Checks the document as the editor does, one check after another, and
    // as a check from nothing would; both must find the same.
    void ExpectFullCheck(const std::string& after)
    {
        SCOPED_TRACE("after: " + after);
        TPictureSnapshot snapshot = SnapshotPictures(model->Document());
        EXPECT_TRUE(InPlaceAsTheDocumentSays(snapshot, model->Document()));
        // Both checks work from one snapshot, so an edit cannot come between them. The fresh one
        // goes first because the second takes the snapshot over. The function that always says
        // false lets them run to the end.
        const auto fresh = TPictureStateCache().Check(snapshot, pool, [] { return false; });
        const auto kept = cache.Check(std::move(snapshot), pool, [] { return false; });
        // A stopped check gives no result, so this comes before the results are read.
        ASSERT_TRUE(kept && fresh);
        EXPECT_EQ(Fields(*kept), Fields(*fresh));
        last = *kept;
    }
    // A program other than the editor writes the file, as a new one.
    void WriteOutside(const std::string& file, const std::string& bytes)
    {
        // Written beside the target and renamed over it, so that the path then leads to a
        // different file; writing into the existing file is a step of its own in
        // FileChangedOnDisk.
        folder.Write("pics/new.tmp", bytes);
        fs::rename(folder / "pics/new.tmp", folder / file);
    }
    // Looks at the findings of the last ExpectFullCheck, not at the present state of the folder.
    bool Finds(TFinding::TKind kind) const
    {
        return std::any_of(last.begin(), last.end(), [kind](const TFinding& f) { return f.kind == kind; });
    }
    void Rename(int row, const char* name) { SetText(*model, row, TAnimalTableModel::NameColumn, name); }
    void Tick(int row, int level)
    {
        // Levels count from 1 and their columns follow one another: level 4 is FirstLevelColumn +
        // 3.
        ASSERT_TRUE(model->setData(model->index(row, TAnimalTableModel::FirstLevelColumn + level - 1), Qt::Checked,
                                   Qt::CheckStateRole));
    }
    void NewPicture(int row, const std::string& jpeg)
    {
        // Goes through the model and its undo stack, whereas WriteOutside changes a file behind
        // the model's back.
        model->ReplacePicture(row, QByteArray::fromStdString(jpeg), QStringLiteral("Bild ersetzen"));
    }
    void Undo() { model->UndoStack().undo(); }

    // Each case gets a new fixture and so an empty cache. The pool is declared after it and
    // destroyed before it, and waits for its threads as it goes.
    TPictureStateCache cache;
    QThreadPool pool;
    std::vector<TFinding> last;
};

// A step starts from what the steps before it left, on the disk as well as in the model.
struct TStep {
    const char* what;
    std::function<void(PictureCheck&)> make;
    // What the findings then show, so that a case cannot pass by finding
    // nothing at all.
    std::function<bool(const PictureCheck&)> shows;
};

struct TCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    std::vector<TStep> steps;
};

// These ask whether at least one finding of the kind exists, not which animal it belongs to.
const auto kTooLarge = [](const PictureCheck& t) { return t.Finds(TFinding::TKind::PictureTooLarge); };
const auto kUnused = [](const PictureCheck& t) { return t.Finds(TFinding::TKind::UnusedPicture); };
const auto kNoUnused = [](const PictureCheck& t) { return !t.Finds(TFinding::TKind::UnusedPicture); };
const auto kMissing = [](const PictureCheck& t) { return t.Finds(TFinding::TKind::PictureMissing); };
const auto kTurned = [](const PictureCheck& t) { return t.Finds(TFinding::TKind::PictureTurned); };
// Counts findings of all kinds, and the unused pics/Reh.jpg is one from the start. In
// RenameAwayLeavingAFileUnused the count goes from 1 to 2 when the new picture leaves
// pics/Elch.jpg unused, and back to 1 on saving.
std::function<bool(const PictureCheck&)> Findings(std::size_t count)
{
    return [count](const PictureCheck& t) { return t.last.size() == count; };
}

// Elch, Gams, Wisent, Zebu, each with a small picture, and pics/Reh.jpg
// of no animal.
const std::vector<TCase> kCases = {
    {"RenameOntoAnUnusedFile",
     {{"a rename onto the unused file", [](PictureCheck& t) { t.Rename(1, "Reh"); }, kNoUnused},
      {"the rename undone", [](PictureCheck& t) { t.Undo(); }, kUnused}}},
    {"RenameAwayLeavingAFileUnused",
     {{"renamed away: its file is still its picture", [](PictureCheck& t) { t.Rename(0, "Elk"); }, Findings(1)},
      {"given a new picture", [](PictureCheck& t) { t.NewPicture(0, Jpeg(30)); }, Findings(2)},
      {"saved", [](PictureCheck& t) { t.Save(); }, Findings(1)}}},
    {"Tick",
     {{"a picture too large", [](PictureCheck& t) { t.WriteOutside("pics/Gams.jpg", Jpeg(500)); }, kTooLarge},
      {"its level ticked", [](PictureCheck& t) { t.Tick(1, 4); }, kTooLarge}}},
    {"ReplacePicture",
     {{"a picture too large", [](PictureCheck& t) { t.WriteOutside("pics/Zebu.jpg", Jpeg(500)); }, kTooLarge},
      {"replaced in the editor", [](PictureCheck& t) { t.NewPicture(3, Jpeg(40, 6)); },
       [](const PictureCheck& t) { return !t.Finds(TFinding::TKind::PictureTooLarge); }},
      {"saved", [](PictureCheck& t) { t.Save(); }, kTurned},
      {"undone", [](PictureCheck& t) { t.Undo(); }, kUnused}}},
    {"FileChangedOnDisk",
     {{"renamed away", [](PictureCheck& t) { t.Rename(2, "Bison"); }, kUnused},
      {"its file changed meanwhile", [](PictureCheck& t) { t.WriteOutside("pics/Wisent.jpg", Jpeg(500)); }, kUnused},
      {"renamed back", [](PictureCheck& t) { t.Undo(); }, kTooLarge},
      {"written over in place", [](PictureCheck& t) {
           // Opening with in as well keeps the file from being emptied: the new bytes go over its
           // beginning. A shorter picture thus leaves the length as it was, so the change cannot
           // be told by the size.
           std::ofstream(t.folder / "pics/Wisent.jpg", std::ios::binary | std::ios::in) << Jpeg(20, 3);
       }, kTurned}}},
    {"FileDeletedOnDisk",
     {{"a picture deleted", [](PictureCheck& t) { fs::remove(t.folder / "pics/Elch.jpg"); }, kMissing},
      {"the unused file deleted", [](PictureCheck& t) { fs::remove(t.folder / "pics/Reh.jpg"); }, Findings(1)},
      {"a file put there", [](PictureCheck& t) { t.WriteOutside("pics/Hirsch.jpg", Jpeg(12)); }, kUnused},
      {"the picture back", [](PictureCheck& t) { t.WriteOutside("pics/Elch.jpg", Jpeg(12)); }, Findings(1)}}},
    {"SaveThenEdit",
     {{"renamed", [](PictureCheck& t) { t.Rename(1, "Gämse"); }, kUnused},
      {"saved", [](PictureCheck& t) { t.Save(); }, kUnused},
      {"its picture replaced outside", [](PictureCheck& t) { t.WriteOutside("pics/Gämse.jpg", Jpeg(500)); },
       kTooLarge},
      {"ticked", [](PictureCheck& t) { t.Tick(3, 1); }, kTooLarge}}},
    {"RowsMovedAddedAndDeleted",
     {{"a picture too large", [](PictureCheck& t) { t.WriteOutside("pics/Wisent.jpg", Jpeg(500)); }, kTooLarge},
      {"moved up", [](PictureCheck& t) { t.model->MoveAnimal(2, 0); },
       [](const PictureCheck& t) { return !t.last.empty() && t.last[0].record == 0; }},
      {"an animal added before it",
       [](PictureCheck& t) { t.model->AddAnimals({{"Hirsch", QByteArray::fromStdString(Jpeg(9))}}, 0); },
       [](const PictureCheck& t) { return !t.last.empty() && t.last[0].record == 1; }},
      {"the added one saved", [](PictureCheck& t) { t.Save(); }, Findings(2)},
      {"one deleted with its picture", [](PictureCheck& t) { t.model->DeleteAnimal(0, true); }, Findings(3)}}},
    {"AStoppedCheck",
     {{"a picture too large", [](PictureCheck& t) { t.WriteOutside("pics/Elch.jpg", Jpeg(500)); }, kTooLarge},
      {"a check stopped by a newer change, then an edit", [](PictureCheck& t) {
           // Two files change, and the check that would notice them is stopped at once and must
           // give no result. Whatever it had begun may not count as done: the next check still has
           // to find Gams.jpg at a width of 600 too large.
           t.WriteOutside("pics/Elch.jpg", Jpeg(20, 8));
           t.WriteOutside("pics/Gams.jpg", Jpeg(600));
           ASSERT_FALSE(t.cache.Check(SnapshotPictures(t.model->Document()), t.pool, [] { return true; }));
           t.Rename(0, "Elk");
       }, kTooLarge}}},
};

// GoogleTest finds this by the argument's type and prints the name instead of the raw bytes of the
// case.
void PrintTo(const TCase& c, std::ostream* out) { *out << c.name; }

class PictureCheckAfterChanges : public PictureCheck, public testing::WithParamInterface<TCase> {};

TEST_P(PictureCheckAfterChanges, FindsWhatAFullCheckFinds)
{
    Make({{"Elch", "-", "1"}, {"Gams", "-", "2"}, {"Wisent", "-", "3"}, {"Zebu", "-", "4"}});
    // Written before Open, so the file of no animal is there at the first check.
    folder.Write("pics/Reh.jpg", Jpeg(10));
    Open();
    // Fills the cache; without it the first step would be checked from nothing and could not show
    // a wrongly kept result.
    ExpectFullCheck("opening");
    for (const TStep& step : GetParam().steps) {
        step.make(*this);
        ExpectFullCheck(step.what);
        // Comes after ExpectFullCheck, which sets the findings it reads.
        EXPECT_TRUE(step.shows(*this)) << "after: " << step.what;
    }
}

// Names each test after its case rather than by its number.
INSTANTIATE_TEST_SUITE_P(Changes, PictureCheckAfterChanges, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<TCase>& info) { return std::string(info.param.name); });

}  // namespace
