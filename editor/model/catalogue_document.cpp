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
#include <cstring>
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
    return PictureFileIn(folder, animal.Name.Text());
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

TCatalogueDocument::~TCatalogueDocument()
{
    for (const TEditorRow& row : rows_) {
        if (row.picture)
            --row.picture->rows_;
    }
}

TCatalogueDocument TCatalogueDocument::Open(const QString& folder)
{
    TCatalogueDocument document(folder);
    if (QFileInfo::exists(document.CataloguePath())) {
        TCatalogueFile file = ReadCatalogueFile(QFile::encodeName(document.CataloguePath()).toStdString());
        document.trailing_ = std::move(file.trailing);
        document.rows_.reserve(file.records.size());
        document.inPlace_.reserve(file.records.size());
        for (const TQuizAnimal& record : file.records) {
            // The file's name is made when first asked for.
            TPictureRef stored = HasPictureFile(record.Name.Text())
                                     ? TStoredPicture::AtPlace({document.folder_, std::string(record.Name.Text())})
                                     : nullptr;
            if (stored) {
                document.Own(*stored, true);
                stored->rows_ = 1;
            }
            document.inPlace_.push_back(stored ? 1 : 0);
            document.rows_.push_back({record, std::move(stored)});
        }
        document.records_ = std::move(file.records);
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
        document.rows_.push_back({record, pictureOf(record)});
        if (document.rows_.back().picture)
            ++document.rows_.back().picture->rows_;
    }
    document.inPlace_.assign(document.rows_.size(), 0);
    document.records_ = std::move(file.records);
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

TPictureRef TCatalogueDocument::NewPicture(const QByteArray& jpeg, std::optional<std::filesystem::perms> permissions)
{
    // Only a row's picture can come to have a file of the folder.
    TPictureRef picture = TStoredPicture::InMemory(jpeg, permissions);
    if (checkEverything_)
        seen_.push_back(picture);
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
    if (checkEverything_) {
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            if (static_cast<int>(i) != except && PictureKey(rows_[i].record.Name.Text()) == key)
                return static_cast<int>(i);
        }
        return -1;
    }
    int others = Names().RowsWithKey(key);
    if (except >= 0 && static_cast<std::size_t>(except) < rows_.size() &&
        HasPictureKey(rows_[static_cast<std::size_t>(except)].record.Name.Text(), key))
        --others;
    // Usually none: then no row needs a look.
    for (std::size_t i = 0; others > 0 && i < rows_.size(); ++i) {
        if (static_cast<int>(i) != except && HasPictureKey(rows_[i].record.Name.Text(), key))
            return static_cast<int>(i);
    }
    return -1;
}

const TPictureNames& TCatalogueDocument::Names() const
{
    if (!names_) {
        if (!partialNames_)
            RestartNames();
        for (std::size_t i = namesBuilt_; i < rows_.size(); ++i)
            partialNames_->Add(rows_[i]);
        names_ = std::move(partialNames_);
        partialNames_.reset();
    }
    return *names_;
}

bool TCatalogueDocument::BuildNamesStep(std::size_t rows)
{
    if (names_)
        return true;
    if (!partialNames_)
        RestartNames();
    const std::size_t end = std::min(rows_.size(), namesBuilt_ + rows);
    for (; namesBuilt_ < end; ++namesBuilt_)
        partialNames_->Add(rows_[namesBuilt_]);
    if (namesBuilt_ < rows_.size())
        return false;
    Names();
    return true;
}

void TCatalogueDocument::RestartNames() const
{
    partialNames_.emplace();
    namesBuilt_ = 0;
}

void TCatalogueDocument::Leaves(const TEditorRow& row)
{
    if (names_)
        names_->Remove(row);
    partialNames_.reset();
    if (row.picture)
        --row.picture->rows_;
    // Its file may have to go, or be kept for the undo steps, at a save.
    if (row.picture && (row.picture->owned_ || !row.picture->File().isEmpty()))
        left_.push_back(row.picture);
}

void TCatalogueDocument::Comes(const TEditorRow& row)
{
    if (names_)
        names_->Add(row);
    partialNames_.reset();
    if (row.picture)
        ++row.picture->rows_;
    if (checkEverything_ && row.picture)
        seen_.push_back(row.picture);
}

void TCatalogueDocument::CheckEverything(bool everything)
{
    checkEverything_ = everything;
    seen_.clear();
    for (const TEditorRow& row : rows_) {
        if (everything && row.picture)
            seen_.push_back(row.picture);
    }
}

void TCatalogueDocument::InsertRows(std::size_t at, const std::vector<TEditorRow>& rows)
{
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(at), rows.begin(), rows.end());
    std::vector<TQuizAnimal> records;
    records.reserve(rows.size());
    for (const TEditorRow& row : rows)
        records.push_back(row.record);
    records_.insert(records_.begin() + static_cast<std::ptrdiff_t>(at), records.begin(), records.end());
    // Each is looked at again at the next save.
    inPlace_.insert(inPlace_.begin() + static_cast<std::ptrdiff_t>(at), rows.size(), 0);
    for (const TEditorRow& row : rows)
        Comes(row);
}

std::vector<TEditorRow> TCatalogueDocument::TakeRows(std::size_t at, std::size_t count)
{
    const auto first = rows_.begin() + static_cast<std::ptrdiff_t>(at);
    std::vector<TEditorRow> taken(first, first + static_cast<std::ptrdiff_t>(count));
    rows_.erase(first, first + static_cast<std::ptrdiff_t>(count));
    records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(at),
                   records_.begin() + static_cast<std::ptrdiff_t>(at + count));
    inPlace_.erase(inPlace_.begin() + static_cast<std::ptrdiff_t>(at),
                   inPlace_.begin() + static_cast<std::ptrdiff_t>(at + count));
    for (const TEditorRow& row : taken)
        Leaves(row);
    return taken;
}

void TCatalogueDocument::MoveRow(std::size_t from, std::size_t to)
{
    // A row moved keeps its name and picture, and so its place; the names
    // built piece by piece are of rows by their order.
    partialNames_.reset();
    TEditorRow moved = std::move(rows_[from]);
    const std::uint8_t inPlace = inPlace_[from];
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(from));
    inPlace_.erase(inPlace_.begin() + static_cast<std::ptrdiff_t>(from));
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(to), std::move(moved));
    const TQuizAnimal record = records_[from];
    records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(from));
    records_.insert(records_.begin() + static_cast<std::ptrdiff_t>(to), record);
    inPlace_.insert(inPlace_.begin() + static_cast<std::ptrdiff_t>(to), inPlace);
}

void TCatalogueDocument::SetRecord(std::size_t row, const TQuizAnimal& record)
{
    TEditorRow& changed = rows_[row];
    records_[row] = record;
    if (changed.record.Name.Text() == record.Name.Text()) {
        changed.record = record;  // the same name: the same picture file
        return;
    }
    Leaves(changed);
    changed.record = record;
    inPlace_[row] = 0;
    Comes(changed);
}

void TCatalogueDocument::SetPicture(std::size_t row, TPictureRef picture)
{
    TEditorRow& changed = rows_[row];
    Leaves(changed);
    changed.picture = std::move(picture);
    inPlace_[row] = 0;
    Comes(changed);
}

bool TCatalogueDocument::PictureInPlaceAt(std::size_t row) const
{
    return inPlace_[row] != 0 || PictureInPlace(rows_[row]);
}

TCatalogueDocument::TTargets TCatalogueDocument::TargetsIn(const QString& target, bool known) const
{
    TTargets targets;
    if (target == folder_ && known) {
        targets.inPlace = inPlace_;
    } else {
        targets.inPlace.assign(rows_.size(), 0);
    }
    const bool sameFolder = target == folder_;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (targets.inPlace[i])
            continue;
        if (sameFolder && PictureInPlace(rows_[i]))
            targets.inPlace[i] = 1;
        else
            targets.others.push_back({i, PictureFileIn(target, rows_[i].record)});
    }
    return targets;
}

TCatalogueDocument::TClaims TCatalogueDocument::ClaimsOf(const TTargets& targets) const
{
    TClaims claims;
    claims.unsaveable = rows_.size();
    for (const TOther& other : targets.others) {
        const TEditorRow& row = rows_[other.row];
        if (!row.picture)
            continue;
        // Its photo would be left behind in memory, or deleted from pics/.
        if (other.file.isEmpty() && row.picture->Exists()) {
            claims.unsaveable = other.row;
            break;
        }
        if (other.file.isEmpty())
            continue;
        claims.sources.insert(row.picture->File());
        claims.files[other.file].push_back({static_cast<int>(other.row), row.picture.get()});
    }
    return claims;
}

bool TCatalogueDocument::MayClash(const TClaims& claims) const
{
    const TPictureNames& names = Names();
    if (names.CaseTwins() || names.PicturesWithoutFile() > 0)
        return true;
    // A file that one row alone names has no other claim.
    const QString prefix = folder_ + QLatin1Char('/');
    for (auto claim = claims.files.cbegin(); claim != claims.files.cend(); ++claim) {
        if (!claim.key().startsWith(prefix) ||
            names.PicturesAt("./" + claim.key().mid(prefix.size()).toStdString()) != 1)
            return true;
    }
    return false;
}

QString TCatalogueDocument::PictureConflict(const QString& target, const TTargets& targets, TClaims claims,
                                            const QSet<QString>& ownedElsewhere) const
{
    // Two pictures are one when they are one object or read from one file,
    // as for the records of one name in a catalogue written elsewhere.
    const auto same = [](const TStoredPicture* a, const TStoredPicture* b) {
        return a == b || (!a->File().isEmpty() && a->File() == b->File());
    };
    // Rows whose picture is already in its place claim it with that picture
    // and never clash among themselves: only the other rows' claims are
    // gathered, each file's in row order.
    const std::size_t unsaveable = claims.unsaveable;
    // The rows in place whose file another row claims: few files, so their
    // lengths sort out nearly every row before any text is compared.
    if (!claims.files.isEmpty()) {
        std::vector<bool> claimedLength;
        for (auto claim = claims.files.cbegin(); claim != claims.files.cend(); ++claim) {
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
                if (const auto claim = claims.files.find(file); claim != claims.files.end())
                    claim->push_back({static_cast<int>(i), rows_[i].picture.get()});
            }
        }
    }
    // As a walk through the rows finds it: the first row whose file an
    // earlier row claims with another picture.
    int firstRow = -1, secondRow = -1;
    QString clashing;
    for (auto claim = claims.files.begin(); claim != claims.files.end(); ++claim) {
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
        auto other = targets.others.cbegin();
        for (std::size_t i = 0; i < unsaveable; ++i) {
            while (other != targets.others.cend() && other->row < i)
                ++other;
            if (!rows_[i].picture)
                continue;
            const QString& file = targets.inPlace[i] ? rows_[i].picture->File() : other->file;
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
    if (target != folder_)
        return {};  // "Speichern unter" asks before it replaces anything there
    return ReplacingConflict(target, claims, ownedElsewhere);
}

QString TCatalogueDocument::ReplacingConflict(const QString& target, const TClaims& claims,
                                              const QSet<QString>& ownedElsewhere) const
{
    for (auto claim = claims.files.cbegin(); claim != claims.files.cend(); ++claim) {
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
        if (!ownedElsewhere.contains(file) && !claims.sources.contains(file))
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
    for (const TOther& other : targets.others) {
        const TEditorRow& row = rows_[other.row];
        if (row.picture && !other.file.isEmpty() && row.picture->File() != other.file && row.picture->Exists())
            writes.push_back({row.picture, other.file, other.row});
    }
    return writes;
}

TReplacedFiles TCatalogueDocument::ReplacedBy(const QString& folder) const
{
    const QString target = CleanFolder(folder);
    TReplacedFiles replaced;
    replaced.catalogue = QFileInfo::exists(target + QLatin1Char('/') + QLatin1String(kCatalogueFileName));
    for (const TPictureWrite& write : PictureWrites(TargetsIn(target, !checkEverything_))) {
        if (QFileInfo::exists(write.file))
            replaced.pictures << write.file;
    }
    return replaced;
}

std::vector<TPictureRef> TCatalogueDocument::MovedPictures(const TTargets& targets) const
{
    std::vector<TPictureRef> pictures;
    for (const auto& weak : left_) {
        if (TPictureRef picture = weak.lock())
            pictures.push_back(std::move(picture));
    }
    for (const TOther& other : targets.others) {
        if (rows_[other.row].picture)
            pictures.push_back(rows_[other.row].picture);
    }
    std::sort(pictures.begin(), pictures.end());
    pictures.erase(std::unique(pictures.begin(), pictures.end()), pictures.end());
    return pictures;
}

std::vector<TPictureRef> TCatalogueDocument::AllPictures() const
{
    std::vector<TPictureRef> pictures;
    pictures.reserve(rows_.size() + left_.size());
    for (const TEditorRow& row : rows_) {
        if (row.picture)
            pictures.push_back(row.picture);
    }
    for (const auto& weak : checkEverything_ ? seen_ : left_) {
        if (TPictureRef picture = weak.lock())
            pictures.push_back(std::move(picture));
    }
    std::sort(pictures.begin(), pictures.end());
    pictures.erase(std::unique(pictures.begin(), pictures.end()), pictures.end());
    return pictures;
}

std::vector<const TStoredPicture*> TCatalogueDocument::HeldInPlace(const TTargets& targets,
                                                                   const std::vector<TPictureRef>& pictures) const
{
    std::vector<const TStoredPicture*> held;
    if (!checkEverything_) {
        // A picture that more rows have than those not in place is in
        // place in one of them.
        std::vector<const TStoredPicture*> outOfPlace;
        for (const TOther& other : targets.others)
            outOfPlace.push_back(rows_[other.row].picture.get());
        std::sort(outOfPlace.begin(), outOfPlace.end());
        for (const TPictureRef& picture : pictures) {
            const auto [first, last] = std::equal_range(outOfPlace.begin(), outOfPlace.end(), picture.get());
            if (picture->rows_ > last - first)
                held.push_back(picture.get());
        }
        return held;  // sorted as `pictures` is
    }
    // `pictures` is sorted: a look-up per row in place, without touching
    // the pictures themselves.
    if (pictures.empty())
        return held;
    const TStoredPicture* lowest = pictures.front().get();
    const TStoredPicture* highest = pictures.back().get();
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const TStoredPicture* picture = rows_[i].picture.get();
        if (!targets.inPlace[i] || picture < lowest || picture > highest)
            continue;
        const auto at = std::lower_bound(pictures.begin(), pictures.end(), picture,
                                         [](const TPictureRef& a, const TStoredPicture* b) { return a.get() < b; });
        if (at != pictures.end() && at->get() == picture)
            held.push_back(picture);
    }
    std::sort(held.begin(), held.end());
    held.erase(std::unique(held.begin(), held.end()), held.end());
    return held;
}

QSet<QString> TCatalogueDocument::OwnedOutOfPlace(const TTargets& targets, const std::vector<TPictureRef>& pictures,
                                                  const std::vector<const TStoredPicture*>& inPlace) const
{
    // Usually the pictures of a few renamed or deleted animals.
    QSet<QString> outOfPlace;
    for (const TPictureRef& picture : pictures) {
        if (picture->owned_ && !picture->File().isEmpty() &&
            !std::binary_search(inPlace.begin(), inPlace.end(), picture.get()))
            outOfPlace.insert(picture->File());
    }
    for (const QString& file : std::as_const(*orphans_))
        outOfPlace.insert(file);
    // A file stays in place while one row in place still has it, as the
    // records of one name share one file.
    RemoveFilesOfRowsInPlace(targets, outOfPlace);
    return outOfPlace;
}

bool TCatalogueDocument::MayBeHeldInPlace(const QString& file) const
{
    if (checkEverything_)
        return true;
    // A row in place has the file its name gives in the folder.
    const QString prefix = folder_ + QLatin1Char('/');
    return !file.startsWith(prefix) || Names().PicturesAt("./" + file.mid(prefix.size()).toStdString()) > 0;
}

void TCatalogueDocument::RemoveFilesOfRowsInPlace(const TTargets& targets, QSet<QString>& files) const
{
    // Few files, and usually no row's name gives one of them any more.
    std::vector<bool> length;
    for (const QString& file : std::as_const(files)) {
        if (!MayBeHeldInPlace(file))
            continue;
        length.resize(std::max(length.size(), static_cast<std::size_t>(file.size()) + 1));
        length[static_cast<std::size_t>(file.size())] = true;
    }
    if (length.empty())
        return;
    // Their lengths sort out nearly every row before any text is compared.
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const auto size = targets.inPlace[i] ? static_cast<std::size_t>(rows_[i].picture->File().size()) : 0;
        if (size > 0 && size < length.size() && length[size])
            files.remove(rows_[i].picture->File());
    }
}

int TCatalogueDocument::WriteRecords(int fd) const
{
    // In pieces: one call for megabytes was several times slower now and
    // then on a busy machine.
    constexpr std::size_t kPiece = std::size_t(256) << 10;
    const char* bytes = reinterpret_cast<const char*>(records_.data());
    const std::size_t size = records_.size() * sizeof(TQuizAnimal);
    for (std::size_t done = 0; done < size; done += kPiece) {
        if (const int error = WriteAll(fd, bytes + done, std::min(kPiece, size - done)); error != 0)
            return error;
    }
    return WriteAll(fd, trailing_.data(), trailing_.size());
}

QString TCatalogueDocument::Save(const QString& folder)
{
    const QString target = CleanFolder(folder);
    const bool sameFolder = target == folder_;
    // Into its own folder, what the document knows spares a look at most
    // rows; elsewhere every picture is written anyway.
    const bool everything = checkEverything_ || !sameFolder;
    const TTargets targets = TargetsIn(target, !everything);
    const std::vector<TPictureRef> pictures = everything ? AllPictures() : MovedPictures(targets);
    const std::vector<const TStoredPicture*> heldInPlace =
        sameFolder ? HeldInPlace(targets, pictures) : std::vector<const TStoredPicture*>();
    // The folder's files that this document read or wrote, other than
    // those of the rows in place.
    const QSet<QString> outOfPlace = sameFolder ? OwnedOutOfPlace(targets, pictures, heldInPlace) : QSet<QString>();
    TClaims claims = ClaimsOf(targets);
    if (QString conflict = everything || MayClash(claims)
                               ? PictureConflict(target, targets, std::move(claims), outOfPlace)
                               : ReplacingConflict(target, claims, outOfPlace);
        !conflict.isEmpty())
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
        for (const TOther& other : targets.others) {
            if (!other.file.isEmpty())
                going.remove(other.file);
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
    if (QString failed = staged.Write(target + QLatin1Char('/') + QLatin1String(kCatalogueFileName),
                                      [this](int fd) { return WriteRecords(fd); });
        !failed.isEmpty())
        return failed;

    // Whatever still refers to a file that is about to be replaced or
    // deleted keeps its bytes in memory: no row in place has such a file.
    QSet<QString> touched = going;
    for (const TPictureWrite& write : writes)
        touched.insert(write.file);
    if (!touched.isEmpty()) {
        for (const TPictureRef& picture : pictures) {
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
    // missing owns nothing, so that a photo put there later stays. Those of
    // the rows in place are the document's; those that were and are not
    // in place any more, or in another folder, no longer.
    std::vector<const TStoredPicture*> written;
    for (const TPictureWrite& write : writes)
        written.push_back(write.picture.get());
    std::sort(written.begin(), written.end());
    for (const TPictureRef& picture : pictures)
        Own(*picture, std::binary_search(heldInPlace.begin(), heldInPlace.end(), picture.get()) ||
                          std::binary_search(written.begin(), written.end(), picture.get()));
    std::vector<std::uint8_t> inPlace = targets.inPlace;
    if (!sameFolder)
        inPlace.assign(rows_.size(), 0);
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        // Unchanged rows in place were the document's before.
        if (inPlace[i] && !inPlace_[i])
            Own(*rows_[i].picture, true);
    }
    for (const TOther& other : targets.others) {
        const TEditorRow& row = rows_[other.row];
        inPlace[other.row] = PictureInPlace(row) && row.picture->owned_;
    }
    inPlace_ = std::move(inPlace);
    KeepTrackOfLeftPictures(targets, heldInPlace);
    // Those were out of place, or in another folder.
    orphans_->clear();
    keptPictures_.clear();
    return {};
}

void TCatalogueDocument::KeepTrackOfLeftPictures(const TTargets& targets,
                                                 const std::vector<const TStoredPicture*>& heldInPlace)
{
    // A row's picture is in view as the row's; one that left the rows only
    // while it may have a file of the folder, once each.
    std::vector<const TStoredPicture*> inRows = heldInPlace;
    for (const TOther& other : targets.others)
        inRows.push_back(rows_[other.row].picture.get());
    std::sort(inRows.begin(), inRows.end());
    std::vector<TPictureRef> left;
    for (const auto& weak : left_) {
        TPictureRef picture = weak.lock();
        if (picture && (picture->owned_ || !picture->File().isEmpty()) &&
            !std::binary_search(inRows.begin(), inRows.end(), picture.get()))
            left.push_back(std::move(picture));
    }
    std::sort(left.begin(), left.end());
    left.erase(std::unique(left.begin(), left.end()), left.end());
    left_.assign(left.begin(), left.end());
}

void TCatalogueDocument::Own(TStoredPicture& picture, bool owned)
{
    picture.owned_ = owned;
    picture.orphans_ = owned ? orphans_ : nullptr;
}

bool TCatalogueDocument::PictureInPlace(const TEditorRow& row) const
{
    if (!row.picture || !row.picture->HasFile())
        return false;
    // Where this document put it, under this very name.
    const TStoredPicture::TPlace& place = row.picture->Place();
    if (place.folder == folder_ && place.name == row.record.Name.Text() && !folder_.isEmpty())
        return true;
    return row.picture->File() == PictureFileFor(row.record);
}
