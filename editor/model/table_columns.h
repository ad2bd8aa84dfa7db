// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/model/record_fields.h"
#include "editor/model/thumbnail_maker.h"

#include <array>
#include <cstddef>

// How a cell of a column is changed.
enum class TCellEditor { None, Text, CheckBox };

// One column of the table of animals.
struct TTableColumn {
    // What the column shows; the picture column shows the picture that is
    // stored under the name.
    TField field;
    // The level a check-box column stands for; '\0' in the others.
    char level;
    const char* header;
    // Its width when a catalogue opens, in pixels.
    int width;
    TCellEditor editor;
    // What an empty cell of the column is called; nullptr where a cell
    // cannot be empty.
    const char* empty = nullptr;
};

// The columns, left to right: adding a column is one row here.
inline constexpr std::array kColumns{
    TTableColumn{TField::Name, '\0', "Bild", kThumbnailSide + 12, TCellEditor::None},
    TTableColumn{TField::Name, '\0', "Name", 230, TCellEditor::Text},
    TTableColumn{TField::ShortName, '\0', "Kurzname", 150, TCellEditor::Text, "kein Kurzname"},
    TTableColumn{TField::Levels, '1', "Level 1", 64, TCellEditor::CheckBox},
    TTableColumn{TField::Levels, '2', "Level 2", 64, TCellEditor::CheckBox},
    TTableColumn{TField::Levels, '3', "Level 3", 64, TCellEditor::CheckBox},
    TTableColumn{TField::Levels, '4', "Level 4", 64, TCellEditor::CheckBox},
};

// The first column that shows `field` and is changed with `editor`; -1 when
// there is none.
constexpr int ColumnOf(TField field, TCellEditor editor)
{
    for (std::size_t i = 0; i < kColumns.size(); ++i) {
        if (kColumns[i].field == field && kColumns[i].editor == editor)
            return static_cast<int>(i);
    }
    return -1;
}
