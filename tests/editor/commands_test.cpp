// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/editor/editor_model_fixture.h"
#include "tests/fixtures/case_name.h"

#include <QMimeData>
#include <QSignalSpy>

#include <functional>

namespace {

// Every change is one undo step that restores the records byte for byte,
// and changes only the bytes of the field it is about.
struct TChangeCase {
    const char* label;
    std::function<void(TAnimalTableModel&)> change;
    std::string namesAfter;
    std::size_t offset;  // only the bytes of this field may change
    std::size_t size;
};

class EditorChange : public EditorModel, public testing::WithParamInterface<TChangeCase> {};

TEST_P(EditorChange, UndoRestoresEveryByteAndRedoRepeatsIt)
{
    TQuizAnimals records = MakeAnimals(kThree);
    for (TQuizAnimal& record : records)
        record.Name.bytes[28] = '#';  // padding that only a rewrite would zero
    folder.Write("huftiere.dat", CatalogueBytes(records));
    Open();
    const std::string before = CatalogueBytes(model->Document().Records());

    GetParam().change(*model);
    EXPECT_EQ(Names(), GetParam().namesAfter);
    const std::string after = CatalogueBytes(model->Document().Records());
    if (GetParam().size > 0) {
        std::string outside = after, original = before;
        outside.replace(GetParam().offset, GetParam().size, GetParam().size, '.');
        original.replace(GetParam().offset, GetParam().size, GetParam().size, '.');
        EXPECT_EQ(outside, original) << "bytes outside the changed field";
    }
    ASSERT_EQ(model->UndoStack().count(), 1);
    model->UndoStack().undo();
    EXPECT_EQ(CatalogueBytes(model->Document().Records()), before);
    model->UndoStack().redo();
    EXPECT_EQ(CatalogueBytes(model->Document().Records()), after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditorChange,
    testing::Values(
        TChangeCase{"Rename", [](auto& m) { SetText(m, 1, TAnimalTableModel::NameColumn, "Steinbock"); },
                    "Elch;Steinbock;Wisent;", 67, 31},
        TChangeCase{"RenameTwiceIsOneStep",
                    [](auto& m) {
                        SetText(m, 1, TAnimalTableModel::NameColumn, "Stein");
                        SetText(m, 1, TAnimalTableModel::NameColumn, "Steinbock");
                        EXPECT_EQ(m.UndoStack().undoText(), QStringLiteral("„Gämse“ umbenennen in „Steinbock“"));
                    },
                    "Elch;Steinbock;Wisent;", 67, 31},
        TChangeCase{"EmptyShortNameIsStoredAsNone",
                    [](auto& m) {
                        SetText(m, 1, TAnimalTableModel::ShortNameColumn, "");
                        EXPECT_EQ(m.Document().Rows()[1].record.ShortName.Text(), "-");
                    },
                    "Elch;Gämse;Wisent;", 67 + 31, 31},
        TChangeCase{"LevelOn",
                    [](auto& m) {
                        ASSERT_TRUE(m.setData(m.index(0, TAnimalTableModel::FirstLevelColumn + 3), Qt::Checked,
                                              Qt::CheckStateRole));
                        EXPECT_EQ(m.Document().Rows()[0].record.Levels.Text(), "124");
                    },
                    "Elch;Gämse;Wisent;", 62, 5},
        TChangeCase{"LevelOff",
                    [](auto& m) {
                        ASSERT_TRUE(m.setData(m.index(0, TAnimalTableModel::FirstLevelColumn), Qt::Unchecked,
                                              Qt::CheckStateRole));
                        EXPECT_EQ(m.Document().Rows()[0].record.Levels.Text(), "2");
                    },
                    "Elch;Gämse;Wisent;", 62, 5},
        TChangeCase{"MoveDownTwiceIsOneStep",
                    [](auto& m) {
                        m.MoveAnimal(0, 1);
                        m.MoveAnimal(1, 2);
                    },
                    "Gämse;Wisent;Elch;", 0, 0},
        TChangeCase{"MoveUp", [](auto& m) { m.MoveAnimal(2, 1); }, "Elch;Wisent;Gämse;", 0, 0},
        TChangeCase{"DragOntoARow",
                    [](auto& m) {
                        QMimeData* data = m.mimeData({m.index(0, 1)});
                        m.dropMimeData(data, Qt::MoveAction, -1, -1, m.index(2, 1));
                        delete data;
                    },
                    "Gämse;Wisent;Elch;", 0, 0},
        TChangeCase{"Delete", [](auto& m) { m.DeleteAnimal(1, true); }, "Elch;Wisent;", 0, 0},
        TChangeCase{"AddWithANameInUse",
                    [](auto& m) { m.AddAnimals({{"Elch", "jpeg"}, {"Elch", "jpeg"}}, 1); },
                    "Elch;Elch 2;Elch 3;Gämse;Wisent;", 0, 0}),
    LabelOfCase<TChangeCase>);

// Limits hold while typing: 30 bytes of UTF-8, no control characters, no
// picture path out of pics/. A refused text changes nothing.
TEST_F(EditorModel, RefusesNamesBeyondTheFieldsLimits)
{
    folder.Write("huftiere.dat", CatalogueBytes(kThree));
    Open();
    QSignalSpy refused(model.get(), &TAnimalTableModel::EditRefused);
    const struct {
        const char* text;
        int column;
        bool accepted;
    } cases[] = {
        {"ÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄ", TAnimalTableModel::NameColumn, true},        // 30 bytes
        {"ÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄ", TAnimalTableModel::NameColumn, false},      // 32 bytes
        {"123456789012345678901234567890", TAnimalTableModel::ShortNameColumn, true},
        {"1234567890123456789012345678901", TAnimalTableModel::ShortNameColumn, false},
        {"Elch\tRind", TAnimalTableModel::NameColumn, false},
        {"../../etc/passwd", TAnimalTableModel::NameColumn, false},
        {"Rind/Kuh", TAnimalTableModel::NameColumn, false},  // would make pics/Rind/
        {"Rind\\Kuh", TAnimalTableModel::NameColumn, false},
        {"Rind/Kuh", TAnimalTableModel::ShortNameColumn, true},  // no file of its own
    };
    for (const auto& c : cases) {
        const std::string before = CatalogueBytes(model->Document().Records());
        EXPECT_EQ(model->setData(model->index(0, c.column), QString::fromUtf8(c.text), Qt::EditRole), c.accepted)
            << c.text;
        if (!c.accepted) {
            EXPECT_EQ(CatalogueBytes(model->Document().Records()), before) << c.text;
        }
    }
    EXPECT_EQ(refused.count(), 6);
    const QModelIndex name = model->index(0, TAnimalTableModel::NameColumn);
    EXPECT_EQ(model->TypedProblem(name, QStringLiteral("Schwarzbuntes Holstein-Friesian-Rind")).toStdString(),
              "Der Name ist 6 Zeichen zu lang (Umlaute zählen doppelt); erlaubt sind 30.");
    EXPECT_NE(model->TypedProblem(name, QStringLiteral("Rind/Kuh")).toStdString().find("Dateiname seines Bildes"),
              std::string::npos);
    EXPECT_EQ(model->data(model->index(2, TAnimalTableModel::NameColumn), Qt::ToolTipRole).toString().toStdString(),
              "Noch 24 Zeichen frei (Umlaute zählen doppelt)");  // "Wisent"

}

// A short name starting with "-" is none to the quiz, whatever follows; the
// table shows it so, and a cell left as it was keeps its bytes.
TEST_F(EditorModel, ShortNameStartingWithADashShowsAsNone)
{
    Make({{"Elch", "-x", "12"}, {"Gämse", "-", "3"}, {"Wisent", "Bison", "4"}});
    Open();
    const std::string before = Catalogue();
    for (const auto& [row, shown] : {std::pair{0, ""}, std::pair{1, ""}, std::pair{2, "Bison"}}) {
        EXPECT_EQ(model->data(model->index(row, TAnimalTableModel::ShortNameColumn), Qt::DisplayRole).toString(),
                  QString::fromUtf8(shown))
            << row;
    }
    SetText(*model, 0, TAnimalTableModel::ShortNameColumn, "");
    EXPECT_EQ(model->UndoStack().count(), 0);
    Save();
    EXPECT_EQ(Catalogue(), before);
}

}  // namespace
