// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/window/screen_reader.h"

#include <QAccessible>

namespace {

// Hands each event to one receiver: the listener if one is set, otherwise Qt's accessibility. The
// listener is a shared static, so setting it changes both functions below at once.
std::function<void(QAccessibleEvent*)>& Listener()
{
    static std::function<void(QAccessibleEvent*)> listener;
    return listener;
}

}  // namespace

bool ScreenReaderListens() { return Listener() || QAccessible::isActive(); }

void TellScreenReader(QAccessibleEvent& event)
{
    // The listener gets a pointer to the caller's event, which stays the caller's.
    if (Listener())
        Listener()(&event);
    else
        QAccessible::updateAccessibility(&event);
}

namespace editor_seam {

void ListenAsScreenReader(std::function<void(QAccessibleEvent*)> listen) { Listener() = std::move(listen); }

}  // namespace editor_seam
