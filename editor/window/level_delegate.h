// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStyledItemDelegate>

// Draws a level's check box as the style does, with a frame in the text
// colour around it: some styles outline an empty box in a shade of the
// window colour, which in a dark high-contrast palette is not seen at all.
class TLevelDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
