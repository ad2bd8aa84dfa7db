// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/model/photo_import.h"

#include <vector>

class QWidget;

// Imports the photos off the window's thread while a progress dialog shows
// how far it got; the window stays responsive. Returns what was imported
// until the end or until the user cancelled.
std::vector<TImportedPhoto> ImportWithProgress(QWidget* parent, const QStringList& paths);
