// SPDX-License-Identifier: GPL-3.0-or-later
// The window's handlers that pass the catalogue on for every device: as
// one web page, and as a package for a learning platform.
#include "editor/window/editor_window.h"

#include "editor/model/quiz_file_view.h"
#include "editor/window/dialog_seam.h"
#include "editor/window/editor_texts.h"
#include "editor/window/quiz_file_dialogs.h"

#include <QFileInfo>
#include <QStatusBar>

namespace {

struct TFormTexts {
    QString caption, extension, filter, notWritten, done;
};

TFormTexts TextsOf(THandoutForm form)
{
    if (form == THandoutForm::WebPage)
        return {QStringLiteral("Als Webseite weitergeben"), QStringLiteral(".html"),
                QStringLiteral("Webseiten (*.html *.htm);;Alle Dateien (*)"),
                QStringLiteral("Die Webseite wurde nicht geschrieben."),
                QStringLiteral("Als Webseite „%1“ weitergegeben: sie spielt in jedem Browser, auch ohne Netz.")};
    return {QStringLiteral("Für die Lernplattform (SCORM)"), QStringLiteral(".zip"),
            QStringLiteral("SCORM-Pakete (*.zip);;Alle Dateien (*)"),
            QStringLiteral("Das Paket für die Lernplattform wurde nicht geschrieben."),
            QStringLiteral("Paket „%1“ geschrieben: in der Lernplattform als SCORM-Paket hochladen.")};
}

}  // namespace

bool TEditorWindow::PassOnHandout(THandoutForm form)
{
    const TFormTexts texts = TextsOf(form);
    FinishTyping();
    if (model_->rowCount() == 0) {
        TellUser(this, texts.caption, QStringLiteral("Der Katalog hat noch keine Huftiere."));
        return false;
    }
    // What is passed on is what is saved, as with a quiz file: a quiz file
    // viewed here goes into a folder of the user's first.
    if ((!model_->UndoStack().isClean() || model_->Document().Folder().isEmpty()) && !Save())
        return false;
    const QFileInfo folder(quizView_ ? quizView_->File() : model_->Document().Folder());
    const QString name = quizView_ ? folder.completeBaseName() : folder.fileName();
    const QString file =
        ChooseFileToPassOn(this, texts.caption, folder.dir().filePath(name + texts.extension), texts.filter);
    if (file.isEmpty())
        return false;
    if (const QString error = ExportHandout(model_->Document(), file, name, form); !error.isEmpty()) {
        TellUser(this, texts.caption, QStringLiteral("%1\n%2").arg(texts.notWritten, error));
        return false;
    }
    statusBar()->showMessage(texts.done.arg(ShownPath(file)));
    return true;
}
