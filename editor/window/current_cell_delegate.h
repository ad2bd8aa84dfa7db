// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStyledItemDelegate>

// Paints the view's current cell apart from the rest of its highlighted row:
// unhighlighted, in a frame of the highlight colour, so that the user sees
// which cell typing goes into while whole rows are selected.
class TCurrentCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    // The view's current cell in a selected row, painted unhighlighted.
    static bool IsCurrentCell(const QStyleOptionViewItem& option, const QModelIndex& index);
};
