// SPDX-License-Identifier: GPL-3.0-or-later
// The window's handlers for rows: delete and move.
#include "editor/window/editor_window.h"

#include "editor/window/dialog_seam.h"
#include "editor/window/editor_texts.h"
#include "editor/window/status_line.h"

#include <QTableView>

// Deletes or moves the table's current row. Both handlers do nothing without one, change the
// model, and then select a row by its position after the change. Deletion asks first and announces
// the result.
void TEditorWindow::DeleteAnimal()
{
    const int row = CurrentRow();
    if (row < 0)
        return;
    const TEditorRow& current = model_->Document().Rows()[static_cast<std::size_t>(row)];
    // Read before the deletion, since the announcement still needs it when the row is gone.
    const QString name = model_->data(model_->index(row, TAnimalTableModel::NameColumn), Qt::DisplayRole).toString();
    const QString title = QStringLiteral("Huftier löschen");
    // Stays true when there is no existing picture file to ask about; the plain question below
    // then decides only about the row.
    bool deletePicture = true;
    // Every delete asks; the picture is kept unless the user says otherwise.
    if (current.picture && !current.picture->File().isEmpty() && current.picture->Exists()) {
        const TAnswer answer = AskUser(
            this, title,
            QStringLiteral("„%1“ aus dem Katalog löschen. Auch sein Bild „%2“ löschen? Das geschieht beim Speichern.")
                .arg(name, ShownPath(current.picture->File())),
            QStringLiteral("Bild &auch löschen"), QStringLiteral("Bild &behalten"), true, TAnswer::No);
        // Cancel keeps the row as well, while No deletes the row and keeps its picture.
        if (answer == TAnswer::Cancel)
            return;
        deletePicture = answer == TAnswer::Yes;
    } else if (AskUser(this, title, QStringLiteral("„%1“ aus dem Katalog löschen?").arg(name),
                       QStringLiteral("&Löschen"), QStringLiteral("&Abbrechen"), false, TAnswer::No) != TAnswer::Yes) {
        return;
    }
    model_->DeleteAnimal(row, deletePicture);
    // The same index now means the row that followed. After deleting row 4 of 5, four remain and
    // min(4, 3) selects the new last one; after the only row, min(0, -1) gives -1.
    SelectRow(std::min(row, model_->rowCount() - 1), TAnimalTableModel::NameColumn);
    const int now = CurrentRow();
    status->Announce(now < 0 ? QStringLiteral("„%1“ gelöscht. Der Katalog ist leer.").arg(name)
                             : QStringLiteral("„%1“ gelöscht. Ausgewählt: „%2“.")
                                   .arg(name, model_->data(model_->index(now, TAnimalTableModel::NameColumn),
                                                           Qt::DisplayRole)
                                                  .toString()));
}

void TEditorWindow::MoveAnimal(int by)
{
    const int row = CurrentRow();
    const int to = row + by;
    // The row is tested by itself because without one, -1 moved by 1 would give 0, which passes as
    // a target.
    if (row < 0 || to < 0 || to >= model_->rowCount())
        return;
    const int column = table->currentIndex().column();
    model_->MoveAnimal(row, to);
    SelectRow(to, column);
}
