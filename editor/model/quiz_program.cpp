// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/model/quiz_program.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <csignal>
#include <sys/types.h>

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

bool QuizRuns(qint64 pid)
{
    // 0 and 1 would name the process group and init.
    if (pid <= 1)
        return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    // "pid (name) S ...": the state follows the name's closing parenthesis.
    const QByteArray line = stat.readAll();
    const qsizetype end = line.lastIndexOf(')');
    return end >= 0 && end + 2 < line.size() && line[end + 2] != 'Z' && line[end + 2] != 'X';
}

void EndQuiz(qint64 pid)
{
    if (!QuizRuns(pid))
        return;
    kill(static_cast<pid_t>(pid), SIGTERM);
    for (int waited = 0; waited < 2000 && QuizRuns(pid); waited += 20)
        QThread::msleep(20);
    if (QuizRuns(pid))
        kill(static_cast<pid_t>(pid), SIGKILL);
    for (int waited = 0; waited < 1000 && QuizRuns(pid); waited += 20)
        QThread::msleep(20);
}
