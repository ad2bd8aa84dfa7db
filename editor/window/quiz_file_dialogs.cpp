// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/window/quiz_file_dialogs.h"

#include "catalogue/quiz_file.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {

// Asks for a file's path through Qt's dialogs or, once ChooseQuizFiles has set one, through a
// function that answers for all the choosers here. That function lives in one static, which Seam
// hands out by reference so that setter and choosers share it. The save choosers also complete the
// extension, for an answer from either source.
std::function<QString(const QString&)>& Seam()
{
    static std::function<QString(const QString&)> seam;
    return seam;
}

const QString kFilter = QStringLiteral("Quiz-Dateien (*.wildrix *.zip);;Alle Dateien (*)");

}  // namespace

QString ChooseQuizFileToOpen(QWidget* parent, const QString& start)
{
    if (Seam())
        return Seam()(start);
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Quiz-Datei öffnen"), start, kFilter);
}

QString ChooseQuizFileToSave(QWidget* parent, const QString& proposed)
{
    QString path = Seam() ? Seam()(proposed)
                          : QFileDialog::getSaveFileName(parent, QStringLiteral("Als Quiz-Datei weitergeben"),
                                                         proposed, kFilter);
    const QString extension = QString::fromUtf8(kQuizFileExtension.data(), kQuizFileExtension.size());
    // An empty path stays empty, so callers can still tell a cancelled choice. Case is ignored: a
    // name ending in ".WILDRIX" gets no second extension.
    if (!path.isEmpty() && !path.endsWith(extension, Qt::CaseInsensitive))
        path += extension;
    return path;
}

QString ChooseFileToPassOn(QWidget* parent, const QString& caption, const QString& proposed, const QString& filter)
{
    QString path = Seam() ? Seam()(proposed) : QFileDialog::getSaveFileName(parent, caption, proposed, filter);
    // Only what follows the last dot counts: "a.b.pdf" gives ".pdf".
    const QString extension = QLatin1Char('.') + QFileInfo(proposed).suffix();
    if (!path.isEmpty() && !path.endsWith(extension, Qt::CaseInsensitive))
        path += extension;
    return path;
}

namespace editor_seam {

void ChooseQuizFiles(std::function<QString(const QString&)> choose) { Seam() = std::move(choose); }

}  // namespace editor_seam
