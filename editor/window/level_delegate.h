// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/window/current_cell_delegate.h"

// Draws a level's check box as the style does, with a frame in the text
// colour around it: some styles outline an empty box in a shade of the
// window colour, which in a dark high-contrast palette is not seen at all.
class TLevelDelegate : public TCurrentCellDelegate {
    Q_OBJECT
public:
    using TCurrentCellDelegate::TCurrentCellDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
