// SPDX-License-Identifier: GPL-3.0-or-later
// What the document keeps up to date change by change, so that a rename or
// a save need not look at every row, against the same checks walking
// through every row and picture: runs of edits, undo and saves on two
// copies of one folder give the same refusals, the same files and the same
// answers, and the records kept for writing are the rows'.
#include "editor/model/commands/field_command.h"
#include "tests/editor/editor_model_fixture.h"

#include <cstring>
#include <map>

namespace {

namespace fs = std::filesystem;

// Type goes through setData like a user's edit and may be refused, while Push puts the rename
// straight on the undo stack. That lets a name typing would turn down get as far as a save, which
// then has to deal with it.
enum class TDo { Type, Push, Replace, DeleteKeep, DeleteDrop, Add, Move, Undo, Redo, Save, SaveAs };

// The row is taken modulo the rows there are at that moment, so a list of steps stays usable after
// deletes and adds.
struct TStep {
    TDo what;
    int row = 0;
    const char* name = "";  // a name, or for Move the row it goes to as text
};

// Each file below `root` with a checksum of its bytes.
std::map<std::string, std::size_t> FilesBelow(const fs::path& root)
{
    // Checksums keep a failing comparison readable. std::hash need give equal values just within
    // one run of the program, which is enough as both copies are read in the same run.
    std::map<std::string, std::size_t> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), root).string()] = std::hash<std::string>()(ReadAll(entry.path()));
    }
    return files;
}

// One copy of the folder and the editor's model on it.
struct TCopy {
    // Each copy writes its own folder, so the saves of one cannot touch the files of the other.
    // With everything set, the document answers by walking through its rows and pictures and
    // serves as the reference.
    TCopy(const std::vector<TAnimalEntry>& animals, bool everything)
    {
        WriteCatalogueFolder(folder, animals);
        model = std::make_unique<TAnimalTableModel>(TCatalogueDocument::Open(Q(folder.Path())));
        model->Document().CheckEverything(everything);
    }
    std::map<std::string, std::size_t> Files() const
    {
        auto files = FilesBelow(folder.Path());
        // Files from a save to another folder get a prefix, so that both places fit in one map and
        // a file written to the wrong one shows as a difference.
        for (auto& [name, bytes] : FilesBelow(elsewhere.Path()))
            files["elsewhere/" + name] = bytes;
        return files;
    }

    // What the step said: a save's refusal, or the reason a typed name was
    // refused for; empty when done.
    std::string Do(const TStep& step)
    {
        TAnimalTableModel& m = *model;
        const int rows = m.rowCount();
        // With three rows, step row 5 means row 2; an empty table gives row 0 instead of a
        // division by zero.
        const int row = rows > 0 ? step.row % rows : 0;
        std::string said;
        // Connected for this one step, because the lambda writes to a local variable. It has to be
        // disconnected before the return, or a later refusal would write to a string that is gone.
        const auto connection = QObject::connect(&m, &TAnimalTableModel::EditRefused,
                                                 [&](const QString& reason) { said = reason.toStdString(); });
        switch (step.what) {
        case TDo::Type:
            m.setData(m.index(row, TAnimalTableModel::NameColumn), QString::fromUtf8(step.name), Qt::EditRole);
            break;
        // The undo stack takes ownership of the command and runs it at once.
        case TDo::Push: m.UndoStack().push(new TRenameCommand(m, row, step.name)); break;
        case TDo::Replace:
            // The step's name is appended to the JPEG's bytes, so the new picture differs from the
            // plain test picture and a save that fails to write it changes the checksum.
            m.ReplacePicture(row, QByteArray::fromStdString(EncodeTestJpeg({})) + step.name, QStringLiteral("Ersetzen"));
            break;
        case TDo::DeleteKeep: m.DeleteAnimal(row, false); break;
        case TDo::DeleteDrop: m.DeleteAnimal(row, true); break;
        case TDo::Add: m.AddAnimals({{step.name, QByteArray::fromStdString(EncodeTestJpeg({}))}}, row); break;
        // The name holds the target row as text. In a table of four, "3" moves the row to the end.
        case TDo::Move: m.MoveAnimal(row, std::stoi(step.name) % rows); break;
        case TDo::Undo: m.UndoStack().undo(); break;
        case TDo::Redo: m.UndoStack().redo(); break;
        case TDo::Save: said = m.Document().Save(m.Document().Folder()).toStdString(); break;
        // The target lies in this copy's own second folder, so the same step can run on both
        // copies without a clash.
        case TDo::SaveAs: said = m.Document().Save(Q(elsewhere / step.name)).toStdString(); break;
        }
        QObject::disconnect(connection);
        return said;
    }

    // Declared before the model, so the folders outlive the document that works on them.
    TTempFolder folder, elsewhere;
    std::unique_ptr<TAnimalTableModel> model;
};

// The names of every row and a few more, as a rename would try them.
std::vector<std::string> NamesToTry(const TCatalogueDocument& document)
{
    // Besides plain names there are one differing in case alone, one with a trailing space, one no
    // row starts with and one leading out of the folder, as these are where a quick lookup could
    // part from the full walk.
    std::vector<std::string> names = {"Elch", "elch", "Wisent ", "Gämse", "Neu", "../Reh"};
    for (const TEditorRow& row : document.Rows())
        names.emplace_back(row.record.Name.Text());
    return names;
}

// Rows 0 and 2 share a name and so one picture file. The steps below delete the first along with
// its picture while the other still bears the name, so the file is still needed.
const std::vector<TAnimalEntry> kTwoElks = {{"Elch", "-", "12"}, {"Gämse", "Gams", "3"}, {"Elch", "Hirsch", "4"}};

TEST(SaveBookkeeping, AgreesWithTheChecksThatLookAtEveryRow)
{
    const struct {
        const char* label;
        std::vector<TAnimalEntry> animals;
        std::vector<TStep> steps;
    } cases[] = {
        {"rename into a clash",
         kThree,
         {{TDo::Type, 0, "Gämse"}, {TDo::Push, 0, "Gämse"}, {TDo::Save}, {TDo::Undo}, {TDo::Save}}},
        {"case-only twins",
         kThree,
         {{TDo::Type, 0, "wisent"}, {TDo::Save}, {TDo::Push, 2, "Wisent2"}, {TDo::Save}, {TDo::Undo}, {TDo::Save}}},
        {"delete keeping the picture",
         kThree,
         {{TDo::DeleteKeep, 1}, {TDo::Push, 0, "Gämse"}, {TDo::Save}, {TDo::Undo}, {TDo::Save}, {TDo::Type, 0, "Gämse"},
          {TDo::Save}, {TDo::Undo}, {TDo::Undo}, {TDo::Save}, {TDo::Type, 0, "Elchkuh"}, {TDo::Save}}},
        {"undo after save",
         kThree,
         {{TDo::Type, 0, "Elchkuh"}, {TDo::DeleteDrop, 2}, {TDo::Save}, {TDo::Undo}, {TDo::Save}, {TDo::Undo},
          {TDo::Save}, {TDo::Redo}, {TDo::Redo}, {TDo::Save}}},
        {"a delete that kept the picture undone, saved twice, then renamed",
         kThree,
         {{TDo::DeleteKeep, 1}, {TDo::Save}, {TDo::Undo}, {TDo::Save}, {TDo::Save}, {TDo::Type, 1, "Gams"}, {TDo::Save}}},
        {"names swapped",
         kThree,
         {{TDo::Type, 0, "Zwischen"}, {TDo::Type, 1, "Elch"}, {TDo::Type, 0, "Gämse"}, {TDo::Save}, {TDo::Undo},
          {TDo::Undo}, {TDo::Save}}},
        {"save as, then on in the new folder",
         kThree,
         {{TDo::Type, 0, "Elchkuh"}, {TDo::SaveAs, 0, "kopie"}, {TDo::Type, 1, "Gams"}, {TDo::Save},
          {TDo::Undo}, {TDo::Undo}, {TDo::Save}}},
        {"two records of one name",
         kTwoElks,
         {{TDo::Replace, 2, "neu"}, {TDo::Save}, {TDo::Undo}, {TDo::Type, 2, "Elch 2"}, {TDo::Save}, {TDo::Undo},
          {TDo::Save}, {TDo::DeleteDrop, 0}, {TDo::Save}, {TDo::Undo}, {TDo::Save}}},
        {"new, moved and replaced pictures",
         kThree,
         {{TDo::Add, 1, "Reh"}, {TDo::Move, 0, "3"}, {TDo::Replace, 0, "anders"}, {TDo::Save}, {TDo::Push, 1, "../Reh"},
          {TDo::Save}, {TDo::Undo}, {TDo::Undo}, {TDo::Save}}},
    };
    for (const auto& c : cases) {
        // Both run the same steps from the same start; any difference is then down to the
        // bookkeeping.
        TCopy kept(c.animals, false), walked(c.animals, true);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const std::string where = std::string(c.label) + ", step " + std::to_string(i + 1);
            // Compared after each step and not just at the end, since a later undo or save could
            // hide a wrong state in between. The messages must match as well as the files.
            ASSERT_EQ(kept.Do(c.steps[i]), walked.Do(c.steps[i])) << where;
            ASSERT_EQ(kept.Files(), walked.Files()) << where;
            const TCatalogueDocument& document = kept.model->Document();
            const TCatalogueDocument& reference = walked.model->Document();
            // Checked first because the loop below uses one row number for both lists.
            ASSERT_EQ(document.Records().size(), document.Rows().size()) << where;
            for (std::size_t row = 0; row < document.Rows().size(); ++row) {
                ASSERT_EQ(document.PictureInPlaceAt(row), reference.PictureInPlace(reference.Rows()[row]))
                    << where << ", row " << row;
                // Compares the whole record byte by byte, not just the name, since these are the
                // bytes meant for writing. Leftovers behind a shortened text would count as a
                // difference too.
                ASSERT_EQ(std::memcmp(&document.Records()[row], &document.Rows()[row].record, sizeof(TQuizAnimal)), 0)
                    << where << ", the record of row " << row;
            }
            for (const std::string& name : NamesToTry(reference)) {
                // Starts at -1, which is no row's number, so the lookup is also tried with no row
                // to leave out.
                for (int row = -1; row < static_cast<int>(document.Rows().size()); ++row)
                    ASSERT_EQ(document.RowSharingPictureOf(name, row), reference.RowSharingPictureOf(name, row))
                        << where << ", \"" << name << "\" for row " << row;
            }
        }
    }
}

// The names a rename looks up, made a few rows at a time while edits come
// in between, are those of every row when they are done.
TEST(SaveBookkeeping, NamesBuiltPieceByPieceAmidEditsAreThoseOfEveryRow)
{
    // Six rows against steps of two, so the building cannot be done after the first call. Elch
    // stands in rows 0 and 4, so a name may have more than one row to it.
    const std::vector<TAnimalEntry> animals = {{"Elch", "-", "12"}, {"Gämse", "Gams", "3"}, {"Wisent", "-", "4"},
                                               {"Reh", "-", "1"},   {"Elch", "Hirsch", "4"}, {"Rind", "-", "2"}};
    // The edits touch both ends of the table, so they hit rows already taken in as well as rows
    // still to come, and shift the row numbers under the half-built names.
    const std::vector<std::vector<TStep>> runs = {
        {{TDo::Move, 5, "0"}},
        {{TDo::Move, 0, "5"}},
        {{TDo::Type, 4, "Steinbock"}},
        {{TDo::Type, 5, "Gämse"}},
        {{TDo::Add, 5, "Elch"}},
        {{TDo::Add, 0, "Rind"}},
        {{TDo::DeleteDrop, 5}},
        {{TDo::DeleteKeep, 4}, {TDo::Undo}},
        {{TDo::Replace, 5, "neu"}},
    };
    for (std::size_t run = 0; run < runs.size(); ++run) {
        TCopy stepped(animals, false), walked(animals, true);
        TCatalogueDocument& document = stepped.model->Document();
        // False means there are rows left. If this came back true, the edits below would meet
        // finished names and the test would prove nothing.
        ASSERT_FALSE(document.BuildNamesStep(2)) << "run " << run;
        for (const TStep& step : runs[run]) {
            // What the steps say is not compared here; the test above does that.
            stepped.Do(step);
            walked.Do(step);
            // Goes on building between the edits. The result does not matter yet, as the loop
            // below finishes whatever is left.
            document.BuildNamesStep(2);
        }
        while (!document.BuildNamesStep(2)) {
        }
        // The names come from the walked copy, so a mistake in the stepped one cannot change what
        // is asked.
        for (const std::string& name : NamesToTry(walked.model->Document())) {
            for (int row = -1; row < static_cast<int>(document.Rows().size()); ++row)
                ASSERT_EQ(document.RowSharingPictureOf(name, row), walked.model->Document().RowSharingPictureOf(name, row))
                    << "run " << run << ", \"" << name << "\" for row " << row;
        }
    }
}

}  // namespace
