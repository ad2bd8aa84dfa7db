// SPDX-License-Identifier: GPL-3.0-or-later
#include "handler_dispatch.h"

#include "dialogs.h"

#include <cstdlib>
#include <exception>
#include <string>

// Calls event handlers and stops their exceptions here; one variant reports the error, the other
// drops it. An unset handler is skipped.
void RunHandler(const TNotifyEvent& handler, TObject* sender)
{
    if (!handler)
        return;
    std::string error;
    try {
        handler(sender);
        return;
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "Unknown error";
    }
    // Runs after the catch blocks, so the box's event loop starts with no exception being handled.
    if (ShowErrorBox(error) == TErrorChoice::Abort)
        std::_Exit(EXIT_FAILURE);
}

void RunTimerHandler(const TNotifyEvent& handler, TObject* sender)
{
    if (!handler)
        return;
    try {
        handler(sender);
    } catch (...) {
    }
}
