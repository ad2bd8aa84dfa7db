// SPDX-License-Identifier: GPL-3.0-or-later
// Random runs of edits, undo, redo and saves against a reference of the
// photos the user still wants, and the runs that once lost one, kept as they
// were found.
#include "catalogue/picture_path.h"
#include "editor/model/commands/field_command.h"
#include "tests/editor/editor_model_fixture.h"

#include <algorithm>
#include <map>
#include <random>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Names that meet: the same picture file under two spellings ("Elch "),
// a photo of the folder that no row uses (Zebu), a row whose photo is
// missing (Nashorn), and names that give no picture file at all. Those
// the typing rules refuse reach the rows as pushed rename commands.
const char* const kNames[] = {"Elch", "Elch ", "Gämse", "Wisent", "Zebu", "Reh", "Elk", "Nashorn",
                              "Panzernashorn", "Rind/Kuh", "", "../Reh"};
constexpr int kNameCount = static_cast<int>(std::size(kNames));

enum class TDo { Type, Push, Short, Level, Add, Replace, DeleteDrop, DeleteKeep, Move, Undo, Redo, Save, SaveAs, Hand };

// One thing the user does; rows count modulo the rows there are.
struct TAction {
    TDo what;
    int row = 0;
    int other = 0;  // a second row, a name or a count
};

std::string Describe(const TAction& a)
{
    const char* name = kNames[a.other % kNameCount];
    std::ostringstream text;
    switch (a.what) {
    case TDo::Type: text << "Type{" << a.row << ", \"" << name << "\"}"; break;
    case TDo::Push: text << "Push{" << a.row << ", \"" << name << "\"}"; break;
    case TDo::Short: text << "Short{" << a.row << "}"; break;
    case TDo::Level: text << "Level{" << a.row << ", " << a.other % 4 + 1 << "}"; break;
    case TDo::Add: text << "Add{at " << a.row << ", \"" << name << "\"}"; break;
    case TDo::Replace: text << "Replace{" << a.row << "}"; break;
    case TDo::DeleteDrop: text << "Delete{" << a.row << ", Bild auch löschen}"; break;
    case TDo::DeleteKeep: text << "Delete{" << a.row << ", Bild behalten}"; break;
    case TDo::Move: text << "Move{" << a.row << " -> " << a.other << "}"; break;
    case TDo::Undo: text << "Undo"; break;
    case TDo::Redo: text << "Redo"; break;
    case TDo::Save: text << "Save"; break;
    case TDo::SaveAs: text << "SaveAs"; break;
    case TDo::Hand: text << "Hand{pics/" << name << ".jpg}"; break;
    }
    return text.str();
}

using TFiles = std::map<fs::path, std::string>;

TFiles FilesBelow(const fs::path& root)
{
    TFiles files;
    if (!fs::exists(root))
        return files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file())
            files[entry.path()] = ReadAll(entry.path());
    }
    return files;
}

// The photos the user wants, by number: the rows' photos in order, and the
// files of deleted rows whose photo was to be kept. Kept per undo step.
struct TWanted {
    std::vector<int> rows;
    std::vector<std::pair<fs::path, int>> kept;
};

class TSaveTrial {
public:
    TSaveTrial(bool twoOfOneName, std::string* log) : log_(*log)
    {
        folder_ = root_ / "katalog";
        std::vector<TAnimalEntry> entries = {{"Elch", "-", "12"}, {"Gämse", "Gams", "3"}, {"Wisent", "-", "4"},
                                             {"Nashorn", "-", "1234"}};
        if (twoOfOneName)
            entries.push_back({"Elch", "Hirsch", "2"});
        root_.Write("katalog/huftiere.dat", CatalogueBytes(entries));
        for (const TAnimalEntry& entry : entries) {
            if (entry.name == "Nashorn") {
                // A photo that is missing until someone puts it there.
                wanted_.rows.push_back(static_cast<int>(bytes_.size()));
                bytes_.emplace_back();
                diskFile_[wanted_.rows.back()] = folder_ / "pics/Nashorn.jpg";
                continue;
            }
            // Both records called "Elch" show the one file's photo.
            const bool twin = entry.name == "Elch" && !wanted_.rows.empty() && entry.shortName == "Hirsch";
            const int photo = NewPhoto(twin ? bytes_[static_cast<std::size_t>(wanted_.rows.front())] : std::string());
            wanted_.rows.push_back(photo);
            diskFile_[photo] = folder_ / ("pics/" + entry.name + ".jpg");
            root_.Write("katalog/pics/" + entry.name + ".jpg", bytes_[static_cast<std::size_t>(photo)]);
        }
        root_.Write("katalog/pics/Zebu.jpg", "a photo of the folder's own");
        foreign_[folder_ / "pics/Zebu.jpg"] = "a photo of the folder's own";
        model_ = std::make_unique<TAnimalTableModel>(TCatalogueDocument::Open(Q(folder_)));
        history_ = {wanted_};
    }

    // Empty while every check holds, else what went wrong.
    std::string Run(const TAction& action)
    {
        log_ += "  " + Describe(action) + "\n";
        Do(action);
        if (failure_.empty())
            CheckRowsInMemory();
        return failure_;
    }

private:
    TAnimalTableModel& M() { return *model_; }
    QUndoStack& Stack() { return model_->UndoStack(); }
    int Rows() const { return static_cast<int>(wanted_.rows.size()); }

    int NewPhoto(std::string bytes = {})
    {
        const int photo = static_cast<int>(bytes_.size());
        bytes_.push_back(bytes.empty() ? "photo " + std::to_string(photo) : bytes);
        return photo;
    }

    void Fail(const std::string& what)
    {
        if (failure_.empty())
            failure_ = what;
    }

    // The picture file of row `row` in the folder, as the quiz looks for it.
    fs::path FileOfRow(int row) const
    {
        const std::string_view name = model_->Document().Rows()[static_cast<std::size_t>(row)].record.Name.Text();
        if (TrimPictureName(name).empty())
            return {};
        const std::string path = PicturePath(name);
        if (!StaysInPicturesFolder(path))
            return {};
        return folder_ / path.substr(2);
    }

    void Do(const TAction& a)
    {
        const int before = Stack().index(), count = Stack().count();
        const int row = Rows() > 0 ? a.row % Rows() : 0;
        const char* name = kNames[a.other % kNameCount];
        TWanted next = wanted_;
        bool moved = false;
        switch (a.what) {
        case TDo::Type:
            if (Rows() > 0)
                M().setData(M().index(row, TAnimalTableModel::NameColumn), QString::fromUtf8(name), Qt::EditRole);
            break;
        case TDo::Push:
            if (Rows() > 0)
                Stack().push(new TRenameCommand(M(), row, name));
            break;
        case TDo::Short:
            if (Rows() > 0)
                M().setData(M().index(row, TAnimalTableModel::ShortNameColumn),
                            a.other % 2 ? QStringLiteral("Hirsch") : QString(), Qt::EditRole);
            break;
        case TDo::Level:
            if (Rows() > 0) {
                const QModelIndex cell = M().index(row, TAnimalTableModel::FirstLevelColumn + a.other % 4);
                const bool on = M().data(cell, Qt::CheckStateRole).toInt() == Qt::Checked;
                M().setData(cell, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
            }
            break;
        case TDo::Add: {
            // An import proposes a name as the typing rules allow it.
            if (const std::string_view typed = name;
                typed.empty() || typed.ends_with(' ') || typed.find('/') != std::string_view::npos)
                name = "Reh";
            const int at = a.row % (Rows() + 1), photo = NewPhoto();
            next.rows.insert(next.rows.begin() + at, photo);
            M().AddAnimals({{name, QByteArray::fromStdString(bytes_[static_cast<std::size_t>(photo)])}}, at);
            break;
        }
        case TDo::Replace:
            if (Rows() > 0) {
                const int photo = NewPhoto();
                next.rows[static_cast<std::size_t>(row)] = photo;
                M().ReplacePicture(row, QByteArray::fromStdString(bytes_[static_cast<std::size_t>(photo)]),
                                   QStringLiteral("Bild ersetzen"));
            }
            break;
        case TDo::DeleteDrop:
        case TDo::DeleteKeep:
            if (Rows() > 0) {
                const int photo = next.rows[static_cast<std::size_t>(row)];
                if (a.what == TDo::DeleteKeep && photo >= 0 && diskFile_.contains(photo))
                    next.kept.emplace_back(diskFile_[photo], photo);
                next.rows.erase(next.rows.begin() + row);
                M().DeleteAnimal(row, a.what == TDo::DeleteDrop);
            }
            break;
        case TDo::Move:
            if (Rows() > 1) {
                const int to = a.other % Rows();
                if (to != row) {
                    moved = true;
                    const int photo = next.rows[static_cast<std::size_t>(row)];
                    next.rows.erase(next.rows.begin() + row);
                    next.rows.insert(next.rows.begin() + to, photo);
                }
                M().MoveAnimal(row, to);
            }
            break;
        case TDo::Undo:
            if (Stack().canUndo()) {
                Stack().undo();
                wanted_ = history_[static_cast<std::size_t>(Stack().index())];
                ClaimFilesOfRowsBack();
            }
            return;
        case TDo::Redo:
            if (Stack().canRedo()) {
                Stack().redo();
                wanted_ = history_[static_cast<std::size_t>(Stack().index())];
                ClaimFilesOfRowsBack();
            }
            return;
        case TDo::Save: SaveInto(folder_); return;
        case TDo::SaveAs: SaveInto(root_ / ("kopie " + std::to_string(++copies_))); return;
        case TDo::Hand: {
            // The user puts a photo into pics/ by hand while the editor is open.
            const std::string path = PicturePath(name);
            const fs::path file = folder_ / path.substr(2);
            if (!TrimPictureName(name).empty() && StaysInPicturesFolder(path) && !fs::exists(file)) {
                const std::string bytes = "by hand " + std::to_string(++handPlaced_);
                root_.Write(fs::relative(file, root_.Path()).string(), bytes);
                // It is the photo of a row that missed it, or of none.
                const auto missing = std::ranges::find_if(diskFile_, [&](const auto& at) {
                    return at.second == file && bytes_[static_cast<std::size_t>(at.first)].empty();
                });
                if (missing != diskFile_.end())
                    bytes_[static_cast<std::size_t>(missing->first)] = bytes;
                else
                    foreign_[file] = bytes;
            }
            return;
        }
        }
        // A move joins the move before it as one step.
        if (Stack().index() != before || Stack().count() != count || moved) {
            history_.resize(static_cast<std::size_t>(Stack().index()) + 1);
            history_.back() = next;
            wanted_ = next;
        }
        if (static_cast<int>(model_->Document().Rows().size()) != Rows())
            Fail("the editor has " + std::to_string(model_->Document().Rows().size()) + " rows, the user " +
                 std::to_string(Rows()));
    }

    // Every row shows its own photo, from disk or from memory.
    void CheckRowsInMemory()
    {
        const auto& rows = model_->Document().Rows();
        for (int i = 0; i < Rows(); ++i) {
            const int photo = wanted_.rows[static_cast<std::size_t>(i)];
            const TPictureRef& picture = rows[static_cast<std::size_t>(i)].picture;
            const std::string bytes = picture ? picture->Bytes().toStdString() : std::string();
            const std::string shown = bytes.empty() ? std::string("(none)") : bytes;
            const std::string& wanted = bytes_[static_cast<std::size_t>(photo)];
            const std::string want = wanted.empty() ? std::string("(none)") : wanted;
            if (shown != want)
                return Fail("row " + std::to_string(i) + " shows \"" + shown + "\", not \"" + want + "\"");
        }
    }

    // An animal brought back by undo owns the file of its own photo again,
    // also one that a save in between left alone as no row's.
    void ClaimFilesOfRowsBack()
    {
        for (int i = 0; i < Rows(); ++i) {
            const auto at = diskFile_.find(wanted_.rows[static_cast<std::size_t>(i)]);
            if (at != diskFile_.end() && at->second == FileOfRow(i))
                foreign_.erase(at->second);
        }
    }

    bool UsedByARow(const fs::path& file) const
    {
        return std::ranges::any_of(wanted_.rows, [&](int photo) {
            const auto at = diskFile_.find(photo);
            return at != diskFile_.end() && at->second == file;
        });
    }

    void SaveInto(const fs::path& target)
    {
        const TFiles before = FilesBelow(root_.Path());
        const QString error = model_->Document().Save(Q(target));
        const TFiles after = FilesBelow(root_.Path());
        if (!error.isEmpty()) {
            if (!error.contains(QStringLiteral("„")))
                Fail("a refusal without a German reason: " + error.toStdString());
            if (after != before)
                Fail("a refused save changed files (" + error.toStdString() + ")");
            return;
        }
        for (const auto& [file, bytes] : before) {
            if (!file.string().starts_with(target.string() + "/") && (!after.contains(file) || after.at(file) != bytes))
                Fail("a save into " + target.string() + " changed " + file.string());
        }
        for (const auto& [file, bytes] : after) {
            if (file.filename().string().starts_with("."))
                Fail("a save left " + file.string() + " behind");
        }
        folder_ = target;
        const auto holds = [&](const fs::path& file, const std::string& bytes) {
            const auto at = after.find(file);
            return at != after.end() && at->second == bytes;
        };
        for (int i = 0; i < Rows(); ++i) {
            const int photo = wanted_.rows[static_cast<std::size_t>(i)];
            if (bytes_[static_cast<std::size_t>(photo)].empty())
                continue;
            const fs::path file = FileOfRow(i);
            if (file.empty())
                Fail("row " + std::to_string(i) + " has a photo but no picture file, after a save");
            else if (!holds(file, bytes_[static_cast<std::size_t>(photo)]))
                Fail(file.string() + " does not hold the photo of row " + std::to_string(i));
        }
        for (const auto& [file, photo] : wanted_.kept) {
            if (!UsedByARow(file) && !bytes_[static_cast<std::size_t>(photo)].empty() &&
                !holds(file, bytes_[static_cast<std::size_t>(photo)]))
                Fail("the kept photo " + file.string() + " is gone or written over");
        }
        for (const auto& [file, bytes] : foreign_) {
            if (!UsedByARow(file) && !holds(file, bytes))
                Fail("the photo " + file.string() + " that no row used is gone or written over");
        }
        if (ReadAll(folder_ / "huftiere.dat") != CatalogueBytes(model_->Document().Records()))
            Fail("huftiere.dat is not the catalogue as shown");

        // Where each photo is now; kept files become files that no row uses.
        // A missing photo is looked for where it was as long as a row's
        // name still leads there.
        const auto stillLookedFor = [&](const fs::path& file) {
            bool named = false;
            for (int i = 0; i < Rows(); ++i)
                named = named || FileOfRow(i) == file;
            return named && !after.contains(file);
        };
        for (auto at = diskFile_.begin(); at != diskFile_.end();) {
            const std::string& bytes = bytes_[static_cast<std::size_t>(at->first)];
            const bool stays = bytes.empty() ? stillLookedFor(at->second) : holds(at->second, bytes);
            at = stays ? std::next(at) : diskFile_.erase(at);
        }
        for (int i = 0; i < Rows(); ++i) {
            const int photo = wanted_.rows[static_cast<std::size_t>(i)];
            if (!bytes_[static_cast<std::size_t>(photo)].empty() && !FileOfRow(i).empty())
                diskFile_[photo] = FileOfRow(i);
        }
        for (TWanted& step : history_)
            step.kept.clear();
        wanted_.kept.clear();
        foreign_.clear();
        for (const auto& [file, bytes] : FilesBelow(folder_ / "pics")) {
            if (!UsedByARow(file))
                foreign_[file] = bytes;
        }
    }

    std::string& log_;
    TTempFolder root_;
    fs::path folder_;
    std::unique_ptr<TAnimalTableModel> model_;
    std::vector<std::string> bytes_;   // of each photo, by number
    std::map<int, fs::path> diskFile_;  // where a photo is on disk, as far as it is
    TWanted wanted_;
    std::vector<TWanted> history_;  // what is wanted at each index of the undo stack
    TFiles foreign_;                // files of pics/ that no row used, with their bytes
    std::string failure_;
    int copies_ = 0;
    int handPlaced_ = 0;
};

TAction RandomAction(std::mt19937& random)
{
    // Weights: renames and saves often, so that names meet and files move.
    static const std::pair<TDo, int> kWeights[] = {
        {TDo::Type, 14}, {TDo::Push, 6},  {TDo::Short, 3},      {TDo::Level, 3},      {TDo::Add, 6},
        {TDo::Replace, 6}, {TDo::DeleteDrop, 5}, {TDo::DeleteKeep, 5}, {TDo::Move, 5}, {TDo::Undo, 14},
        {TDo::Redo, 6},  {TDo::Save, 14}, {TDo::SaveAs, 2},     {TDo::Hand, 2}};
    int total = 0;
    for (const auto& [what, weight] : kWeights)
        total += weight;
    int pick = std::uniform_int_distribution<int>(0, total - 1)(random);
    TDo what = TDo::Save;
    for (const auto& [kind, weight] : kWeights) {
        if (pick < weight) {
            what = kind;
            break;
        }
        pick -= weight;
    }
    return {what, std::uniform_int_distribution<int>(0, 11)(random),
            std::uniform_int_distribution<int>(0, 4 * kNameCount - 1)(random)};
}

// What went wrong first, and `failedAt` the number of actions up to it.
std::string RunActions(const std::vector<TAction>& actions, bool twoOfOneName, std::string* log,
                       std::size_t* failedAt = nullptr)
{
    TSaveTrial trial(twoOfOneName, log);
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (std::string failure = trial.Run(actions[i]); !failure.empty()) {
            if (failedAt)
                *failedAt = i + 1;
            return failure;
        }
    }
    return {};
}

// The shortest run found by leaving out one action after another that still
// fails, as code for the table of runs below.
std::string ShortestFailing(std::vector<TAction> actions, bool twoOfOneName)
{
    for (std::size_t i = actions.size(); i-- > 0;) {
        std::vector<TAction> shorter = actions;
        shorter.erase(shorter.begin() + static_cast<std::ptrdiff_t>(i));
        std::string ignored;
        if (!RunActions(shorter, twoOfOneName, &ignored).empty())
            actions = std::move(shorter);
    }
    static const char* const kWhat[] = {"Type",       "Push",       "Short", "Level", "Add",  "Replace", "DeleteDrop",
                                        "DeleteKeep", "Move",       "Undo",  "Redo",  "Save", "SaveAs",  "Hand"};
    std::string code;
    for (const TAction& a : actions)
        code += "{TDo::" + std::string(kWhat[static_cast<int>(a.what)]) + ", " + std::to_string(a.row) + ", " +
                std::to_string(a.other) + "}, ";
    return code;
}

TEST(SaveTrial, NoRunOfEditsAndSavesLosesOrOverwritesAPhoto)
{
    constexpr int kSteps = 300;
    for (unsigned seed = 1; seed <= 8; ++seed) {
        std::mt19937 random(seed);
        std::vector<TAction> actions;
        for (int step = 0; step < kSteps; ++step)
            actions.push_back(RandomAction(random));
        const bool twoOfOneName = seed % 2 == 0;
        std::string log;
        std::size_t failedAt = 0;
        const std::string failure = RunActions(actions, twoOfOneName, &log, &failedAt);
        actions.resize(failedAt);
        ASSERT_EQ(failure, "") << "seed " << seed << (twoOfOneName ? ", two records called Elch" : "")
                               << ", after:\n"
                               << log << "shortest: " << ShortestFailing(actions, twoOfOneName);
    }
}

// Runs that once lost a photo.
TEST(SaveTrial, RunsThatOnceLostAPhoto)
{
    const struct {
        const char* label;
        bool twoOfOneName;
        std::vector<TAction> actions;
    } cases[] = {
        // A name that gives no picture file ("../Reh") took the photo out of
        // pics/ into memory alone.
        {"PhotoOfARowWithoutAPictureFile", false, {{TDo::Push, 0, 11}, {TDo::Save, 0, 0}}},
        // The file of a row whose photo is missing counted as the editor's,
        // and a photo put there by hand went at the next save.
        {"PhotoPutWhereARowsPhotoWasMissing",
         false,
         {{TDo::Type, 3, 8}, {TDo::Save, 0, 0}, {TDo::Hand, 0, 8}, {TDo::Type, 3, 5}, {TDo::Save, 0, 0}}},
    };
    for (const auto& c : cases) {
        std::string log;
        EXPECT_EQ(RunActions(c.actions, c.twoOfOneName, &log), "") << c.label << ", after:\n" << log;
    }
}

}  // namespace
