// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/window/current_cell_delegate.h"

#include <QAbstractItemView>
#include <QPainter>

// Tells the one current cell from the rest of a selected row and paints it in two steps: the base
// class draws it as if unselected, then a frame goes on top. A cell that is not current, not
// selected or not drawn for an item view is left to the base class as it is.
bool TCurrentCellDelegate::IsCurrentCell(const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    return view && view->currentIndex() == index && (option.state & QStyle::State_Selected);
}

void TCurrentCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!IsCurrentCell(option, index)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The view has filled the whole row with the highlight already.
    painter->fillRect(option.rect, option.palette.brush(QPalette::Base));
    QStyleOptionViewItem cell(option);
    // Changed in a copy, since the option is const; without this the base class would draw the
    // highlight again.
    cell.state &= ~QStyle::State_Selected;
    QStyledItemDelegate::paint(painter, cell, index);
    painter->save();
    const int width = 3;
    QPen frame(option.palette.color(QPalette::Active, QPalette::Highlight), width);
    frame.setJoinStyle(Qt::MiterJoin);
    painter->setPen(frame);
    painter->setBrush(Qt::NoBrush);
    // A pen is centred on its line, so 3 pixels would stick out by 1.5 on each side; moving the
    // rectangle in by 1.5 keeps the frame within the cell.
    painter->drawRect(QRectF(option.rect).adjusted(width / 2.0, width / 2.0, -width / 2.0, -width / 2.0));
    painter->restore();
}
