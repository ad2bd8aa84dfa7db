// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/window/recent_folders.h"

#include <QSettings>

namespace {

// Reads the stored list anew at each call and writes it back whole, holding nothing in between.
constexpr int kRemembered = 8;
const char* const kKey = "zuletztGeoeffnet";

}  // namespace

QStringList RecentFolders()
{
    return QSettings().value(QLatin1String(kKey)).toStringList();
}

void RememberFolder(const QString& folder)
{
    QStringList folders = RecentFolders();
    // Taken out before it is put first, so a path used again moves up instead of being listed
    // twice.
    folders.removeAll(folder);
    folders.prepend(folder);
    while (folders.size() > kRemembered)
        folders.removeLast();
    QSettings().setValue(QLatin1String(kKey), folders);
}
