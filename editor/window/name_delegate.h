// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/window/current_cell_delegate.h"

// Edits a name in place and tells, while the user types, how much room is
// left or what is wrong with the text. Control characters cannot be typed;
// a text beyond the field's 30 bytes stays as typed, marked in the cell
// with how much too long it is, and is not taken.
class TNameDelegate : public TCurrentCellDelegate {
    Q_OBJECT
public:
    using TCurrentCellDelegate::TCurrentCellDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

signals:
    void Typing(const QString& state) const;
};
