// SPDX-License-Identifier: GPL-3.0-or-later
#include "test_seam.h"

#include "timer.h"

namespace test_seam {
namespace {

// `inAction` is true while `whileOpen` runs.
struct TSeamState {
    bool capturing = false;
    std::vector<TShownBox> boxes;
    bool inAction = false;
    std::function<void(const TShownBox&)> whileOpen;
};

TSeamState& State()
{
    static TSeamState state;
    return state;
}

}  // namespace

void CaptureBoxes() { State().capturing = true; }

void ShowBoxes() { State().capturing = false; }

std::vector<TShownBox> TakeBoxes()
{
    // The swap leaves the recorded list empty, so the next call gives just the boxes recorded
    // since this one.
    std::vector<TShownBox> boxes;
    boxes.swap(State().boxes);
    return boxes;
}

void WhileBoxOpen(std::function<void(const TShownBox&)> action)
{
    State().whileOpen = std::move(action);
}

void FireTick(TTimer& timer) { timer.Tick(); }

int CountdownStarts(const TTimer& timer) { return timer.countdownStarts_; }

bool Capturing() { return State().capturing; }

void Record(TShownBox box)
{
    TSeamState& state = State();
    // Recorded before the action runs, so the action can already take this box. A box opened
    // inside the action is recorded too, but `inAction` keeps it from running the action again.
    state.boxes.push_back(box);
    if (state.whileOpen && !state.inAction) {
        state.inAction = true;
        // A copy, because the action may call WhileBoxOpen and so replace the function that is
        // running.
        auto action = state.whileOpen;
        action(box);
        state.inAction = false;
    }
}

}  // namespace test_seam
