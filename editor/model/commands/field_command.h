// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/model/commands/command_ids.h"
#include "editor/model/record_fields.h"

#include <QUndoCommand>

#include <string>

class TAnimalTableModel;

// A change of one field of one record. Keeps the field's bytes before and
// after exactly, so that undo restores padding and all, and the other
// fields are never touched.
class TFieldCommand : public QUndoCommand {
public:
    void redo() override;
    void undo() override;

protected:
    // `text` goes into the field as TShortString::Assign stores it.
    TFieldCommand(TAnimalTableModel& model, int row, TField field, std::string_view text);
    // The next change of the same field of the same row joins this one.
    bool MergeSameField(const QUndoCommand* other);

private:
    TAnimalTableModel& model_;
    int row_;
    TField field_;
    std::string before_;
    std::string after_;
};

// A new full name; the picture follows it at the next save. Typing into the
// cell again at once is the same step.
class TRenameCommand : public TFieldCommand {
public:
    TRenameCommand(TAnimalTableModel& model, int row, const std::string& name);
    int id() const override { return IdOf(TCommandId::Rename); }
    // Named from the first name to the last.
    bool mergeWith(const QUndoCommand* other) override;

private:
    QString from_;
    QString to_;
};

// A new short name, "-" for none.
class TShortNameCommand : public TFieldCommand {
public:
    TShortNameCommand(TAnimalTableModel& model, int row, const std::string& shortName);
    int id() const override { return IdOf(TCommandId::ShortName); }
    bool mergeWith(const QUndoCommand* other) override { return MergeSameField(other); }
};

// One level switched on or off.
class TLevelCommand : public TFieldCommand {
public:
    TLevelCommand(TAnimalTableModel& model, int row, char level, bool on);
};
