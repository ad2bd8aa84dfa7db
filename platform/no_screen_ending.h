// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// While it lives, Qt's end for want of a screen (no DISPLAY or
// WAYLAND_DISPLAY, a display that does not answer, no platform plugin) is a
// German line on the error output and status 1, where Qt would abort with
// English lines. Qt's other messages of that time are passed on when it
// goes. Lives around the making of the application object.
class TNoScreenEnding {
public:
    explicit TNoScreenEnding(std::string program);
    ~TNoScreenEnding();
    TNoScreenEnding(const TNoScreenEnding&) = delete;
    TNoScreenEnding& operator=(const TNoScreenEnding&) = delete;
};

// The German line, after "PROGRAM: ".
std::string NoScreenText();
