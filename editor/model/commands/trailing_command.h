// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QUndoCommand>

#include <string>

class TAnimalTableModel;

// Removes the bytes after the last whole record of huftiere.dat, keeping
// them for undo.
class TRemoveTrailingCommand : public QUndoCommand {
public:
    explicit TRemoveTrailingCommand(TAnimalTableModel& model);
    void redo() override;
    void undo() override;

private:
    TAnimalTableModel& model_;
    std::string removed_;
};
