// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The quiz `wildrix` for an editor whose binary lies in `editorFolder`: the
// one beside it (installed), the one of the build tree (../app/wildrix), or
// the first on PATH. Empty when there is none.
QString FindQuizProgram(const QString& editorFolder);

// A quiz this editor started: its process id and when the process began,
// so that a later process given the same id is never taken for it.
struct TQuizProcess {
    qint64 pid = 0;
    qint64 began = -1;
};
// To be called right after the start; none for a pid of 0.
TQuizProcess FollowQuiz(qint64 pid);
// Whether it still runs; one that has ended but was not reaped yet does not.
bool QuizRuns(const TQuizProcess& quiz);
// Asks it to end, and forces it after two seconds; returns once it is gone.
void EndQuiz(const TQuizProcess& quiz);
