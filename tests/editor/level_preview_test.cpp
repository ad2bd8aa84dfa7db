// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/model/level_preview.h"

#include "editor/model/answer_preview.h"
#include "editor/model/text_list_model.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Puts a TLevelPreview through a series of edits and checks the list model it fills. Row builds
// the records, each TEdit changes them in a plain vector, and Show is handed the whole vector
// again, so the preview has to find out by itself what changed. A TViewShadow on the same model
// rebuilds the lines from signals, and both are compared with what PreviewLevel lists from
// scratch. A second test counts the signalled rows of a long list.
TEditorRow Row(const std::string& name, const std::string& shortName, const std::string& levels)
{
    // Fields not assigned here keep their initial values. A short name of "-" means that there is
    // none.
    TEditorRow row{};
    row.record.Name.Assign(name);
    row.record.ShortName.Assign(shortName);
    row.record.Levels.Assign(levels);
    return row;
}

// Keeps just the text of the entries, which is the form PreviewLevel gives its answers in.
std::vector<std::string> Texts(const std::vector<TListEntry>& entries)
{
    std::vector<std::string> texts;
    for (const TListEntry& entry : entries)
        texts.push_back(entry.text);
    return texts;
}

// What a view knows of a list: only what the model's signals told it.
struct TViewShadow {
    std::vector<std::string> lines;

    // Starts from the lines already there, and from then on follows the signals. The lambdas hold
    // this and the model by address, so the shadow may not be moved while the model can still
    // signal.
    explicit TViewShadow(TTextListModel& model) : lines(Texts(model.Entries()))
    {
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, [this, &model](const QModelIndex&, int first, int last) {
            for (int line = first; line <= last; ++line)
                lines.insert(lines.begin() + line, model.index(line).data().toString().toStdString());
        });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [this](const QModelIndex&, int first, int last) {
            // erase wants the end past the last line, while the signal names the last line itself,
            // hence the + 1.
            lines.erase(lines.begin() + first, lines.begin() + last + 1);
        });
        QObject::connect(&model, &QAbstractItemModel::dataChanged, [this, &model](const QModelIndex& from, const QModelIndex& to) {
            for (int line = from.row(); line <= to.row(); ++line)
                lines[static_cast<std::size_t>(line)] = model.index(line).data().toString().toStdString();
        });
        // A reset does not say what changed, so the lines are taken anew.
        QObject::connect(&model, &QAbstractItemModel::modelReset, [this, &model] { lines = Texts(model.Entries()); });
    }
};

// One preview for each level with and without short names, and what its
// view was told.
struct TPreviewOf {
    TPreviewOf(char shownLevel, bool withShortNames) : level(shownLevel), shortNames(withShortNames) {}
    char level;
    bool shortNames;
    // The order of these members matters: the preview fills the list and the view listens to it,
    // so the list is made first and destroyed last.
    TTextListModel list;
    TLevelPreview preview{list};
    TViewShadow view{list};
};

struct TEdit {
    const char* what;
    std::function<void(std::vector<TEditorRow>&)> make;
};

void Rename(std::vector<TEditorRow>& rows, std::size_t row, const std::string& name) { rows[row].record.Name.Assign(name); }

}  // namespace

// Edit after edit, in every level with and without short names, the list
// is line for line the one PreviewLevel makes of all records, and a view
// that follows its signals shows the same.
TEST(LevelPreview, FollowsEachEditAsTheWholeLevelWouldBeListed)
{
    std::vector<TEditorRow> rows = {
        Row("Hausschaf", "Schaf", "12"), Row("Merinoschaf", "Schaf", "234"), Row("Alpaka", "-", "2"),
        Row("Elch", "-", "1"),           Row("Reh", "-", "1234"),            Row("Rehbock", "Reh", "34"),
        Row("\xC3\x84sche", "-", "2"),   Row("Zebra", "-", "1234"),
    };
    // Each edit works on the rows the ones before it left, so the row numbers hold only in this
    // order; a new edit in between shifts what the later ones touch.
    const TEdit edits[] = {
        {"a level ticked on", [](auto& rows) { rows[3].record.Levels.Assign("12"); }},
        {"a level ticked off, its short name still listed by another",
         [](auto& rows) { rows[0].record.Levels.Assign("1"); }},
        {"the last of a name leaves the level", [](auto& rows) { rows[1].record.Levels.Assign("1"); }},
        {"renamed to sort first", [](auto& rows) { Rename(rows, 2, "Aal"); }},
        {"renamed to a name another row shows", [](auto& rows) { Rename(rows, 7, "Reh"); }},
        {"renamed to the text of the first line", [](auto& rows) { Rename(rows, 3, "-Keine Antwort-"); }},
        {"a short name given", [](auto& rows) { rows[4].record.ShortName.Assign("Rehwild"); }},
        {"a short name taken away", [](auto& rows) { rows[5].record.ShortName.Assign("-"); }},
        {"only padding changed", [](auto& rows) { rows[0].record.Name.bytes[29] = 'x'; }},
        {"rows added at the start, in the middle and at the end",
         [](auto& rows) {
             // The offset 4 already counts Okapi, so the two Gnu land behind Aal. They share a
             // name, and the next edit deletes the first of them while the other still needs the
             // line.
             rows.insert(rows.begin(), Row("Okapi", "-", "1234"));
             rows.insert(rows.begin() + 4, {Row("Gnu", "-", "2"), Row("Gnu", "-", "2")});
             rows.push_back(Row("Yak", "Rind", "24"));
         }},
        {"a row deleted", [](auto& rows) { rows.erase(rows.begin() + 4); }},
        {"the first row moved to the end",
         [](auto& rows) {
             // A copy, since a reference to the first row would not survive the erase.
             TEditorRow first = rows.front();
             rows.erase(rows.begin());
             rows.push_back(first);
         }},
        {"two neighbours of one name split by a move",
         [](auto& rows) { std::swap(rows[3], rows[5]); }},
        {"hundreds of animals added at once",
         [](auto& rows) {
             // The names repeat after 400, so Tier 0 to Tier 199 come twice. Rows 5 and 405 are
             // both "Tier 5" with levels "1234", but just the second has the short name, as 405 is
             // divisible by 3.
             for (int i = 0; i < 600; ++i)
                 rows.push_back(Row("Tier " + std::to_string(i % 400), i % 3 ? "-" : "Kurz", i % 2 ? "1234" : "2"));
         }},
        {"a rename among them", [](auto& rows) { Rename(rows, 300, "Tier 7"); }},
        {"all deleted", [](auto& rows) { rows.clear(); }},
        {"one animal again", [](auto& rows) { rows.push_back(Row("Wisent", "-", "1234")); }},
    };

    // Held by pointer, so that a growing vector does not move the previews away from under their
    // signal connections.
    std::vector<std::unique_ptr<TPreviewOf>> previews;
    for (char level : {'1', '2', '3', '4'}) {
        for (bool shortNames : {false, true}) {
            auto& shown = *previews.emplace_back(std::make_unique<TPreviewOf>(level, shortNames));
            shown.preview.Choose(level, shortNames);
            shown.preview.Show(rows);
        }
    }
    // Captures rows and previews by reference and so compares their state at the time of each
    // call. The records are copied out because PreviewLevel takes them without the editor's rows
    // around them.
    auto expectWholeLevels = [&rows, &previews] {
        TQuizAnimals records;
        for (const TEditorRow& row : rows)
            records.push_back(row.record);
        for (const auto& shown : previews) {
            SCOPED_TRACE(testing::Message() << "level " << shown->level << (shown->shortNames ? ", short names" : ""));
            const TAnswerPreview whole = PreviewLevel(records, shown->level, shown->shortNames);
            EXPECT_EQ(Texts(shown->list.Entries()), whole.answers);
            EXPECT_EQ(shown->view.lines, whole.answers);
            EXPECT_EQ(shown->preview.QuestionsForOne(), whole.questionsForOne);
        }
    };
    expectWholeLevels();
    for (const TEdit& edit : edits) {
        SCOPED_TRACE(edit.what);
        edit.make(rows);
        for (const auto& shown : previews)
            shown->preview.Show(rows);
        expectWholeLevels();
    }
    // Switching level and short names over the last records.
    for (const auto& shown : previews)
        shown->preview.Choose(shown->level == '4' ? '1' : static_cast<char>(shown->level + 1), !shown->shortNames);
    for (const auto& shown : previews) {
        // Choose above still needed the old values, so the expected ones follow afterwards: '3'
        // becomes '4', and '4' goes round to '1'. Show is not called again, so the preview has to
        // list from the records it was last given.
        shown->level = shown->level == '4' ? '1' : static_cast<char>(shown->level + 1);
        shown->shortNames = !shown->shortNames;
    }
    expectWholeLevels();
}

// A tick or a rename in a long level touches no other line: the view is
// told of the line that goes and the one that comes, and of nothing else.
TEST(LevelPreview, AnEditTellsTheViewOnlyItsOwnLines)
{
    std::vector<TEditorRow> rows;
    for (int i = 0; i < 1000; ++i)
        rows.push_back(Row("Huftier " + std::to_string(i), "-", "2"));
    TTextListModel list;
    TLevelPreview preview(list);
    // Without a call of Choose this relies on the preview starting at a level that lists these
    // animals, all of level 2. The first filling comes before the counters are connected and is
    // not counted.
    preview.Show(rows);
    int inserted = 0, removed = 0, changed = 0;
    QObject::connect(&list, &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int first, int last) { inserted += last - first + 1; });
    QObject::connect(&list, &QAbstractItemModel::rowsRemoved, [&](const QModelIndex&, int first, int last) { removed += last - first + 1; });
    QObject::connect(&list, &QAbstractItemModel::dataChanged, [&](const QModelIndex& from, const QModelIndex& to) { changed += to.row() - from.row() + 1; });

    // Row 500 leaves level 2, so exactly its line goes.
    rows[500].record.Levels.Assign("1");
    preview.Show(rows);
    EXPECT_EQ(removed, 1);
    Rename(rows, 10, "Wisent");
    preview.Show(rows);
    // The counts run on from the edit before: the rename takes "Huftier 10" out, the second
    // removal, and puts "Wisent" in. It may not be told as a changed line, since the new name
    // sorts elsewhere.
    EXPECT_EQ(removed, 2);
    EXPECT_EQ(inserted, 1);
    EXPECT_EQ(changed, 0);
}
