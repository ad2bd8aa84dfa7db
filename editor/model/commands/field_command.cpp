// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/model/commands/field_command.h"

#include "editor/model/animal_table_model.h"

namespace {

// Turns the change of one record field into an undo step. The base constructor reads the field's
// present bytes and works out the new ones, so a command has to be built before the model is
// changed. After that redo and undo only hand one of the two stored byte strings to the model.
// Renames and short names can join a later command of their kind, while a level change stays a
// step of its own because it has no id.
const TQuizAnimal& RecordOf(TAnimalTableModel& model, int row)
{
    return model.Document().Rows()[static_cast<std::size_t>(row)].record;
}

QString NameOf(const TQuizAnimal& record) { return QString::fromUtf8(record.Name.Text()); }

}  // namespace

TFieldCommand::TFieldCommand(TAnimalTableModel& model, int row, TField field, std::string_view text)
    : model_(model), row_(row), field_(field), before_(FieldBytes(RecordOf(model, row), field)),
      after_(AssignedFieldBytes(RecordOf(model, row), field, text))
{
}

void TFieldCommand::redo() { model_.SetField(row_, field_, after_); }

void TFieldCommand::undo() { model_.SetField(row_, field_, before_); }

// The cast relies on Qt offering only commands with the same id, and each merging class here has
// its own. before_ stays that of the first command: A to B and then B to C is undone to A in one
// step.
bool TFieldCommand::MergeSameField(const QUndoCommand* other)
{
    const auto* next = static_cast<const TFieldCommand*>(other);
    if (next->row_ != row_ || next->field_ != field_ || &next->model_ != &model_)
        return false;
    after_ = next->after_;
    setText(next->text());
    // Typing back to the first value leaves nothing to undo, so the undo stack may drop the step.
    setObsolete(after_ == before_);
    return true;
}

TRenameCommand::TRenameCommand(TAnimalTableModel& model, int row, const std::string& name)
    : TFieldCommand(model, row, TField::Name, name), from_(NameOf(RecordOf(model, row))),
      to_(QString::fromStdString(name))
{
    // Both names go into one arg call, so a "%2" inside the old name is not taken for a
    // placeholder.
    setText(QStringLiteral("„%1“ umbenennen in „%2“").arg(from_, to_));
}

bool TRenameCommand::mergeWith(const QUndoCommand* other)
{
    if (!MergeSameField(other))
        return false;
    to_ = static_cast<const TRenameCommand*>(other)->to_;
    // MergeSameField took over the later command's text, which starts from the name in between, so
    // the text is made again from the first name.
    setText(QStringLiteral("„%1“ umbenennen in „%2“").arg(from_, to_));
    return true;
}

TShortNameCommand::TShortNameCommand(TAnimalTableModel& model, int row, const std::string& shortName)
    : TFieldCommand(model, row, TField::ShortName, shortName)
{
    const QString animal = NameOf(RecordOf(model, row));
    setText(shortName == "-" ? QStringLiteral("Kurzname von „%1“ entfernen").arg(animal)
                             : QStringLiteral("Kurzname „%1“ für „%2“").arg(QString::fromStdString(shortName), animal));
}

TLevelCommand::TLevelCommand(TAnimalTableModel& model, int row, char level, bool on)
    : TFieldCommand(model, row, TField::Levels,
                    ToggledLevels(RecordOf(model, row).Levels.Text(), level, on))
{
    setText(QStringLiteral("Level %1 für „%2“ %3")
                .arg(QChar::fromLatin1(level), NameOf(RecordOf(model, row)), on ? "an" : "aus"));
}
