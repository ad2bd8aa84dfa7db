// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/model/catalogue_document.h"

#include "catalogue/catalogue_file.h"
#include "catalogue/load_animals.h"
#include "catalogue/picture_path.h"
#include "editor/model/file_error_text.h"
#include "editor/model/folder_access.h"
#include "editor/model/save_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

namespace {

// The name under which the folder lists `file`, which a file system that
// ignores case finds by another; empty when it lists none.
QString NameOnDisk(const QString& file)
{
    const QFileInfo info(file);
    const QStringList entries = info.dir().entryList(QDir::Files | QDir::Hidden | QDir::System);
    if (entries.contains(info.fileName()))
        return info.fileName();
    const QString wanted = info.fileName().toCaseFolded();
    for (const QString& entry : entries) {
        if (entry.toCaseFolded() == wanted)
            return entry;
    }
    return {};
}

QString CleanFolder(const QString& folder)
{
    return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

QString PictureFileIn(const QString& folder, const TQuizAnimal& animal)
{
    if (folder.isEmpty() || TrimPictureName(animal.Name.Text()).empty())
        return {};
    const std::string path = PicturePath(animal.Name.Text());
    if (!StaysInPicturesFolder(path))
        return {};
    // "./pics/..." below the folder.
    return folder + QLatin1Char('/') + QString::fromUtf8(path.substr(2));
}

// The picture path of a full name, the same for every folder; empty for a
// name that has no picture file.
std::string PictureKey(std::string_view name)
{
    if (TrimPictureName(name).empty())
        return {};
    std::string path = PicturePath(name);
    return StaysInPicturesFolder(path) ? path : std::string();
}

QString RelativePicture(const QString& folder, const QString& file)
{
    return QDir::toNativeSeparators(QDir(folder).relativeFilePath(file));
}

}  // namespace

TCatalogueDocument::TCatalogueDocument(const QString& folder)
    : folder_(folder.isEmpty() ? QString() : CleanFolder(folder))
{
}

TCatalogueDocument TCatalogueDocument::Open(const QString& folder)
{
    TCatalogueDocument document(folder);
    if (QFileInfo::exists(document.CataloguePath())) {
        TCatalogueFile file = ReadCatalogueFile(QFile::encodeName(document.CataloguePath()).toStdString());
        document.trailing_ = std::move(file.trailing);
        document.rows_.reserve(file.records.size());
        for (const TQuizAnimal& record : file.records) {
            const QString picture = document.PictureFileFor(record);
            TPictureRef stored = picture.isEmpty() ? nullptr : TStoredPicture::OnDisk(picture);
            if (stored) {
                document.ownedPictures_.insert(picture);
                document.pictures_.push_back(stored);
            }
            document.rows_.push_back({record, stored});
        }
    }
    return document;
}

TCatalogueDocument TCatalogueDocument::FromBytes(std::string_view catalogue,
                                                 const std::function<TPictureRef(const TQuizAnimal&)>& pictureOf)
{
    TCatalogueDocument document;
    TCatalogueFile file = CatalogueFromBytes(catalogue);
    document.trailing_ = std::move(file.trailing);
    document.rows_.reserve(file.records.size());
    for (const TQuizAnimal& record : file.records) {
        TPictureRef picture = pictureOf(record);
        if (picture)
            document.pictures_.push_back(picture);
        document.rows_.push_back({record, std::move(picture)});
    }
    return document;
}

QString TCatalogueDocument::CataloguePath() const
{
    return folder_ + QLatin1Char('/') + QLatin1String(kCatalogueFileName);
}

bool TCatalogueDocument::Writable() const
{
    return !folder_.isEmpty() && IsWritablePath(folder_) &&
           (!QFileInfo::exists(CataloguePath()) || IsWritablePath(CataloguePath()));
}

TQuizAnimals TCatalogueDocument::Records() const
{
    TQuizAnimals records;
    records.reserve(rows_.size());
    for (const TEditorRow& row : rows_)
        records.push_back(row.record);
    return records;
}

QString TCatalogueDocument::PictureFileFor(const TQuizAnimal& animal) const
{
    return PictureFileIn(folder_, animal);
}

void TCatalogueDocument::KeepPicture(const QString& file, bool keep)
{
    int& count = keptPictures_[file];
    count = std::max(0, count + (keep ? 1 : -1));
    if (count == 0)
        keptPictures_.remove(file);
}

TPictureRef TCatalogueDocument::NewPicture(const QByteArray& jpeg)
{
    TPictureRef picture = TStoredPicture::InMemory(jpeg);
    pictures_.push_back(picture);
    return picture;
}

void TCatalogueDocument::Adopt(const TEditorRow& row)
{
    if (row.picture && !row.picture->File().isEmpty() && row.picture->File() == PictureFileFor(row.record) &&
        QFileInfo(row.picture->File()).isFile())
        ownedPictures_.insert(row.picture->File());
}

int TCatalogueDocument::RowSharingPictureOf(std::string_view name, int except) const
{
    const std::string key = PictureKey(name);
    if (key.empty())
        return -1;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (static_cast<int>(i) != except && PictureKey(rows_[i].record.Name.Text()) == key)
            return static_cast<int>(i);
    }
    return -1;
}

QString TCatalogueDocument::PictureConflict(const QString& target, bool sameFolder) const
{
    struct TClaim {
        int row;
        const TStoredPicture* picture;
    };
    // Two pictures are one when they are one object or read from one file,
    // as for the records of one name in a catalogue written elsewhere.
    const auto same = [](const TStoredPicture* a, const TStoredPicture* b) {
        return a == b || (!a->File().isEmpty() && a->File() == b->File());
    };
    QHash<QString, TClaim> claims;
    // The same, by names as file systems that ignore case compare them.
    QHash<QString, TClaim> foldedClaims;
    QSet<QString> sources;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const TEditorRow& row = rows_[i];
        const QString file = PictureFileIn(target, row.record);
        if (!row.picture)
            continue;
        // Its photo would be left behind in memory, or deleted from pics/.
        if (file.isEmpty() && row.picture->Exists())
            return QStringLiteral("Tier %1 hat ein Bild, aber unter dem Namen „%2“ lässt es sich nicht speichern. "
                                  "Geben Sie ihm einen anderen Namen, dann lässt sich speichern.")
                .arg(i + 1)
                .arg(QString::fromUtf8(row.record.Name.Text()));
        if (file.isEmpty())
            continue;
        sources.insert(row.picture->File());
        const auto claim = claims.constFind(file);
        if (claim == claims.constEnd()) {
            claims.insert(file, {static_cast<int>(i), row.picture.get()});
            const auto other = foldedClaims.constFind(file.toCaseFolded());
            if (other != foldedClaims.constEnd())
                return QStringLiteral("Tier %1 („%2“) und Tier %3 („%4“) unterscheiden sich nur in Groß- und "
                                      "Kleinschreibung. Ihre Bilder „%5“ und „%6“ wären auf einem USB-Stick (FAT, "
                                      "exFAT), unter Windows und macOS eine Datei. Geben Sie einem der beiden einen "
                                      "anderen Namen, dann lässt sich speichern.")
                    .arg(other->row + 1)
                    .arg(QString::fromUtf8(rows_[static_cast<std::size_t>(other->row)].record.Name.Text()))
                    .arg(i + 1)
                    .arg(QString::fromUtf8(row.record.Name.Text()),
                         RelativePicture(target, PictureFileIn(target, rows_[static_cast<std::size_t>(other->row)].record)),
                         RelativePicture(target, file));
            foldedClaims.insert(file.toCaseFolded(), {static_cast<int>(i), row.picture.get()});
        } else if (!same(claim->picture, row.picture.get())) {
            return QStringLiteral("Tier %1 und Tier %2 heißen „%3“ und haben verschiedene Bilder, für die es nur "
                                  "eine Datei „%4“ gibt. Geben Sie einem der beiden einen anderen Namen, dann lässt "
                                  "sich speichern.")
                .arg(claim->row + 1)
                .arg(i + 1)
                .arg(QString::fromUtf8(row.record.Name.Text()), RelativePicture(target, file));
        }
    }
    if (!sameFolder)
        return {};  // "Speichern unter" asks before it replaces anything there
    for (auto claim = claims.constBegin(); claim != claims.constEnd(); ++claim) {
        const QString& file = claim.key();
        if (claim->picture->File() == file || !QFileInfo::exists(file))
            continue;
        const QString name = QString::fromUtf8(rows_[static_cast<std::size_t>(claim->row)].record.Name.Text());
        if (keptPictures_.contains(file))
            return QStringLiteral("Das Bild „%1“ eines gelöschten Tiers soll erhalten bleiben; Tier %2 kann darum "
                                  "nicht „%3“ heißen.")
                .arg(RelativePicture(target, file))
                .arg(claim->row + 1)
                .arg(name);
        // A file system that ignores case finds another file by this name.
        if (const QString onDisk = NameOnDisk(file); !onDisk.isEmpty() && onDisk != QFileInfo(file).fileName())
            return QStringLiteral("Hier ist „%1“ dieselbe Datei wie „%2“, denn dieser Datenträger unterscheidet "
                                  "Groß- und Kleinschreibung nicht (etwa ein USB-Stick mit FAT oder exFAT). Geben "
                                  "Sie Tier %3 einen Namen, der sich von „%4“ nicht nur darin unterscheidet, dann "
                                  "lässt sich speichern.")
                .arg(RelativePicture(target, file), RelativePicture(target, QFileInfo(file).dir().filePath(onDisk)))
                .arg(claim->row + 1)
                .arg(name);
        if (!ownedPictures_.contains(file) && !sources.contains(file))
            return QStringLiteral("Im Ordner liegt schon ein Bild „%1“, das zu keinem Tier gehört, und es wird "
                                  "nicht überschrieben. Geben Sie Tier %2 einen anderen Namen als „%3“, oder nehmen Sie das "
                                  "Bild aus dem Ordner.")
                .arg(RelativePicture(target, file))
                .arg(claim->row + 1)
                .arg(name);
    }
    return {};
}

std::vector<TCatalogueDocument::TPictureWrite> TCatalogueDocument::PictureWrites(const QString& target,
                                                                                QSet<QString>* targets) const
{
    std::vector<TPictureWrite> writes;
    for (const TEditorRow& row : rows_) {
        const QString file = PictureFileIn(target, row.record);
        if (file.isEmpty())
            continue;
        if (targets)
            targets->insert(file);
        if (row.picture && row.picture->File() != file && row.picture->Exists())
            writes.push_back({row.picture, file});
    }
    return writes;
}

TReplacedFiles TCatalogueDocument::ReplacedBy(const QString& folder) const
{
    const QString target = CleanFolder(folder);
    TReplacedFiles replaced;
    replaced.catalogue = QFileInfo::exists(target + QLatin1Char('/') + QLatin1String(kCatalogueFileName));
    for (const TPictureWrite& write : PictureWrites(target, nullptr)) {
        if (QFileInfo::exists(write.file))
            replaced.pictures << write.file;
    }
    return replaced;
}

QString TCatalogueDocument::Save(const QString& folder)
{
    const QString target = CleanFolder(folder);
    const bool sameFolder = target == folder_;
    if (QString conflict = PictureConflict(target, sameFolder); !conflict.isEmpty())
        return conflict;
    QSet<QString> targets;
    const std::vector<TPictureWrite> writes = PictureWrites(target, &targets);
    // pics/ is made only for pictures that go into it.
    const QString needed = writes.empty() ? target : target + QStringLiteral("/pics");
    errno = 0;
    if (!QDir().mkpath(needed))
        return QStringLiteral("Der Ordner „%1“ lässt sich nicht anlegen: %2")
            .arg(QDir::toNativeSeparators(needed), FolderErrorText(errno != 0 ? errno : EACCES));

    QSet<QString> going;
    if (sameFolder) {
        for (const QString& file : std::as_const(ownedPictures_)) {
            if (!targets.contains(file) && !keptPictures_.contains(file))
                going.insert(file);
        }
    }

    // Everything is written before any file of the folder is replaced: a
    // full disk midway leaves every photo and the catalogue as they were.
    TStagedFiles staged;
    for (const TPictureWrite& write : writes) {
        QString error;
        const QByteArray bytes = write.picture->Bytes(&error);
        // A file gone since it was read leaves nothing to carry over; a
        // picture of a quiz file that cannot be read stops the save, which
        // would lose it otherwise.
        if (bytes.isEmpty() && write.picture->File().isEmpty() && !error.isEmpty())
            return error;
        if (bytes.isEmpty())
            continue;
        QDir().mkpath(QFileInfo(write.file).absolutePath());
        // A photo keeps who may read it wherever it goes.
        if (QString failed = staged.Write(write.file, bytes, write.picture->Permissions()); !failed.isEmpty())
            return failed;
    }
    const std::string catalogue = TCatalogueFile{Records(), trailing_}.Bytes();
    if (QString failed = staged.Write(target + QLatin1Char('/') + QLatin1String(kCatalogueFileName),
                                      QByteArray(catalogue.data(), static_cast<qsizetype>(catalogue.size())));
        !failed.isEmpty())
        return failed;

    // Whatever still refers to a file that is about to be replaced or
    // deleted keeps its bytes in memory.
    QSet<QString> touched = going;
    for (const TPictureWrite& write : writes)
        touched.insert(write.file);
    std::erase_if(pictures_, [](const std::weak_ptr<TStoredPicture>& p) { return p.expired(); });
    for (const auto& weak : pictures_) {
        const TPictureRef picture = weak.lock();
        if (touched.contains(picture->File()))
            picture->Detach();
    }
    // The pictures first, the catalogue last.
    if (QString failed = staged.MoveIntoPlace(); !failed.isEmpty())
        return failed;

    for (const QString& file : std::as_const(going)) {
        if (QFileInfo(file).isFile())
            QFile::remove(file);
    }
    for (const TPictureWrite& write : writes)
        write.picture->SettleAt(write.file);
    folder_ = target;
    // Only the files that hold a row's picture now: a name whose picture is
    // missing owns nothing, so that a photo put there later stays.
    ownedPictures_.clear();
    for (const TEditorRow& row : rows_) {
        if (row.picture && !row.picture->File().isEmpty() && row.picture->File() == PictureFileIn(target, row.record))
            ownedPictures_.insert(row.picture->File());
    }
    keptPictures_.clear();
    return {};
}
