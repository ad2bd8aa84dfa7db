// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// False for a file or folder that may not be written: one without any write
// permission bit (which holds even for root, as the owner meant it), or on a
// read-only file system, or that this user may not write.
bool IsWritablePath(const QString& path);
