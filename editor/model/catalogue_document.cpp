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
#include <utility>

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
            TPictureRef stored = picture.isEmpty() ? nullptr
                                                   : TStoredPicture::OnDisk(picture, {document.folder_, std::string(record.Name.Text())});
            if (stored) {
                document.Own(*stored, true);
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
        Own(*row.picture, true);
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

TCatalogueDocument::TTargets TCatalogueDocument::TargetsIn(const QString& target) const
{
    TTargets targets;
    targets.inPlace.resize(rows_.size());
    targets.files.resize(rows_.size());
    const bool sameFolder = target == folder_;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        // Most rows are as last read or saved: their file is known.
        if (sameFolder && PictureInPlace(rows_[i]))
            targets.inPlace[i] = true;
        else
            targets.files[i] = PictureFileIn(target, rows_[i].record);
    }
    return targets;
}

QString TCatalogueDocument::PictureConflict(const QString& target, const TTargets& targets,
                                            const QSet<QString>& ownedElsewhere) const
{
    const bool sameFolder = target == folder_;
    struct TClaim {
        int row;
        const TStoredPicture* picture;
    };
    // Two pictures are one when they are one object or read from one file,
    // as for the records of one name in a catalogue written elsewhere.
    const auto same = [](const TStoredPicture* a, const TStoredPicture* b) {
        return a == b || (!a->File().isEmpty() && a->File() == b->File());
    };
    // Rows whose picture is already in its place claim it with that picture
    // and never clash among themselves: only the other rows' claims are
    // gathered, each file's in row order.
    QHash<QString, std::vector<TClaim>> claims;
    QSet<QString> sources;
    std::size_t unsaveable = rows_.size();
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const TEditorRow& row = rows_[i];
        if (!row.picture || targets.inPlace[i])
            continue;
        const QString& file = targets.files[i];
        // Its photo would be left behind in memory, or deleted from pics/.
        if (file.isEmpty() && row.picture->Exists()) {
            unsaveable = i;
            break;
        }
        if (file.isEmpty())
            continue;
        sources.insert(row.picture->File());
        claims[file].push_back({static_cast<int>(i), row.picture.get()});
    }
    // The rows in place whose file another row claims: few files, so their
    // lengths sort out nearly every row before any text is compared.
    if (!claims.isEmpty()) {
        std::vector<bool> claimedLength;
        for (auto claim = claims.cbegin(); claim != claims.cend(); ++claim) {
            const auto length = static_cast<std::size_t>(claim.key().size());
            claimedLength.resize(std::max(claimedLength.size(), length + 1));
            claimedLength[length] = true;
        }
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            if (!targets.inPlace[i])
                continue;
            const QString& file = rows_[i].picture->File();
            const auto length = static_cast<std::size_t>(file.size());
            if (length < claimedLength.size() && claimedLength[length]) {
                if (const auto claim = claims.find(file); claim != claims.end())
                    claim->push_back({static_cast<int>(i), rows_[i].picture.get()});
            }
        }
    }
    // As a walk through the rows finds it: the first row whose file an
    // earlier row claims with another picture.
    int firstRow = -1, secondRow = -1;
    QString clashing;
    for (auto claim = claims.begin(); claim != claims.end(); ++claim) {
        std::vector<TClaim>& rows = *claim;
        std::sort(rows.begin(), rows.end(), [](const TClaim& a, const TClaim& b) { return a.row < b.row; });
        for (std::size_t k = 1; k < rows.size(); ++k) {
            if (same(rows.front().picture, rows[k].picture))
                continue;
            if (secondRow < 0 || rows[k].row < secondRow) {
                firstRow = rows.front().row;
                secondRow = rows[k].row;
                clashing = claim.key();
            }
            break;
        }
    }
    // Files that differ only in case are one on file systems that ignore
    // it: the first row, in order, whose file an earlier row's spells
    // otherwise. Every row takes part, also those in place.
    int foldedFirst = -1, foldedSecond = -1;
    {
        QHash<QString, std::pair<int, QString>> folded;  // the first row of each, and its file
        for (std::size_t i = 0; i < unsaveable; ++i) {
            if (!rows_[i].picture)
                continue;
            const QString& file = targets.inPlace[i] ? rows_[i].picture->File() : targets.files[i];
            if (file.isEmpty())
                continue;
            const QString key = file.toCaseFolded();
            const auto at = folded.constFind(key);
            if (at == folded.constEnd()) {
                folded.insert(key, {static_cast<int>(i), file});
            } else if (at->second != file) {
                foldedFirst = at->first;
                foldedSecond = static_cast<int>(i);
                break;
            }
        }
    }
    const auto before = [](int row, int other) { return row >= 0 && (other < 0 || row < other); };
    if (before(foldedSecond, secondRow) && before(foldedSecond, unsaveable < rows_.size() ? static_cast<int>(unsaveable) : -1)) {
        const auto& first = rows_[static_cast<std::size_t>(foldedFirst)];
        const auto& second = rows_[static_cast<std::size_t>(foldedSecond)];
        return QStringLiteral("Tier %1 („%2“) und Tier %3 („%4“) unterscheiden sich nur in Groß- und "
                              "Kleinschreibung. Ihre Bilder „%5“ und „%6“ wären auf einem USB-Stick (FAT, "
                              "exFAT), unter Windows und macOS eine Datei. Geben Sie einem der beiden einen "
                              "anderen Namen, dann lässt sich speichern.")
            .arg(foldedFirst + 1)
            .arg(QString::fromUtf8(first.record.Name.Text()))
            .arg(foldedSecond + 1)
            .arg(QString::fromUtf8(second.record.Name.Text()),
                 RelativePicture(target, PictureFileIn(target, first.record)),
                 RelativePicture(target, PictureFileIn(target, second.record)));
    }
    if (unsaveable < rows_.size() && (secondRow < 0 || static_cast<int>(unsaveable) < secondRow))
        return QStringLiteral("Tier %1 hat ein Bild, aber unter dem Namen „%2“ lässt es sich nicht speichern. "
                              "Geben Sie ihm einen anderen Namen, dann lässt sich speichern.")
            .arg(unsaveable + 1)
            .arg(QString::fromUtf8(rows_[unsaveable].record.Name.Text()));
    if (secondRow >= 0)
        return QStringLiteral("Tier %1 und Tier %2 heißen „%3“ und haben verschiedene Bilder, für die es nur "
                              "eine Datei „%4“ gibt. Geben Sie einem der beiden einen anderen Namen, dann lässt "
                              "sich speichern.")
            .arg(firstRow + 1)
            .arg(secondRow + 1)
            .arg(QString::fromUtf8(rows_[static_cast<std::size_t>(secondRow)].record.Name.Text()),
                 RelativePicture(target, clashing));
    if (!sameFolder)
        return {};  // "Speichern unter" asks before it replaces anything there
    for (auto claim = claims.cbegin(); claim != claims.cend(); ++claim) {
        const QString& file = claim.key();
        const TClaim& first = claim->front();
        if (first.picture->File() == file || !QFileInfo::exists(file))
            continue;
        const QString name = QString::fromUtf8(rows_[static_cast<std::size_t>(first.row)].record.Name.Text());
        if (keptPictures_.contains(file))
            return QStringLiteral("Das Bild „%1“ eines gelöschten Tiers soll erhalten bleiben; Tier %2 kann darum "
                                  "nicht „%3“ heißen.")
                .arg(RelativePicture(target, file))
                .arg(first.row + 1)
                .arg(name);
        // A file system that ignores case finds another file by this name.
        if (const QString onDisk = NameOnDisk(file); !onDisk.isEmpty() && onDisk != QFileInfo(file).fileName())
            return QStringLiteral("Hier ist „%1“ dieselbe Datei wie „%2“, denn dieser Datenträger unterscheidet "
                                  "Groß- und Kleinschreibung nicht (etwa ein USB-Stick mit FAT oder exFAT). Geben "
                                  "Sie Tier %3 einen Namen, der sich von „%4“ nicht nur darin unterscheidet, dann "
                                  "lässt sich speichern.")
                .arg(RelativePicture(target, file), RelativePicture(target, QFileInfo(file).dir().filePath(onDisk)))
                .arg(first.row + 1)
                .arg(name);
        if (!ownedElsewhere.contains(file) && !sources.contains(file))
            return QStringLiteral("Im Ordner liegt schon ein Bild „%1“, das zu keinem Tier gehört, und es wird "
                                  "nicht überschrieben. Geben Sie Tier %2 einen anderen Namen als „%3“, oder nehmen Sie das "
                                  "Bild aus dem Ordner.")
                .arg(RelativePicture(target, file))
                .arg(first.row + 1)
                .arg(name);
    }
    return {};
}

std::vector<TCatalogueDocument::TPictureWrite> TCatalogueDocument::PictureWrites(const TTargets& targets) const
{
    std::vector<TPictureWrite> writes;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const TEditorRow& row = rows_[i];
        if (targets.inPlace[i] || !row.picture)
            continue;
        const QString& file = targets.files[i];
        if (!file.isEmpty() && row.picture->File() != file && row.picture->Exists())
            writes.push_back({row.picture, file, i});
    }
    return writes;
}

TReplacedFiles TCatalogueDocument::ReplacedBy(const QString& folder) const
{
    const QString target = CleanFolder(folder);
    TReplacedFiles replaced;
    replaced.catalogue = QFileInfo::exists(target + QLatin1Char('/') + QLatin1String(kCatalogueFileName));
    for (const TPictureWrite& write : PictureWrites(TargetsIn(target))) {
        if (QFileInfo::exists(write.file))
            replaced.pictures << write.file;
    }
    return replaced;
}

QSet<QString> TCatalogueDocument::OwnedOutOfPlace(const TTargets& targets)
{
    // Marked with this save's number: the pictures in place.
    const std::uint64_t mark = ++saves_;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (targets.inPlace[i])
            rows_[i].picture->saveMark_ = mark;
    }
    // The others: usually those of a few renamed or deleted animals.
    std::erase_if(pictures_, [](const std::weak_ptr<TStoredPicture>& p) { return p.expired(); });
    QSet<QString> outOfPlace;
    for (const auto& weak : pictures_) {
        const TPictureRef picture = weak.lock();
        if (picture->owned_ && picture->saveMark_ != mark && !picture->File().isEmpty())
            outOfPlace.insert(picture->File());
    }
    for (const QString& file : std::as_const(*orphans_))
        outOfPlace.insert(file);
    // A file stays in place while one row in place still has it, as the
    // records of one name share one file.
    RemoveFilesOfRowsInPlace(targets, outOfPlace);
    return outOfPlace;
}

void TCatalogueDocument::RemoveFilesOfRowsInPlace(const TTargets& targets, QSet<QString>& files) const
{
    if (files.isEmpty())
        return;
    // Few files: their lengths sort out nearly every row before any text
    // is compared.
    std::vector<bool> length;
    for (const QString& file : std::as_const(files)) {
        length.resize(std::max(length.size(), static_cast<std::size_t>(file.size()) + 1));
        length[static_cast<std::size_t>(file.size())] = true;
    }
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const auto size = targets.inPlace[i] ? static_cast<std::size_t>(rows_[i].picture->File().size()) : 0;
        if (size > 0 && size < length.size() && length[size])
            files.remove(rows_[i].picture->File());
    }
}

QString TCatalogueDocument::Save(const QString& folder)
{
    const QString target = CleanFolder(folder);
    const bool sameFolder = target == folder_;
    const TTargets targets = TargetsIn(target);
    // The folder's files that this document read or wrote, other than
    // those of the rows in place.
    const QSet<QString> outOfPlace = sameFolder ? OwnedOutOfPlace(targets) : QSet<QString>();
    if (QString conflict = PictureConflict(target, targets, outOfPlace); !conflict.isEmpty())
        return conflict;
    const std::vector<TPictureWrite> writes = PictureWrites(targets);
    // pics/ is made only for pictures that go into it.
    const QString needed = writes.empty() ? target : target + QStringLiteral("/pics");
    errno = 0;
    if (!QDir().mkpath(needed))
        return QStringLiteral("Der Ordner „%1“ lässt sich nicht anlegen: %2")
            .arg(QDir::toNativeSeparators(needed), FolderErrorText(errno != 0 ? errno : EACCES));

    // Those go, unless a row's name or the user still wants them.
    QSet<QString> going = outOfPlace;
    if (!going.isEmpty()) {
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            if (!targets.inPlace[i] && !targets.files[i].isEmpty())
                going.remove(targets.files[i]);
        }
        for (auto kept = keptPictures_.cbegin(); kept != keptPictures_.cend(); ++kept)
            going.remove(kept.key());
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
    QByteArray catalogue;
    catalogue.reserve(static_cast<qsizetype>(rows_.size() * sizeof(TQuizAnimal) + trailing_.size()));
    for (const TEditorRow& row : rows_)
        catalogue.append(reinterpret_cast<const char*>(&row.record), sizeof(TQuizAnimal));
    catalogue.append(trailing_.data(), static_cast<qsizetype>(trailing_.size()));
    if (QString failed = staged.Write(target + QLatin1Char('/') + QLatin1String(kCatalogueFileName), catalogue);
        !failed.isEmpty())
        return failed;

    // Whatever still refers to a file that is about to be replaced or
    // deleted keeps its bytes in memory.
    QSet<QString> touched = going;
    for (const TPictureWrite& write : writes)
        touched.insert(write.file);
    std::erase_if(pictures_, [](const std::weak_ptr<TStoredPicture>& p) { return p.expired(); });
    if (!touched.isEmpty()) {
        for (const auto& weak : pictures_) {
            const TPictureRef picture = weak.lock();
            if (touched.contains(picture->File()))
                picture->Detach();
        }
    }
    // The pictures first, the catalogue last.
    if (QString failed = staged.MoveIntoPlace(); !failed.isEmpty())
        return failed;

    for (const QString& file : std::as_const(going)) {
        if (QFileInfo(file).isFile())
            QFile::remove(file);
    }
    for (const TPictureWrite& write : writes)
        write.picture->SettleAt(write.file, {target, std::string(rows_[write.row].record.Name.Text())});
    folder_ = target;
    // Only the files that hold a row's picture now: a name whose picture is
    // missing owns nothing, so that a photo put there later stays.
    const std::uint64_t mark = sameFolder ? saves_ : ++saves_;
    for (const TPictureWrite& write : writes)
        write.picture->saveMark_ = mark;
    for (const auto& weak : pictures_) {
        if (const TPictureRef picture = weak.lock())
            Own(*picture, picture->saveMark_ == mark);
    }
    // Those were out of place, or in another folder.
    orphans_->clear();
    keptPictures_.clear();
    return {};
}

void TCatalogueDocument::Own(TStoredPicture& picture, bool owned)
{
    picture.owned_ = owned;
    picture.orphans_ = owned ? orphans_ : nullptr;
}

bool TCatalogueDocument::PictureInPlace(const TEditorRow& row) const
{
    if (!row.picture || row.picture->File().isEmpty())
        return false;
    // Where this document put it, under this very name.
    const TStoredPicture::TPlace& place = row.picture->Place();
    if (place.folder == folder_ && place.name == row.record.Name.Text() && !folder_.isEmpty())
        return true;
    return row.picture->File() == PictureFileFor(row.record);
}
