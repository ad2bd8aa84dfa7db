// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/model/quiz_program.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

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
