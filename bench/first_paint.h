// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

// Ends the event loop right after `window` has painted itself once.
inline void QuitAfterFirstPaint(QWidget* window)
{
    struct TWatcher : QObject {
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                QTimer::singleShot(0, qApp, &QApplication::quit);
            return false;
        }
    };
    window->installEventFilter(new TWatcher);
}
