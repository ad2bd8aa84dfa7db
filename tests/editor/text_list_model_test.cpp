// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/model/text_list_model.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

std::vector<TListEntry> Entries(const QStringList& texts)
{
    std::vector<TListEntry> entries;
    for (const QString& text : texts)
        entries.push_back({text.toStdString(), -1, 0});
    return entries;
}

// What a view knows of the list: only what the model's signals tell it.
struct TViewShadow {
    QStringList lines;
    int linesRead = 0;  // taken from the model after a signal
    bool reset = false;

    explicit TViewShadow(TTextListModel& model)
    {
        auto read = [this, &model](int first, int last) {
            for (int line = first; line <= last; ++line) {
                lines[line] = model.index(line).data().toString();
                ++linesRead;
            }
        };
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, [this, read](const QModelIndex&, int first, int last) {
            for (int line = first; line <= last; ++line)
                lines.insert(line, QString());
            read(first, last);
        });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [this](const QModelIndex&, int first, int last) {
            lines.remove(first, last - first + 1);
        });
        QObject::connect(&model, &QAbstractItemModel::dataChanged, [read](const QModelIndex& from, const QModelIndex& to) {
            read(from.row(), to.row());
        });
        QObject::connect(&model, &QAbstractItemModel::modelReset, [this] { reset = true; });
    }
};

}  // namespace

// A view that follows only the signals ends up with the new list, having
// read no more lines than differ.
TEST(TextListModel, TellsOnlyTheLinesThatChanged)
{
    struct TCase {
        const char* what;
        QStringList before, after;
        int linesRead;
    } cases[] = {
        {"nothing changed", {"a", "b", "c"}, {"a", "b", "c"}, 0},
        {"one in the middle changed", {"a", "b", "c"}, {"a", "x", "c"}, 1},
        {"one inserted", {"a", "b", "c"}, {"a", "b", "x", "c"}, 1},
        {"one removed at the start", {"a", "b", "c"}, {"b", "c"}, 0},
        {"one removed at the end", {"a", "b", "c"}, {"a", "b"}, 0},
        {"from empty", {}, {"a", "b"}, 2},
        {"to empty", {"a", "b"}, {}, 0},
        {"a name moved down by a rename", {"-", "a", "b", "c", "d"}, {"-", "b", "c", "d", "e"}, 4},
        {"repeated lines", {"a", "a", "a"}, {"a", "a"}, 0},
        {"all different, longer", {"a", "b"}, {"x", "y", "z"}, 3},
        {"all different, shorter", {"a", "b", "c"}, {"x"}, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TTextListModel model;
        model.Set(Entries(c.before));
        TViewShadow view(model);
        view.lines = c.before;
        model.Set(Entries(c.after));
        EXPECT_EQ(view.lines, c.after);
        EXPECT_EQ(view.linesRead, c.linesRead);
        EXPECT_FALSE(view.reset);
    }
}

// A line whose text stays but whose row changed is a changed line: a click
// on it must lead to its new row.
TEST(TextListModel, TheRowIsPartOfALine)
{
    TTextListModel model;
    model.Set({{"Elch: Bild fehlt", 3, 0}});
    TViewShadow view(model);
    view.lines = {"Elch: Bild fehlt"};
    model.Set({{"Elch: Bild fehlt", 2, 0}});
    EXPECT_EQ(view.linesRead, 1);
    EXPECT_EQ(model.index(0).data(TTextListModel::RowRole).toInt(), 2);
}
