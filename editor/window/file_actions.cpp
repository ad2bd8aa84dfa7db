// SPDX-License-Identifier: GPL-3.0-or-later
// The window's handlers for catalogues: open, make, save, start the quiz, close.
#include "editor/window/editor_window.h"

#include "catalogue/io_error.h"
#include "catalogue/load_animals.h"
#include "editor/model/file_error_text.h"
#include "editor/model/folder_access.h"
#include "editor/model/quiz_file_view.h"
#include "editor/model/quiz_program.h"
#include "editor/window/credit_panel.h"
#include "editor/window/dialog_seam.h"
#include "editor/window/editor_texts.h"
#include "editor/window/problem_panel.h"
#include "editor/window/status_line.h"
#include "editor/window/recent_folders.h"

#include <QAbstractItemDelegate>
#include <QDir>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTableView>

#include <cerrno>

namespace {

// Says what ReplacedBy found: "einen Katalog und 3 Bilder, die ersetzt würden".
QString ReplacedText(const TReplacedFiles& replaced)
{
    const qsizetype pictures = replaced.pictures.size();
    const QString picturesText = pictures == 1 ? QStringLiteral("1 Bild") : QStringLiteral("%1 Bilder").arg(pictures);
    if (pictures == 0)
        return QStringLiteral("einen Katalog, der ersetzt würde");
    if (!replaced.catalogue)
        return picturesText + (pictures == 1 ? QStringLiteral(", das ersetzt würde") : QStringLiteral(", die ersetzt würden"));
    return QStringLiteral("einen Katalog und %1, die ersetzt würden").arg(picturesText);
}

}  // namespace

bool TEditorWindow::OpenFolder(const QString& path)
{
    if (TQuizFileView::IsQuizFile(path))
        return OpenQuizFile(path);
    // A file manager hands over the catalogue file itself, too.
    const QFileInfo given(path);
    const QString folder =
        given.isFile() && given.fileName() == QLatin1String(kCatalogueFileName) ? given.absolutePath() : path;
    if (!QFileInfo(folder).isDir()) {
        // A pipe or a device is no file to open, and no folder either.
        TellUser(this, QStringLiteral("Katalog öffnen"),
                 QFileInfo::exists(folder)
                     ? QStringLiteral("„%1“ ist weder ein Ordner noch eine gewöhnliche Datei.").arg(ShownPath(folder))
                     : QStringLiteral("Den Ordner „%1“ gibt es nicht.").arg(ShownPath(folder)));
        return false;
    }
    if (!MaybeSave())
        return false;
    try {
        SetDocument(TCatalogueDocument::Open(folder));
    } catch (const EInOutError& e) {
        TellUser(this, QStringLiteral("Katalog nicht lesbar"),
                 QStringLiteral("Der Katalog in „%1“ lässt sich nicht lesen: %2")
                     .arg(ShownPath(folder), SystemErrorText(e.SystemError() != 0 ? e.SystemError() : EIO)));
        return false;
    }
    RememberFolder(model_->Document().Folder());
    // An empty table alone would not tell a new catalogue from a lost one.
    if (!QFileInfo::exists(model_->Document().CataloguePath()))
        status->Announce(QStringLiteral("In „%1“ gibt es keine %2: Hier beginnt ein neuer Katalog.")
                             .arg(ShownPath(model_->Document().Folder()), QLatin1String(kCatalogueFileName)));
    return true;
}

bool TEditorWindow::NewCatalogue(const QString& folder)
{
    if (QFileInfo::exists(QDir(folder).filePath(QLatin1String(kCatalogueFileName)))) {
        const TAnswer answer = AskUser(this, QStringLiteral("Neuer Katalog"),
                                       QStringLiteral("In „%1“ gibt es schon einen Katalog. Ihn öffnen?").arg(ShownPath(folder)),
                                       QStringLiteral("Ö&ffnen"), QStringLiteral("&Abbrechen"), false);
        return answer == TAnswer::Yes && OpenFolder(folder);
    }
    if (!MaybeSave())
        return false;
    SetDocument(TCatalogueDocument(folder));
    RememberFolder(model_->Document().Folder());
    return true;
}

void TEditorWindow::AskForCatalogue()
{
    const TAnswer answer = AskUser(this, QStringLiteral("Katalog wählen"),
                                   QStringLiteral("Einen vorhandenen Katalog öffnen oder einen neuen anlegen?"),
                                   QStringLiteral("Katalog ö&ffnen …"), QStringLiteral("&Neuer Katalog …"), true);
    if (answer == TAnswer::Yes)
        ChooseAndOpen();
    else if (answer == TAnswer::No)
        ChooseAndCreate();
}

void TEditorWindow::ChooseAndOpen()
{
    const QString folder = ChooseFolder(this, QStringLiteral("Katalog öffnen – Ordner wählen"), model_->Document().Folder());
    if (!folder.isEmpty())
        OpenFolder(folder);
}

void TEditorWindow::ChooseAndCreate()
{
    const QString folder = ChooseFolder(this, QStringLiteral("Neuer Katalog – Ordner wählen"), QDir::homePath(), true);
    if (!folder.isEmpty() && MakeChosenFolder(folder, QStringLiteral("Neuer Katalog")))
        NewCatalogue(folder);
}

// A new folder name typed or chosen in a folder chooser is made at once,
// for "Neuer Katalog" as for "Speichern unter".
bool TEditorWindow::MakeChosenFolder(const QString& folder, const QString& title)
{
    errno = 0;
    if (QFileInfo(folder).isDir() || QDir().mkpath(folder))
        return true;
    TellUser(this, title, QStringLiteral("Der Ordner „%1“ lässt sich nicht anlegen: %2")
                              .arg(ShownPath(folder), SystemErrorText(errno != 0 ? errno : EIO)));
    return false;
}

// A name still being typed in a cell, or a credit in its field, becomes
// part of the catalogue before it is saved, started or left.
void TEditorWindow::FinishTyping()
{
    credits->Commit();
    const QModelIndex index = table->currentIndex();
    QWidget* editor = table->indexWidget(index);
    QAbstractItemDelegate* delegate = table->itemDelegateForIndex(index);
    if (!editor || !delegate)
        return;
    emit delegate->commitData(editor);
    emit delegate->closeEditor(editor);
}

bool TEditorWindow::MaybeSave()
{
    FinishTyping();
    if (model_->UndoStack().isClean())
        return true;
    const TAnswer answer = AskUser(this, QStringLiteral("Ungespeicherte Änderungen"),
                                   QStringLiteral("Der Katalog wurde geändert. Die Änderungen speichern?"),
                                   QStringLiteral("&Speichern"), QStringLiteral("&Verwerfen"), true);
    if (answer == TAnswer::Cancel)
        return false;
    return answer == TAnswer::No || Save();
}

bool TEditorWindow::Save()
{
    FinishTyping();
    if (!writable_)
        return SaveAs();
    return SaveInto(model_->Document().Folder());
}

bool TEditorWindow::SaveAs()
{
    FinishTyping();
    const QString folder =
        ChooseFolder(this, QStringLiteral("Speichern unter – Ordner wählen"), QDir::homePath(), true);
    if (folder.isEmpty())
        return false;
    if (!MakeChosenFolder(folder, QStringLiteral("Speichern unter")))
        return false;
    if (!IsWritablePath(folder)) {
        TellUser(this, QStringLiteral("Speichern unter"), QStringLiteral("Der Ordner „%1“ ist schreibgeschützt. Bitte wählen Sie einen anderen.").arg(ShownPath(folder)));
        return false;
    }
    // Into its own folder it is a plain save; anywhere else nothing of the
    // user's is replaced unasked.
    if (QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) != model_->Document().Folder()) {
        const TReplacedFiles replaced = model_->Document().ReplacedBy(folder);
        if (replaced.Any() &&
            AskUser(this, QStringLiteral("Dateien ersetzen?"),
                    QStringLiteral("Im Ordner „%1“ gibt es schon %2. Ersetzen?").arg(ShownPath(folder), ReplacedText(replaced)),
                    QStringLiteral("&Ersetzen"), QStringLiteral("&Abbrechen"), false, TAnswer::No) != TAnswer::Yes)
            return false;
    }
    return SaveInto(folder);
}

bool TEditorWindow::SaveInto(const QString& folder)
{
    if (const QString error = model_->Document().Save(folder); !error.isEmpty()) {
        TellUser(this, QStringLiteral("Nicht gespeichert"), QStringLiteral("Der Katalog wurde nicht gespeichert.\n%1").arg(error));
        return false;
    }
    writable_ = true;
    model_->UndoStack().setClean();
    // Writing the settings at every save would cost more than the save.
    if (RecentFolders().value(0) != model_->Document().Folder())
        RememberFolder(model_->Document().Folder());
    status->Announce(QStringLiteral("Gespeichert in „%1“").arg(ShownPath(model_->Document().Folder())));
    // The records are as they were: the title, the actions and the
    // pictures' problems may have changed.
    Refresh();
    problems->ShowSaved(model_->Document());
    return true;
}

void TEditorWindow::StartQuiz()
{
    FinishTyping();
    if (model_->rowCount() == 0) {
        TellUser(this, QStringLiteral("Quiz starten"), QStringLiteral("Der Katalog hat noch keine Huftiere."));
        return;
    }
    if ((!model_->UndoStack().isClean() || model_->Document().Folder().isEmpty()) && !Save())
        return;
    const QString program = FindQuizProgram(QCoreApplication::applicationDirPath());
    if (program.isEmpty()) {
        TellUser(this, QStringLiteral("Quiz starten"), QStringLiteral("Das Quiz „wildrix“ ist nicht zu finden."));
        return;
    }
    // One quiz window at a time: the one started before, still on the
    // catalogue as it was, ends, and a new one shows the saved catalogue.
    EndQuiz(quiz_);
    qint64 pid = 0;
    const bool started = StartProgram(program, model_->Document().Folder(), &pid);
    quiz_ = FollowQuiz(pid);
    if (!started)
        TellUser(this, QStringLiteral("Quiz starten"), QStringLiteral("Das Quiz „%1“ lässt sich nicht starten.").arg(ShownPath(program)));
}

void TEditorWindow::closeEvent(QCloseEvent* event)
{
    if (MaybeSave())
        event->accept();
    else
        event->ignore();
}
