// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "object.h"

// Every event handler runs through one of these, so that no C++ exception
// crosses the event loop.

// An escaping error is shown in the standard error box; Abort ends the
// program at once, OK goes on with the state the handler left.
void RunHandler(const TNotifyEvent& handler, TObject* sender);

// An escaping error is dropped without a word.
void RunTimerHandler(const TNotifyEvent& handler, TObject* sender);
