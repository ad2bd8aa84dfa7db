// SPDX-License-Identifier: GPL-3.0-or-later
// The window's handlers for photos: add, replace, fit, credit, paste and drop.
#include "editor/window/editor_window.h"

#include "editor/model/photo_download.h"
#include "editor/model/quiz_file_view.h"
#include "editor/model/room_text.h"
#include "editor/window/dialog_seam.h"
#include "editor/window/credit_panel.h"
#include "editor/window/download_progress.h"
#include "editor/window/editor_texts.h"
#include "editor/window/import_progress.h"
#include "editor/window/status_line.h"

#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QTableView>
#include <QTimer>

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
    std::string firstUncut;  // of the row whose name is offered for typing
    for (TImportedPhoto& photo : ImportWithProgress(this, paths)) {
        if (photo.jpeg.isEmpty()) {
            errors << photo.error;
            continue;
        }
        if (animals.empty())
            firstUncut = photo.uncutName;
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
        TellUser(this, QStringLiteral("Bilder nicht übernommen"), QStringLiteral("Nicht übernommen:\n%1").arg(errors.join(QLatin1Char('\n'))));
    }
    if (added > 0) {
        // The name is a proposal: ready to be typed over.
        SelectRow(std::clamp(at, 0, model_->rowCount() - added), TAnimalTableModel::NameColumn);
        table->setFocus();
        table->edit(table->currentIndex());
        OfferUncutName(firstUncut);
        // After what is said of the opened name, which would cut it short;
        // with what the status line says of a name cut from a long file name.
        const QString name = table->currentIndex().data().toString();
        const QString cutNote = firstUncut.empty() ? QString() : status->text();
        QTimer::singleShot(0, status, [status = status, added, name, cutNote] {
            const QString came = added == 1 ? QStringLiteral("1 Foto übernommen") : QStringLiteral("%1 Fotos übernommen").arg(added);
            if (!cutNote.isEmpty())
                status->Announce(QStringLiteral("%1. %2").arg(came, cutNote));
            else if (added == 1)
                status->Announce(QStringLiteral("%1; sein Name „%2“ lässt sich jetzt überschreiben.").arg(came, name));
            else
                status->Announce(QStringLiteral("%1; der Name „%2“ des ersten lässt sich jetzt überschreiben.").arg(came, name));
        });
    }
}

// A name cut to the field from a long file name is shown whole in its
// cell's editor, marked as a typed name that is too long is: the user
// shortens it there, or Escape keeps the cut one.
void TEditorWindow::OfferUncutName(const std::string& uncut)
{
    auto* editor = qobject_cast<QLineEdit*>(table->indexWidget(table->currentIndex()));
    if (uncut.empty() || !editor)
        return;
    const QString cut = editor->text();
    editor->setText(QString::fromStdString(uncut));
    status->Show(QStringLiteral("Der Name aus dem Dateinamen ist %1; in der Tabelle steht er gekürzt als „%2“. "
                                "Kürzen Sie ihn selbst, oder Esc behält die Kürzung.")
                     .arg(RoomText(uncut), cut));
}

void TEditorWindow::ReplacePicture(int row, const QString& path)
{
    if (row < 0 || row >= model_->rowCount())
        return;
    const std::vector<TImportedPhoto> photos = ImportWithProgress(this, {path});
    if (photos.empty())
        return;
    if (photos.front().jpeg.isEmpty())
        TellUser(this, QStringLiteral("Bild nicht ersetzt"), QStringLiteral("Nicht übernommen:\n%1").arg(photos.front().error));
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
        TellUser(this, QStringLiteral("Bild einpassen"), QStringLiteral("Das Bild lässt sich nicht einpassen: %1")
                                   .arg(bytes.isEmpty() ? error : photo.error));
        return;
    }
    model_->ReplacePicture(row, photo.jpeg, QStringLiteral("Bild einpassen"));
}

void TEditorWindow::ShowCredit(int row)
{
    // What was typed for the animal shown before is its credit, not that of
    // the one chosen now.
    if (row != creditRow_)
        credits->Commit();
    creditRow_ = row;
    const TEditorRow* shown = row >= 0 ? &model_->Document().Rows()[static_cast<std::size_t>(row)] : nullptr;
    credits->Show(shown ? shown->picture->Credit() : TPhotoCredit{}, shown != nullptr);
}

void TEditorWindow::ChangeCredit(const TPhotoCredit& credit)
{
    const QString error = model_->SetCredit(creditRow_, credit);
    if (!error.isEmpty()) {
        TellUser(this, QStringLiteral("Bildnachweis"), error);
        Refresh();
    }
}

void TEditorWindow::PastePicture()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    const int at = model_->rowCount();
    if (data && !LocalFiles(data->urls()).isEmpty()) {
        AddPhotos(LocalFiles(data->urls()), at);
        return;
    }
    const TPastedPicture picture = data ? ReadPastedPicture(*data) : TPastedPicture{};
    if (picture.bytes.isEmpty() && picture.pixels.isNull()) {
        TellUser(this, QStringLiteral("Bild einfügen"), QStringLiteral("Die Zwischenablage enthält kein Bild."));
        return;
    }
    TakePicture(ImportOneWithProgress(this, [picture] { return ImportPastedPicture(picture, "Eingefügtes Bild"); }), at,
                false);
}

void TEditorWindow::TakePicture(const TImportedPhoto& photo, int row, bool ontoRow)
{
    if (photo.jpeg.isEmpty()) {
        TellUser(this, QStringLiteral("Bild einfügen"), photo.error);
        return;
    }
    if (ontoRow) {
        model_->ReplacePicture(row, photo.jpeg, QStringLiteral("Bild ersetzen"));
        return;
    }
    model_->AddAnimals({{photo.name, photo.jpeg}}, row);
    SelectRow(row, TAnimalTableModel::NameColumn);
    table->setFocus();
    table->edit(table->currentIndex());
    OfferUncutName(photo.uncutName);
}

void TEditorWindow::AddFromWeb(const QUrl& url, int row, bool ontoRow)
{
    QString error;
    const QByteArray bytes = DownloadWithProgress(this, url, &error);
    if (bytes.isEmpty()) {
        if (!error.isEmpty())
            TellUser(this, QStringLiteral("Bild aus dem Web"),
                     QStringLiteral("Das Bild von „%1“ wurde nicht übernommen.\n%2").arg(url.toDisplayString(), error));
        return;
    }
    // What the server sent is judged by its content, as any file is.
    std::string uncut;
    TImportedPhoto photo = ImportPictureBytes(bytes, NameFromFileName(url.fileName(), &uncut), url);
    photo.uncutName = uncut;
    if (photo.jpeg.isEmpty())
        photo.error = QStringLiteral("Was „%1“ geschickt hat, ist kein lesbares Bild.").arg(url.toDisplayString());
    TakePicture(photo, row, ontoRow);
}

void TEditorWindow::OnDropped(const QList<QUrl>& urls, int row, bool ontoRow)
{
    const QStringList files = LocalFiles(urls);
    if (files.isEmpty()) {
        // A browser drags one image; the first web address is it. Fetched
        // once the drop has returned, so that the browser is not kept
        // waiting for the end of its drag meanwhile.
        const auto web = std::find_if(urls.begin(), urls.end(), IsWebAddress);
        if (web != urls.end())
            QTimer::singleShot(0, this, [this, url = *web, row, ontoRow] { AddFromWeb(url, row, ontoRow); });
        else
            TellUser(this, QStringLiteral("Dateien übernehmen"),
                     QStringLiteral("Übernehmen lassen sich Dateien dieses Rechners und Bilder von Web-Adressen "
                                    "(http und https)."));
        return;
    }
    if (files.size() == 1 && TQuizFileView::HasQuizFileName(files.front()))
        OpenQuizFile(files.front());
    else if (ontoRow && files.size() == 1)
        ReplacePicture(row, files.front());
    else
        AddPhotos(files, ontoRow ? row + 1 : row);
}

void TEditorWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls() || event->mimeData()->hasImage())
        event->acceptProposedAction();
}

void TEditorWindow::dropEvent(QDropEvent* event)
{
    // Beside the table: added at its end, as the table takes it.
    const QMimeData* data = event->mimeData();
    if (data->hasUrls() || data->hasImage())
        model_->dropMimeData(data, Qt::CopyAction, model_->rowCount(), 0, {});
    event->acceptProposedAction();
}
