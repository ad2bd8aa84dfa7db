// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/model/quiz_program.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <csignal>
#include <sys/types.h>

// Finds the quiz executable and follows a started quiz through /proc. FollowQuiz notes the process
// id with its start time, QuizRuns reads both again and compares, and EndQuiz asks QuizRuns before
// each signal, so that a reused id is not hit.
QString FindQuizProgram(const QString& editorFolder)
{
    const QDir folder(editorFolder);
    for (const QString& candidate : {folder.filePath(QStringLiteral("wildrix")),
                                     folder.filePath(QStringLiteral("../app/wildrix"))}) {
        const QFileInfo file(candidate);
        if (file.isFile() && file.isExecutable())
            return file.canonicalFilePath();
    }
    return QStandardPaths::findExecutable(QStringLiteral("wildrix"));
}

namespace {

// The defaults stand for a process that could not be read.
struct TProcessState {
    char state = 0;
    qint64 began = -1;
};

// From /proc/PID/stat: "pid (name) S ppid ...", the start time its 22nd field.
TProcessState ReadState(qint64 pid)
{
    // 0 and 1 would name the process group and init.
    if (pid <= 1)
        return {};
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = stat.readAll();
    // The name may itself hold spaces and parentheses, so the last one ends it.
    const qsizetype end = line.lastIndexOf(')');
    if (end < 0)
        return {};
    // Skipping ") " makes the state, field 3, index 0; field 22 is therefore index 19, and 20
    // parts are needed.
    const QList<QByteArray> fields = line.mid(end + 2).split(' ');
    if (fields.size() < 20 || fields[0].isEmpty())
        return {};
    return {fields[0][0], fields[19].toLongLong()};
}

}  // namespace

TQuizProcess FollowQuiz(qint64 pid)
{
    return {pid, ReadState(pid).began};
}

bool QuizRuns(const TQuizProcess& quiz)
{
    const TProcessState now = ReadState(quiz.pid);
    // A start time of -1 on both sides would compare equal, hence the last condition.
    return now.state != 0 && now.state != 'Z' && now.state != 'X' && now.began == quiz.began && quiz.began >= 0;
}

void EndQuiz(const TQuizProcess& quiz)
{
    if (!QuizRuns(quiz))
        return;
    const auto pid = static_cast<pid_t>(quiz.pid);
    kill(pid, SIGTERM);
    // At most 100 looks, 20 ms apart; a quiz that ends early is noticed at the next one.
    for (int waited = 0; waited < 2000 && QuizRuns(quiz); waited += 20)
        QThread::msleep(20);
    if (QuizRuns(quiz))
        kill(pid, SIGKILL);
    // Even a forced end takes a moment; this wait gives up after about a second.
    for (int waited = 0; waited < 1000 && QuizRuns(quiz); waited += 20)
        QThread::msleep(20);
}
