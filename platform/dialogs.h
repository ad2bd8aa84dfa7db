// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// A modal information box with one OK button. Timer ticks go on while it is
// open.
void ShowMessageBox(const std::string& title, const std::string& text);

enum class TErrorChoice { Ok, Abort };

// The standard error box: the text with an error icon, OK and Abort.
// Escape and closing the box answer OK.
TErrorChoice ShowErrorBox(const std::string& text);
