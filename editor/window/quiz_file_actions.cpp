// SPDX-License-Identifier: GPL-3.0-or-later
// The window's handlers for quiz files: pass the catalogue on as one, and
// open one for viewing.
#include "editor/window/editor_window.h"

#include "catalogue/io_error.h"
#include "editor/model/quiz_file_export.h"
#include "editor/model/quiz_file_view.h"
#include "editor/window/dialog_seam.h"
#include "editor/window/editor_texts.h"
#include "editor/window/quiz_file_dialogs.h"
#include "editor/window/recent_folders.h"
#include "editor/window/status_line.h"

#include <QFileInfo>

bool TEditorWindow::OpenQuizFile(const QString& path)
{
    if (!MaybeSave())
        return false;
    try {
        auto view = std::make_unique<TQuizFileView>(path);
        TCatalogueDocument document = view->TakeDocument();
        SetDocument(std::move(document), std::move(view));
    } catch (const EInOutError& error) {
        TellUser(this, QStringLiteral("Quiz-Datei öffnen"), QString::fromStdString(error.what()));
        return false;
    }
    // "Zuletzt geöffnet" opens it again as OpenFolder takes it.
    RememberFolder(QFileInfo(path).absoluteFilePath());
    return true;
}

void TEditorWindow::ChooseAndOpenQuizFile()
{
    const QString file = ChooseQuizFileToOpen(this, QDir::homePath());
    if (!file.isEmpty())
        OpenQuizFile(file);
}

bool TEditorWindow::PassOnAsQuizFile()
{
    FinishTyping();
    if (model_->rowCount() == 0) {
        TellUser(this, QStringLiteral("Als Quiz-Datei weitergeben"), QStringLiteral("Der Katalog hat noch keine Huftiere."));
        return false;
    }
    // What is passed on is what is saved: a quiz file viewed here and
    // changed goes into a folder of the user's first.
    if ((!model_->UndoStack().isClean() || model_->Document().Folder().isEmpty()) && !Save())
        return false;
    const QFileInfo folder(quizView_ ? quizView_->File() : model_->Document().Folder());
    const QString name = quizView_ ? folder.completeBaseName() : folder.fileName();
    const QString file = ChooseQuizFileToSave(this, folder.dir().filePath(name + QStringLiteral(".wildrix")));
    if (file.isEmpty())
        return false;
    if (const QString error = ExportQuizFile(model_->Document(), file); !error.isEmpty()) {
        TellUser(this, QStringLiteral("Als Quiz-Datei weitergeben"),
                 QStringLiteral("Die Quiz-Datei wurde nicht geschrieben.\n%1").arg(error));
        return false;
    }
    status->Announce(QStringLiteral("Als Quiz-Datei „%1“ weitergegeben: doppelt anklicken spielt sie.").arg(ShownPath(file)));
    return true;
}
