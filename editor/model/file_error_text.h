// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The system's reason for a failed file operation, in German.
QString SystemErrorText(int errnoValue);
// The same for a file written into a folder: one that may not be written
// is read-only.
QString FolderErrorText(int errnoValue);
