// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// A logout, `kill` or Ctrl+C (SIGTERM, SIGHUP, SIGINT) ends the quiz after
// its unpacked copy of a quiz file is removed, on a thread of its own rather
// than in a signal handler. To be called before any other thread starts, so
// that every thread inherits the signals blocked.
void EndOnSignalRemoving();

// The folder to remove then; empty for none.
void RemoveOnSignal(const std::string& folder);
