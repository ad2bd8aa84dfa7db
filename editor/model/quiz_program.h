// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The quiz `wildrix` for an editor whose binary lies in `editorFolder`: the
// one beside it (installed), the one of the build tree (../app/wildrix), or
// the first on PATH. Empty when there is none.
QString FindQuizProgram(const QString& editorFolder);
