// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QString>

// A folder or file as its user reads it.
inline QString ShownPath(const QString& path) { return QDir::toNativeSeparators(path); }
