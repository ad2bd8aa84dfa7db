// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/window/flow_layout.h"

#include <QStyle>
#include <QWidget>

#include <algorithm>

// Keeps one flat list of items and breaks it into lines anew on each pass, so no line is stored
// between calls. Arrange does this both for heightForWidth and for setGeometry, which is why the
// height promised for a width matches what is placed at that width. Items come in through addItem;
// AddStretch adds a spacer of zero size, which Arrange tells apart by spacerItem(). The layout
// owns its items until takeAt hands one out.
TFlowLayout::TFlowLayout(QWidget* parent) : QLayout(parent) { setContentsMargins(0, 0, 0, 0); }

TFlowLayout::~TFlowLayout()
{
    // takeAt(0) gives null once the list is empty, which ends the loop.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void TFlowLayout::AddStretch() { addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum)); }

void TFlowLayout::addItem(QLayoutItem* item) { items_.append(item); }

int TFlowLayout::count() const { return static_cast<int>(items_.size()); }

QLayoutItem* TFlowLayout::itemAt(int index) const { return index >= 0 && index < count() ? items_[index] : nullptr; }

QLayoutItem* TFlowLayout::takeAt(int index) { return index >= 0 && index < count() ? items_.takeAt(index) : nullptr; }

Qt::Orientations TFlowLayout::expandingDirections() const { return {}; }

bool TFlowLayout::hasHeightForWidth() const { return true; }

int TFlowLayout::heightForWidth(int width) const { return Arrange(QRect(0, 0, width, 0), false); }

QSize TFlowLayout::minimumSize() const
{
    // As narrow as the widest item: the others go to lines of their own.
    QSize size;
    for (const QLayoutItem* item : items_)
        size = size.expandedTo(item->minimumSize());
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize TFlowLayout::sizeHint() const
{
    int width = 0;
    int height = 0;
    for (const QLayoutItem* item : items_) {
        width += item->sizeHint().width() + spacing();
        height = std::max(height, item->sizeHint().height());
    }
    const QMargins margins = contentsMargins();
    return {width + margins.left() + margins.right(), height + margins.top() + margins.bottom()};
}

void TFlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    Arrange(rect, true);
}

int TFlowLayout::Arrange(const QRect& rect, bool place) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    // spacing() can be -1 where the style names no single value; a negative gap would make items
    // overlap.
    const int gap = std::max(spacing(), 0);
    // Lines of items; a stretch takes the room its line has left.
    QList<QList<QLayoutItem*>> lines(1);
    int used = 0;
    for (QLayoutItem* item : items_) {
        const int width = item->spacerItem() ? 0 : item->sizeHint().width();
        // `used > 0` lets an item wider than the area stay on a line it starts. With a width of
        // 100 and a gap of 6, items of 40, 40 and 30 bring `used` to 40, then 86; 86 + 6 + 30 =
        // 122 sends the third to a new line.
        if (used > 0 && used + gap + width > area.width() && !item->spacerItem()) {
            // A stretch before the item goes along with it.
            QList<QLayoutItem*> next;
            if (lines.back().size() > 1 && lines.back().back()->spacerItem())
                next.append(lines.back().takeLast());
            lines.append(next);
            used = 0;
        }
        used += (used > 0 ? gap : 0) + width;
        lines.back().append(item);
    }
    int y = area.y();
    for (const QList<QLayoutItem*>& line : lines) {
        int height = 0;
        int width = 0;
        int stretches = 0;
        for (QLayoutItem* item : line) {
            height = std::max(height, item->sizeHint().height());
            if (item->spacerItem())
                ++stretches;
            else
                width += item->sizeHint().width() + gap;
        }
        // `width` counts a gap after each item, one more than lies between them, so one is added
        // back: items of 50 and 60 with a gap of 6 in an area of 200 leave 200 - 122 + 6 = 84.
        const int spare = std::max(0, area.width() - width + gap);
        int x = area.x();
        for (QLayoutItem* item : line) {
            if (item->spacerItem()) {
                x += spare / std::max(stretches, 1);
                continue;
            }
            const int itemWidth = std::min(item->sizeHint().width(), area.width());
            if (place)
                item->setGeometry(QRect(x, y, itemWidth, height));
            x += itemWidth + gap;
        }
        y += height + gap;
    }
    // The last line also added a gap below itself, which comes off here. Without items, the one
    // empty line leaves just the margins.
    return y - gap - area.y() + contentsMargins().top() + contentsMargins().bottom();
}
