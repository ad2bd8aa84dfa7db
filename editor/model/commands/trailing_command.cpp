// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/model/commands/trailing_command.h"

#include "editor/model/animal_table_model.h"

// Empties the document's trailing bytes and restores them on undo from a copy taken at
// construction, before redo clears them.
TRemoveTrailingCommand::TRemoveTrailingCommand(TAnimalTableModel& model)
    : QUndoCommand(QStringLiteral("Übrige Bytes entfernen")), model_(model), removed_(model.Document().Trailing())
{
}

void TRemoveTrailingCommand::redo() { model_.SetTrailing({}); }

void TRemoveTrailingCommand::undo() { model_.SetTrailing(removed_); }
