// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/model/file_error_text.h"

#include "checks/german_text.h"

// Passes errno values to the shared German error texts and converts the results from UTF-8 to
// QString.
QString SystemErrorText(int errnoValue) { return QString::fromStdString(GermanSystemError(errnoValue)); }

QString FolderErrorText(int errnoValue) { return QString::fromStdString(GermanFolderError(errnoValue)); }
