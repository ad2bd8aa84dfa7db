// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// Writes `bytes` to a temporary file next to `path` and renames it into
// place, so that a crash or a full disk leaves the old file whole. Returns a
// German error text, empty on success.
QString SaveFileAtomically(const QString& path, const QByteArray& bytes);
