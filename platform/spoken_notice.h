// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <functional>

// A line that only a screen reader hears, whatever has the focus. Orca (43,
// over Qt 6.4's AT-SPI bridge) passes over text and name changes of controls
// without the focus, and Qt's alert events never reach it; a notification
// that is shown it reads at once. The notice takes no room and no focus.
class TSpokenNotice : public QWidget {
public:
    explicit TSpokenNotice(QWidget* parent);

    // Each call is heard, also the same words again; a later one cuts an
    // earlier one short, so one change is one call.
    void Say(const QString& text);
};

namespace spoken_notice_seam {

// Hears what Say says, instead of a screen reader; empty to end.
void Listen(std::function<void(const QString&)> listener);

}  // namespace spoken_notice_seam
