// SPDX-License-Identifier: GPL-3.0-or-later
#include "field_command.h"

#include "animal_table_model.h"

// Sets one field of a row to its new or its old bytes through the model, and joins changes that
// follow on the same field.
TFieldCommand::TFieldCommand(TAnimalTableModel& model, int row, TField field, std::string before,
                             std::string after, const QString& text)
    : QUndoCommand(text), model_(model), row_(row), field_(field), before_(std::move(before)),
      after_(std::move(after))
{
}

void TFieldCommand::redo() { model_.SetField(row_, field_, after_); }

void TFieldCommand::undo() { model_.SetField(row_, field_, before_); }

bool TFieldCommand::mergeWith(const QUndoCommand* other)
{
    // QUndoStack offers only commands of the same id(), so no other command class on this stack
    // may return 1.
    const auto* next = static_cast<const TFieldCommand*>(other);
    if (next->row_ != row_ || next->field_ != field_ || &next->model_ != &model_)
        return false;
    after_ = next->after_;
    setText(next->text());
    // Back at the first value there is nothing to undo, and the stack drops the command.
    setObsolete(after_ == before_);
    return true;
}
