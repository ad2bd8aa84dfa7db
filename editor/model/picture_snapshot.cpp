// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/model/picture_snapshot.h"

#include "editor/model/catalogue_document.h"

#include <QFile>

// Copies the names a picture check needs, one row for each of the document's in the same order, so
// that row numbers in findings fit both. A row without a picture stays checkable.
TPictureSnapshot SnapshotPictures(const TCatalogueDocument& document)
{
    TPictureSnapshot snapshot;
    if (document.Folder().isEmpty())
        return snapshot;
    snapshot.folder = QFile::encodeName(document.Folder()).toStdString();
    const std::vector<TEditorRow>& rows = document.Rows();
    snapshot.rows.reserve(rows.size());
    const QString pictures = document.Folder() + QStringLiteral("/pics/");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TEditorRow& row = rows[i];
        const bool inPlace = document.PictureInPlaceAt(i);
        snapshot.rows.push_back({row.record.Name, inPlace || !row.picture});
        if (inPlace || !row.picture)
            continue;
        // A renamed row's file is still its picture until the save.
        const QString& file = row.picture->File();
        if (file.startsWith(pictures) && file.endsWith(QStringLiteral(".jpg"))) {
            TAnimalName standIn{};
            standIn.Assign(file.mid(pictures.size()).chopped(4).toStdString());
            snapshot.standIns.push_back(standIn);
        }
    }
    return snapshot;
}
