// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/window/keyboard_splitter.h"

#include <QKeyEvent>
#include <QPainter>

namespace {

// Makes splitter handles work from the keyboard. QSplitter calls createHandle when it needs a
// handle and gets a THandle, which takes the focus, turns arrow keys into moves of kStep pixels
// and shows by its colour that it has the focus.
constexpr int kStep = 24;

class THandle : public QSplitterHandle {
public:
    THandle(Qt::Orientation orientation, QSplitter* parent) : QSplitterHandle(orientation, parent)
    {
        setFocusPolicy(Qt::TabFocus);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const bool horizontal = orientation() == Qt::Horizontal;
        // The handle's place within the splitter, which is what moveSplitter expects: at x = 200,
        // Left asks for 176.
        const int position = horizontal ? x() : y();
        int by = 0;
        switch (event->key()) {
        case Qt::Key_Left: by = horizontal ? -kStep : 0; break;
        case Qt::Key_Right: by = horizontal ? kStep : 0; break;
        case Qt::Key_Up: by = horizontal ? 0 : -kStep; break;
        case Qt::Key_Down: by = horizontal ? 0 : kStep; break;
        default: QSplitterHandle::keyPressEvent(event); return;
        }
        // closestLegalPosition holds the move to what the neighbours' size limits allow.
        if (by != 0)
            moveSplitter(closestLegalPosition(position + by));
        // Arrows across the handle's axis are accepted too, so they do not go on to the parent
        // widget.
        event->accept();
    }

    void paintEvent(QPaintEvent* event) override
    {
        QSplitterHandle::paintEvent(event);
        // Filled after the base class has painted, or the style's handle would cover the colour.
        if (hasFocus())
            QPainter(this).fillRect(rect(), palette().color(QPalette::Highlight));
    }

    void focusInEvent(QFocusEvent* event) override
    {
        QSplitterHandle::focusInEvent(event);
        update();
    }

    void focusOutEvent(QFocusEvent* event) override
    {
        QSplitterHandle::focusOutEvent(event);
        update();
    }
};

}  // namespace

TKeyboardSplitter::TKeyboardSplitter(Qt::Orientation orientation, const QString& name, QWidget* parent)
    : QSplitter(orientation, parent), name_(name)
{
}

QSplitterHandle* TKeyboardSplitter::createHandle()
{
    // Every handle of one splitter gets the same name, and the splitter owns it as its parent.
    auto* handle = new THandle(orientation(), this);
    handle->setAccessibleName(name_);
    handle->setAccessibleDescription(orientation() == Qt::Horizontal
                                         ? QStringLiteral("Mit den Pfeiltasten links und rechts verschieben")
                                         : QStringLiteral("Mit den Pfeiltasten hoch und runter verschieben"));
    handle->setToolTip(handle->accessibleDescription());
    return handle;
}
