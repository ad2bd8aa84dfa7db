// SPDX-License-Identifier: GPL-3.0-or-later
// The window's handlers: files, import, and the changes of rows.
#include "editor_window.h"

#include "catalogue/io_error.h"
#include "catalogue/load_animals.h"
#include "folder_access.h"
#include "import_progress.h"
#include "quiz_program.h"
#include "recent_folders.h"
#include "system_text.h"
#include "user_dialogs.h"

#include <QAbstractItemDelegate>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QStatusBar>
#include <QTableView>

namespace {

// Carries out what the user asks of the window: opening, saving, starting the quiz, and adding,
// replacing, moving or deleting animals. Whatever would replace or leave the document first passes
// through MaybeSave, which goes on to Save, SaveAs and SaveInto as needed. Pictures from files,
// the clipboard or a drop are imported first and then handed to the model, whose undo stack also
// tells whether there is anything to save. Handlers that save or start the quiz call FinishTyping
// first, so that text in an open cell is not left out.
const QString kTitle = QStringLiteral("Wildrix-Katalog");
constexpr int kListedErrors = 10;

QString Shown(const QString& folder) { return QDir::toNativeSeparators(folder); }

QStringList LocalFiles(const QList<QUrl>& urls)
{
    QStringList files;
    for (const QUrl& url : urls) {
        if (url.isLocalFile())
            files << url.toLocalFile();
    }
    return files;
}

// Says what ReplacedBy found: "einen Katalog und 3 Bilder, die ersetzt würden".
QString ReplacedText(const TReplacedFiles& replaced)
{
    // Expects that something is replaced: without pictures the text speaks of a catalogue,
    // whatever `replaced.catalogue` says. SaveAs asks Any() beforehand.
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
    // A file manager hands over the catalogue file itself, too.
    const QFileInfo given(path);
    // Only a file with exactly the catalogue's name is swapped for its folder; any other path goes
    // on as given and must be a folder.
    const QString folder =
        given.isFile() && given.fileName() == QLatin1String(kCatalogueFileName) ? given.absolutePath() : path;
    // Tested before MaybeSave, so that a wrong path does not first ask the user about unsaved
    // changes.
    if (!QFileInfo(folder).isDir()) {
        TellUser(this, kTitle, QStringLiteral("Den Ordner „%1“ gibt es nicht.").arg(Shown(folder)));
        return false;
    }
    // SetDocument below puts another document in place of this one, so its changes must be saved
    // or given up by now.
    if (!MaybeSave())
        return false;
    try {
        SetDocument(TCatalogueDocument::Open(folder));
    } catch (const EInOutError& e) {
        // An error without a system number is told as EIO, so that the message still gives a
        // cause.
        TellUser(this, kTitle,
                 QStringLiteral("Der Katalog in „%1“ lässt sich nicht lesen: %2")
                     .arg(Shown(folder), SystemErrorText(e.SystemError() != 0 ? e.SystemError() : EIO)));
        return false;
    }
    RememberFolder(model_->Document().Folder());
    // An empty table alone would not tell a new catalogue from a lost one.
    if (!QFileInfo::exists(model_->Document().CataloguePath()))
        statusBar()->showMessage(QStringLiteral("In „%1“ gibt es keine %2: Hier beginnt ein neuer Katalog.")
                                     .arg(Shown(model_->Document().Folder()), QLatin1String(kCatalogueFileName)));
    return true;
}

bool TEditorWindow::NewCatalogue(const QString& folder)
{
    // A folder with a catalogue is never taken as a new one: the user may open it or stop. This
    // comes before MaybeSave because OpenFolder calls that itself, and the user would be asked
    // twice.
    if (QFileInfo::exists(QDir(folder).filePath(QLatin1String(kCatalogueFileName)))) {
        const TAnswer answer = AskUser(this, kTitle,
                                       QStringLiteral("In „%1“ gibt es schon einen Katalog. Ihn öffnen?").arg(Shown(folder)),
                                       QStringLiteral("Öffnen"), QStringLiteral("Abbrechen"), false);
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
    // Three outcomes: Yes opens, No creates, and Cancel matches neither branch and leaves the
    // window as it is.
    const TAnswer answer = AskUser(this, kTitle,
                                   QStringLiteral("Einen vorhandenen Katalog öffnen oder einen neuen anlegen?"),
                                   QStringLiteral("Katalog öffnen …"), QStringLiteral("Neuer Katalog …"), true);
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
    const QString folder = ChooseFolder(this, QStringLiteral("Neuer Katalog – Ordner wählen"), QDir::homePath());
    if (!folder.isEmpty())
        NewCatalogue(folder);
}

// A name still being typed in a cell becomes part of the catalogue before
// it is saved, started or left.
void TEditorWindow::FinishTyping()
{
    // Without an open cell editor at the current index there is no widget, and nothing to finish.
    const QModelIndex index = table->currentIndex();
    QWidget* editor = table->indexWidget(index);
    QAbstractItemDelegate* delegate = table->itemDelegateForIndex(index);
    if (!editor || !delegate)
        return;
    // Commit before close: the commit takes the text from the editor into the model, and closing
    // first would lose it.
    emit delegate->commitData(editor);
    emit delegate->closeEditor(editor);
}

// True means that the caller may go on: nothing was changed, the user gave up the changes, or they
// are saved. False means that the user cancelled or that saving failed or was broken off, so the
// caller must leave the document alone.
bool TEditorWindow::MaybeSave()
{
    // Has to come before isClean: a name committed here pushes a command, and the stack is no
    // longer clean.
    FinishTyping();
    if (model_->UndoStack().isClean())
        return true;
    const TAnswer answer = AskUser(this, kTitle, QStringLiteral("Der Katalog wurde geändert. Die Änderungen speichern?"),
                                   QStringLiteral("Speichern"), QStringLiteral("Verwerfen"), true);
    if (answer == TAnswer::Cancel)
        return false;
    return answer == TAnswer::No || Save();
}

bool TEditorWindow::Save()
{
    FinishTyping();
    // Where the folder cannot be written, saving turns into choosing another one. SaveInto sets
    // the flag again once a save has worked.
    if (!writable_)
        return SaveAs();
    return SaveInto(model_->Document().Folder());
}

// False when the user cancels, the folder is read-only, replacing is declined or the save fails;
// until SaveInto is reached, nothing is written.
bool TEditorWindow::SaveAs()
{
    FinishTyping();
    const QString folder = ChooseFolder(this, QStringLiteral("Speichern unter – Ordner wählen"), QDir::homePath());
    if (folder.isEmpty())
        return false;
    // Asked before the question about replacing, which would be pointless for a folder that cannot
    // be written.
    if (!IsWritablePath(folder)) {
        TellUser(this, kTitle, QStringLiteral("Der Ordner „%1“ ist schreibgeschützt. Bitte einen anderen wählen.").arg(Shown(folder)));
        return false;
    }
    // Into its own folder it is a plain save; anywhere else nothing of the
    // user's is replaced unasked.
    if (QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) != model_->Document().Folder()) {
        // Only the answer Yes lets the save go on; any other answer ends it with the files in
        // `folder` as they were.
        const TReplacedFiles replaced = model_->Document().ReplacedBy(folder);
        if (replaced.Any() &&
            AskUser(this, kTitle,
                    QStringLiteral("Im Ordner „%1“ gibt es schon %2. Ersetzen?").arg(Shown(folder), ReplacedText(replaced)),
                    QStringLiteral("Ersetzen"), QStringLiteral("Abbrechen"), false, TAnswer::No) != TAnswer::Yes)
            return false;
    }
    return SaveInto(folder);
}

bool TEditorWindow::SaveInto(const QString& folder)
{
    // Save gives an error text, empty on success. On failure the undo stack keeps its unsaved
    // state, so MaybeSave will ask again.
    if (const QString error = model_->Document().Save(folder); !error.isEmpty()) {
        TellUser(this, kTitle, QStringLiteral("Der Katalog wurde nicht gespeichert.\n%1").arg(error));
        return false;
    }
    // From here on the save has worked. The clean mark is what MaybeSave and StartQuiz look at, so
    // it must not be set any earlier.
    writable_ = true;
    model_->UndoStack().setClean();
    RememberFolder(model_->Document().Folder());
    statusBar()->showMessage(QStringLiteral("Gespeichert in „%1“").arg(Shown(model_->Document().Folder())));
    ShowContent();
    return true;
}

void TEditorWindow::StartQuiz()
{
    FinishTyping();
    if (model_->rowCount() == 0) {
        TellUser(this, kTitle, QStringLiteral("Der Katalog hat noch keine Huftiere."));
        return;
    }
    // The quiz gets the folder and not the rows in memory, so changes must be on disk before it
    // starts. A document without a folder has to be saved even when nothing was changed. If the
    // save is cancelled or fails, the quiz does not start.
    if ((!model_->UndoStack().isClean() || model_->Document().Folder().isEmpty()) && !Save())
        return;
    const QString program = FindQuizProgram(QCoreApplication::applicationDirPath());
    if (program.isEmpty()) {
        TellUser(this, kTitle, QStringLiteral("Das Quiz „wildrix“ ist nicht zu finden."));
        return;
    }
    if (!StartProgram(program, model_->Document().Folder()))
        TellUser(this, kTitle, QStringLiteral("Das Quiz „%1“ lässt sich nicht starten.").arg(Shown(program)));
}

// Imports the photos and inserts those that worked from row `at` on. A photo that fails does not
// hold up the others: the errors are collected and told in one message.
void TEditorWindow::AddPhotos(const QStringList& paths, int at)
{
    if (paths.isEmpty())
        return;
    std::vector<TNewAnimal> animals;
    QStringList errors;
    // An empty `jpeg` marks a photo that could not be imported; `error` then says why.
    for (TImportedPhoto& photo : ImportWithProgress(this, paths)) {
        if (photo.jpeg.isEmpty())
            errors << photo.error;
        else
            animals.push_back({photo.name, photo.jpeg});
    }
    // Counted before the vector is moved away, since its size cannot be relied on afterwards.
    const int added = static_cast<int>(animals.size());
    model_->AddAnimals(std::move(animals), at);
    if (!errors.isEmpty()) {
        // Keeps the message short: of 13 errors, ten are listed and the last line reads "… und 3
        // weitere".
        const qsizetype more = errors.size() - kListedErrors;
        if (more > 0) {
            errors = errors.mid(0, kListedErrors);
            errors << QStringLiteral("… und %1 weitere").arg(more);
        }
        TellUser(this, kTitle, QStringLiteral("Nicht übernommen:\n%1").arg(errors.join(QLatin1Char('\n'))));
    }
    // AddAnimals limits `at` to the row count it found, which has since grown by `added`. Taking
    // that off again gives the first new row: with 5 rows, `at` 9 and 2 photos, they went in at 5,
    // and the smaller of 9 and 7 - 2 is 5.
    if (added > 0) {
        // The name is a proposal: ready to be typed over.
        SelectRow(std::clamp(at, 0, model_->rowCount() - added), TAnimalTableModel::NameColumn);
        table->setFocus();
        table->edit(table->currentIndex());
    }
}

void TEditorWindow::ReplacePicture(int row, const QString& path)
{
    if (row < 0 || row >= model_->rowCount())
        return;
    // No photo at all ends this without a message; a photo that failed comes back with an empty
    // `jpeg` and its error.
    const std::vector<TImportedPhoto> photos = ImportWithProgress(this, {path});
    if (photos.empty())
        return;
    if (photos.front().jpeg.isEmpty())
        TellUser(this, kTitle, QStringLiteral("Nicht übernommen:\n%1").arg(photos.front().error));
    else
        model_->ReplacePicture(row, photos.front().jpeg, QStringLiteral("Bild ersetzen"));
}

// Runs the stored picture through the import once more and puts the result in its place as one
// undo step.
void TEditorWindow::FitPicture()
{
    const int row = CurrentRow();
    if (row < 0)
        return;
    const TEditorRow& current = model_->Document().Rows()[static_cast<std::size_t>(row)];
    // Stands when the row has no picture at all; otherwise Bytes may put its own reason here.
    QString error = QStringLiteral("Es gibt kein Bild.");
    const QByteArray bytes = current.picture ? current.picture->Bytes(&error) : QByteArray();
    // Without bytes the import is skipped and `photo` stays empty, so the one test below catches
    // both failures. The message then takes `error` for bytes that could not be read and
    // `photo.error` for a failed import.
    const TImportedPhoto photo = bytes.isEmpty() ? TImportedPhoto{} : ImportPictureBytes(bytes, {});
    if (photo.jpeg.isEmpty()) {
        TellUser(this, kTitle, QStringLiteral("Das Bild lässt sich nicht einpassen: %1")
                                   .arg(bytes.isEmpty() ? error : photo.error));
        return;
    }
    model_->ReplacePicture(row, photo.jpeg, QStringLiteral("Bild einpassen"));
}

// Adds the clipboard's content at the end of the table. Files go before pixels when both are
// there, and go through AddPhotos like dropped ones.
void TEditorWindow::PastePicture()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    const int at = model_->rowCount();
    if (data && !LocalFiles(data->urls()).isEmpty()) {
        AddPhotos(LocalFiles(data->urls()), at);
        return;
    }
    if (!data || !data->hasImage()) {
        TellUser(this, kTitle, QStringLiteral("Die Zwischenablage enthält kein Bild."));
        return;
    }
    const TImportedPhoto photo = ImportImage(qvariant_cast<QImage>(data->imageData()), "Eingefügtes Bild");
    if (photo.jpeg.isEmpty()) {
        TellUser(this, kTitle, photo.error);
        return;
    }
    model_->AddAnimals({{photo.name, photo.jpeg}}, at);
    // `at` was the row count before the insertion, so it is now the index of the new row.
    SelectRow(at, TAnimalTableModel::NameColumn);
    table->edit(table->currentIndex());
}

void TEditorWindow::DeleteAnimal()
{
    const int row = CurrentRow();
    if (row < 0)
        return;
    // Refers into the document's rows, so it must not be used after DeleteAnimal has changed them.
    const TEditorRow& current = model_->Document().Rows()[static_cast<std::size_t>(row)];
    // Holds without a question where the row has no picture file on disk, as there is nothing the
    // user could keep.
    bool deletePicture = true;
    if (current.picture && !current.picture->File().isEmpty() && current.picture->Exists()) {
        const TAnswer answer = AskUser(
            this, kTitle,
            QStringLiteral("„%1“ aus dem Katalog löschen. Auch sein Bild „%2“ löschen? Das geschieht beim Speichern.")
                .arg(model_->data(model_->index(row, TAnimalTableModel::NameColumn), Qt::DisplayRole).toString(),
                     Shown(current.picture->File())),
            QStringLiteral("Bild auch löschen"), QStringLiteral("Bild behalten"), true);
        if (answer == TAnswer::Cancel)
            return;
        deletePicture = answer == TAnswer::Yes;
    }
    model_->DeleteAnimal(row, deletePicture);
    // The next animal has moved up into `row`; after the last one was deleted, the one before it
    // is selected. With an empty table this gives -1.
    SelectRow(std::min(row, model_->rowCount() - 1), TAnimalTableModel::NameColumn);
}

void TEditorWindow::MoveAnimal(int by)
{
    const int row = CurrentRow();
    const int to = row + by;
    // `row` needs a test of its own: with nothing selected it is negative, and -1 moved by 1 would
    // give the valid target 0.
    if (row < 0 || to < 0 || to >= model_->rowCount())
        return;
    // Read before the move, so that the selection returns to the same column in the new row.
    const int column = table->currentIndex().column();
    model_->MoveAnimal(row, to);
    SelectRow(to, column);
}

// One file dropped onto a row replaces its picture. Several cannot, so they are inserted below it:
// three files dropped onto row 4 go in from index 5 on. A drop between rows inserts at `row`
// itself.
void TEditorWindow::OnDropped(const QList<QUrl>& urls, int row, bool ontoRow)
{
    const QStringList files = LocalFiles(urls);
    if (files.isEmpty()) {
        TellUser(this, kTitle, QStringLiteral("Nur Dateien dieses Rechners lassen sich übernehmen."));
        return;
    }
    if (ontoRow && files.size() == 1)
        ReplacePicture(row, files.front());
    else
        AddPhotos(files, ontoRow ? row + 1 : row);
}

void TEditorWindow::closeEvent(QCloseEvent* event)
{
    // An ignored close event keeps the window open, so cancelling the question or a failed save
    // loses nothing.
    if (MaybeSave())
        event->accept();
    else
        event->ignore();
}

void TEditorWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Web addresses are let in here as well; OnDropped then sorts out the local files and tells
    // the user if there are none.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TEditorWindow::dropEvent(QDropEvent* event)
{
    // A drop on the window itself has no row, so the files are added at the end.
    OnDropped(event->mimeData()->urls(), model_->rowCount(), false);
    event->acceptProposedAction();
}
