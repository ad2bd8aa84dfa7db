// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/model/stored_picture.h"

#include <QUndoCommand>

class TAnimalTableModel;

// A new picture for an existing row: replaced by another photo, or fitted
// ("Bild einpassen"). Keeps the picture it replaced.
class TPictureCommand : public QUndoCommand {
public:
    TPictureCommand(TAnimalTableModel& model, int row, TPictureRef picture, const QString& text);
    void redo() override;
    void undo() override;

private:
    TAnimalTableModel& model_;
    int row_;
    TPictureRef after_;
    TPictureRef before_;
};
