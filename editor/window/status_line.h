// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

class TSpokenNotice;

// The line at the foot of the window that says what just happened. Show
// only shows; Announce also says it at once to a screen reader, wherever its
// focus is, for what the user must know. A long text takes further lines
// rather than being cut at the window's edge.
class TStatusLine : public QLabel {
    Q_OBJECT
public:
    explicit TStatusLine(QWidget* parent);

    void Show(const QString& text);
    void Announce(const QString& text);
    // Empties the line if it still says `text`, which is no longer so.
    void Withdraw(const QString& text);

    // As high as its text needs at its width: the status bar's layout
    // would measure a wrapped text at a narrow width, and grow far too high.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return false; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    TSpokenNotice* notice_;
};
