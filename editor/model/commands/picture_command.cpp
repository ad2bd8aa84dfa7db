// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/model/commands/picture_command.h"

#include "editor/model/animal_table_model.h"

// Exchanges the picture of one row and puts the old one back on undo; the old one is read at
// construction, before redo replaces it.
TPictureCommand::TPictureCommand(TAnimalTableModel& model, int row, TPictureRef picture, const QString& text)
    : QUndoCommand(text), model_(model), row_(row), after_(std::move(picture)),
      before_(model.Document().Rows()[static_cast<std::size_t>(row)].picture)
{
}

void TPictureCommand::redo() { model_.SetPicture(row_, after_); }

void TPictureCommand::undo() { model_.SetPicture(row_, before_); }
