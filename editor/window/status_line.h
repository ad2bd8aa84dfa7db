// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

// The line at the foot of the window that says what just happened. Its text
// is what a screen reader reads for it; Announce also tells a screen reader
// that is elsewhere, for what the user must know at once.
class TStatusLine : public QLabel {
    Q_OBJECT
public:
    explicit TStatusLine(QWidget* parent = nullptr);

    void Show(const QString& text);
    void Announce(const QString& text);
};
