// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "field_edit.h"

#include <QUndoCommand>

#include <string>

class TAnimalTableModel;

// A change of one field of one record: renaming (which the picture follows
// at the next save), a new short name, or levels switched on or off. Keeps
// the field's bytes exactly, so that undo restores padding and all.
// Consecutive changes of the same field of the same row are one step.
class TFieldCommand : public QUndoCommand {
public:
    TFieldCommand(TAnimalTableModel& model, int row, TField field, std::string before, std::string after,
                  const QString& text);

    void redo() override;
    void undo() override;
    int id() const override { return 1; }
    bool mergeWith(const QUndoCommand* other) override;

private:
    TAnimalTableModel& model_;
    int row_;
    TField field_;
    std::string before_;
    std::string after_;
};
