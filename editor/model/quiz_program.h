// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The quiz `wildrix` for an editor whose binary lies in `editorFolder`: the
// one beside it (installed), the one of the build tree (../app/wildrix), or
// the first on PATH. Empty when there is none.
QString FindQuizProgram(const QString& editorFolder);

// Whether the quiz this editor started as process `pid` still runs; one
// that has ended but was not reaped yet does not.
bool QuizRuns(qint64 pid);
// Asks it to end, and forces it after two seconds; returns once it is gone.
void EndQuiz(qint64 pid);
