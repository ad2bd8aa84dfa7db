// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/window/level_delegate.h"

#include <QApplication>
#include <QPainter>

// Lets the base class paint the cell first, then asks the style where the check box lies and draws
// the frame on top.
void TLevelDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    TCurrentCellDelegate::paint(painter, option, index);
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QStyle* style = item.widget ? item.widget->style() : QApplication::style();
    const QRect box = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &item, item.widget);
    // A cell without a check box has nothing to frame.
    if (box.isEmpty())
        return;
    const bool selected = (item.state & QStyle::State_Selected) && !IsCurrentCell(option, index);
    painter->save();
    painter->setPen(QPen(item.palette.color(selected ? QPalette::HighlightedText : QPalette::Text), 1));
    painter->setBrush(Qt::NoBrush);
    // A one-pixel outline reaches one pixel past the rectangle's width and height, so both shrink
    // by 1 to stay on the box.
    painter->drawRect(box.adjusted(0, 0, -1, -1));
    painter->restore();
}
