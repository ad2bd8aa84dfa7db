// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/model/photo_import.h"

#include <functional>
#include <vector>

class QWidget;

// Imports the photos off the window's thread while a progress dialog shows
// how far it got; the window stays responsive. Returns what was imported
// until the end or until the user cancelled.
std::vector<TImportedPhoto> ImportWithProgress(QWidget* parent, const QStringList& paths);
// One import off the window's thread, such as a pasted picture's; a dialog
// shows that it is under way once it has taken half a second.
inline constexpr int kProgressAfterMs = 500;
TImportedPhoto ImportOneWithProgress(QWidget* parent, const std::function<TImportedPhoto()>& import);
