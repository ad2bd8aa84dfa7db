// SPDX-License-Identifier: GPL-3.0-or-later
// The window's handlers for photos: add, replace, fit, paste and drop.
#include "editor/window/editor_window.h"

#include "editor/window/dialog_seam.h"
#include "editor/window/editor_texts.h"
#include "editor/window/import_progress.h"

#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QTableView>

namespace {

constexpr int kListedErrors = 10;

QStringList LocalFiles(const QList<QUrl>& urls)
{
    QStringList files;
    for (const QUrl& url : urls) {
        if (url.isLocalFile())
            files << url.toLocalFile();
    }
    return files;
}

}  // namespace

void TEditorWindow::AddPhotos(const QStringList& paths, int at)
{
    if (paths.isEmpty())
        return;
    std::vector<TNewAnimal> animals;
    QStringList errors;
    for (TImportedPhoto& photo : ImportWithProgress(this, paths)) {
        if (photo.jpeg.isEmpty())
            errors << photo.error;
        else
            animals.push_back({photo.name, photo.jpeg});
    }
    const int added = static_cast<int>(animals.size());
    model_->AddAnimals(std::move(animals), at);
    if (!errors.isEmpty()) {
        const qsizetype more = errors.size() - kListedErrors;
        if (more > 0) {
            errors = errors.mid(0, kListedErrors);
            errors << QStringLiteral("… und %1 weitere").arg(more);
        }
        TellUser(this, EditorTitle(), QStringLiteral("Nicht übernommen:\n%1").arg(errors.join(QLatin1Char('\n'))));
    }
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
    const std::vector<TImportedPhoto> photos = ImportWithProgress(this, {path});
    if (photos.empty())
        return;
    if (photos.front().jpeg.isEmpty())
        TellUser(this, EditorTitle(), QStringLiteral("Nicht übernommen:\n%1").arg(photos.front().error));
    else
        model_->ReplacePicture(row, photos.front().jpeg, QStringLiteral("Bild ersetzen"));
}

void TEditorWindow::FitPicture()
{
    const int row = CurrentRow();
    if (row < 0)
        return;
    const TEditorRow& current = model_->Document().Rows()[static_cast<std::size_t>(row)];
    QString error = QStringLiteral("Es gibt kein Bild.");
    const QByteArray bytes = current.picture ? current.picture->Bytes(&error) : QByteArray();
    const TImportedPhoto photo = bytes.isEmpty() ? TImportedPhoto{} : ImportPictureBytes(bytes, {});
    if (photo.jpeg.isEmpty()) {
        TellUser(this, EditorTitle(), QStringLiteral("Das Bild lässt sich nicht einpassen: %1")
                                   .arg(bytes.isEmpty() ? error : photo.error));
        return;
    }
    model_->ReplacePicture(row, photo.jpeg, QStringLiteral("Bild einpassen"));
}

void TEditorWindow::PastePicture()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    const int at = model_->rowCount();
    if (data && !LocalFiles(data->urls()).isEmpty()) {
        AddPhotos(LocalFiles(data->urls()), at);
        return;
    }
    if (!data || !data->hasImage()) {
        TellUser(this, EditorTitle(), QStringLiteral("Die Zwischenablage enthält kein Bild."));
        return;
    }
    const TImportedPhoto photo = ImportImage(qvariant_cast<QImage>(data->imageData()), "Eingefügtes Bild");
    if (photo.jpeg.isEmpty()) {
        TellUser(this, EditorTitle(), photo.error);
        return;
    }
    model_->AddAnimals({{photo.name, photo.jpeg}}, at);
    SelectRow(at, TAnimalTableModel::NameColumn);
    table->edit(table->currentIndex());
}

void TEditorWindow::OnDropped(const QList<QUrl>& urls, int row, bool ontoRow)
{
    const QStringList files = LocalFiles(urls);
    if (files.isEmpty()) {
        TellUser(this, EditorTitle(), QStringLiteral("Nur Dateien dieses Rechners lassen sich übernehmen."));
        return;
    }
    if (ontoRow && files.size() == 1)
        ReplacePicture(row, files.front());
    else
        AddPhotos(files, ontoRow ? row + 1 : row);
}

void TEditorWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TEditorWindow::dropEvent(QDropEvent* event)
{
    OnDropped(event->mimeData()->urls(), model_->rowCount(), false);
    event->acceptProposedAction();
}
