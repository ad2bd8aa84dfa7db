// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

// The catalogue folders and quiz files used last, newest first, kept in
// the user's settings.
QStringList RecentFolders();
void RememberFolder(const QString& folder);
