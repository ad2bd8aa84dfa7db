// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QAccessibleEvent;

// The events the editor sends to a screen reader beyond Qt's own. Qt drops
// them unless a bridge is active (none is on the offscreen platform), so a
// test may listen here instead.
bool ScreenReaderListens();
void TellScreenReader(QAccessibleEvent& event);

namespace editor_seam {

// Instead of the bridge; empty to end.
void ListenAsScreenReader(std::function<void(QAccessibleEvent*)> listen);

}  // namespace editor_seam
