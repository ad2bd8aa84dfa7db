// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/model/commands/command_ids.h"
#include "editor/model/editor_row.h"

#include <QString>
#include <QUndoCommand>

#include <vector>

class TAnimalTableModel;

// New animals at one place, from one import: what a cancelled import had
// done so far is one step too.
class TAddAnimalsCommand : public QUndoCommand {
public:
    TAddAnimalsCommand(TAnimalTableModel& model, int at, std::vector<TEditorRow> rows);
    void redo() override;
    void undo() override;

private:
    TAnimalTableModel& model_;
    int at_;
    std::vector<TEditorRow> rows_;
};

// Keeps the row it removed, record bytes and picture, for undo. Its picture
// file goes at the next save unless the user chose to keep it.
class TDeleteAnimalCommand : public QUndoCommand {
public:
    TDeleteAnimalCommand(TAnimalTableModel& model, int row, bool deletePicture);
    void redo() override;
    void undo() override;

private:
    TAnimalTableModel& model_;
    int row_;
    bool deletePicture_;
    TEditorRow removed_;
    QString keptFile_;
};

// One row to another place; one drag or a run of Ctrl+Up is one step.
class TMoveAnimalCommand : public QUndoCommand {
public:
    TMoveAnimalCommand(TAnimalTableModel& model, int from, int to);
    void redo() override;
    void undo() override;
    int id() const override { return IdOf(TCommandId::MoveAnimal); }
    bool mergeWith(const QUndoCommand* other) override;

private:
    TAnimalTableModel& model_;
    int from_;
    int to_;
};
