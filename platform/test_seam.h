// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs.h"

#include <functional>
#include <string>
#include <vector>

class TTimer;

// Lets tests drive the window without a user: boxes are recorded instead of
// blocking, and timer ticks are fired on demand.
namespace test_seam {

struct TShownBox {
    enum class TKind { Information, Error } kind;
    std::string title;  // empty for an error box
    std::string text;
};

// From now on boxes are recorded and return at once; or, for tests of the
// boxes themselves, shown again.
void CaptureBoxes();
void ShowBoxes();
std::vector<TShownBox> TakeBoxes();

// Runs while a recorded box is "open", e.g. to fire ticks behind it; not
// again for a box opened from inside the action. A recorded error box
// answers OK.
void WhileBoxOpen(std::function<void(const TShownBox&)> action);

// Runs the timer's tick handler as if its interval had run out.
void FireTick(TTimer& timer);

// How often the timer's countdown has been (re)started.
int CountdownStarts(const TTimer& timer);

bool Capturing();
void Record(TShownBox box);

}  // namespace test_seam
