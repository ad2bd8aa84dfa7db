// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/model/commands/row_commands.h"

#include "editor/model/animal_table_model.h"

namespace {

// Adds, deletes and moves rows as undo steps through the table model. The commands remember plain
// row numbers, which fit because the undo stack runs them strictly in order, so each finds the
// rows as it left them. Added rows stay in their command for every redo, while a deleted row is
// taken over from the model at each redo.
QString NameOf(const TEditorRow& row) { return QString::fromUtf8(row.record.Name.Text()); }

}  // namespace

TAddAnimalsCommand::TAddAnimalsCommand(TAnimalTableModel& model, int at, std::vector<TEditorRow> rows)
    : model_(model), at_(at), rows_(std::move(rows))
{
    setText(rows_.size() == 1 ? QStringLiteral("„%1“ hinzufügen").arg(NameOf(rows_.front()))
                              : QStringLiteral("%1 Huftiere hinzufügen").arg(rows_.size()));
}

void TAddAnimalsCommand::redo() { model_.InsertRowsAt(at_, rows_); }

void TAddAnimalsCommand::undo() { model_.TakeRowsAt(at_, static_cast<int>(rows_.size())); }

TDeleteAnimalCommand::TDeleteAnimalCommand(TAnimalTableModel& model, int row, bool deletePicture)
    : model_(model), row_(row), deletePicture_(deletePicture)
{
    setText(QStringLiteral("„%1“ löschen").arg(NameOf(model_.Document().Rows()[static_cast<std::size_t>(row)])));
}

void TDeleteAnimalCommand::redo()
{
    removed_ = model_.TakeRowsAt(row_, 1).front();
    // Only a picture that has a file name needs keeping. A filled keptFile_ marks that the
    // document was told so, and undo withdraws exactly that.
    if (!deletePicture_ && removed_.picture && !removed_.picture->File().isEmpty()) {
        keptFile_ = removed_.picture->File();
        model_.Document().KeepPicture(keptFile_, true);
    }
}

void TDeleteAnimalCommand::undo()
{
    if (!keptFile_.isEmpty()) {
        model_.Document().KeepPicture(keptFile_, false);
        model_.Document().Adopt(removed_);
    }
    // Emptied so that the next redo decides afresh from the row it then removes.
    keptFile_.clear();
    model_.InsertRowsAt(row_, {removed_});
}

TMoveAnimalCommand::TMoveAnimalCommand(TAnimalTableModel& model, int from, int to)
    : model_(model), from_(from), to_(to)
{
    setText(QStringLiteral("„%1“ verschieben").arg(NameOf(model_.Document().Rows()[static_cast<std::size_t>(from)])));
}

void TMoveAnimalCommand::redo() { model_.MoveRowTo(from_, to_); }

void TMoveAnimalCommand::undo() { model_.MoveRowTo(to_, from_); }

bool TMoveAnimalCommand::mergeWith(const QUndoCommand* other)
{
    const auto* next = static_cast<const TMoveAnimalCommand*>(other);
    // Only a move that starts where this one ended can join: 2 to 3 and then 3 to 4 becomes 2 to
    // 4, undone as 4 to 2.
    if (next->from_ != to_ || &next->model_ != &model_)
        return false;
    to_ = next->to_;
    // Back at its first place, as with 2 to 3 and 3 to 2, the row has not moved and the step can
    // go.
    setObsolete(to_ == from_);
    return true;
}
