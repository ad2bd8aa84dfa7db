// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/model/quiz_file_export.h"

#include "catalogue/io_error.h"
#include "catalogue/quiz_file.h"
#include "editor/model/catalogue_document.h"
#include "editor/model/save_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <cerrno>

// Packs a document's catalogue and the picture files its animals name into one archive file.
// ExportQuizFile takes its list from PicturesInUse, measures each file, has the sizes checked and
// only then writes through ReplaceFileWith. The list comes from the rows in memory but the
// catalogue's size from disk, so the two agree only for a saved document.
QStringList PicturesInUse(const TCatalogueDocument& document)
{
    const QDir folder(document.Folder());
    QStringList pictures;
    QSet<QString> seen;
    for (const TEditorRow& row : document.Rows()) {
        // Two animals that lead to the same file give one entry, at the place of the first.
        const QString file = document.PictureFileFor(row.record);
        if (file.isEmpty() || !QFileInfo(file).isFile() || seen.contains(file))
            continue;
        seen.insert(file);
        pictures.append(folder.relativeFilePath(file));
    }
    return pictures;
}

QString ExportQuizFile(const TCatalogueDocument& document, const QString& path)
{
    std::vector<std::string> pictures;
    std::vector<TQuizFilePicture> sizes;
    const QDir folder(document.Folder());
    for (const QString& picture : PicturesInUse(document)) {
        pictures.push_back(picture.toStdString());
        sizes.push_back({pictures.back(), static_cast<std::uint64_t>(QFileInfo(folder.filePath(picture)).size())});
    }
    // Refused before anything is written, with the reason.
    if (const std::string beyond =
            QuizFileBeyondBounds(static_cast<std::uint64_t>(QFileInfo(document.CataloguePath()).size()), sizes);
        !beyond.empty())
        return QStringLiteral("„%1“ lässt sich nicht schreiben: %2.")
            .arg(QDir::toNativeSeparators(path), QString::fromStdString(beyond));
    // The callback can hand back only an error number, so the reason in words travels through
    // `failure`.
    QString failure;
    const QString error = ReplaceFileWith(path, [&](int fd) {
        try {
            WriteQuizFile(fd, QDir::toNativeSeparators(path).toStdString(), document.Folder().toStdString(), pictures);
        } catch (const EInOutError& refused) {
            failure = QString::fromStdString(refused.what());
            // 0 would count as success, so an error without a system number becomes EIO.
            return refused.SystemError() != 0 ? refused.SystemError() : EIO;
        }
        return 0;
    });
    // The archive writer's own text goes before the general one made from the number.
    return failure.isEmpty() ? error : failure;
}
