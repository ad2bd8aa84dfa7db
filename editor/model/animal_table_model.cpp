// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/model/animal_table_model.h"

#include "catalogue/utf8.h"
#include "checks/german_text.h"
#include "checks/name_rules.h"
#include "editor/model/commands/field_command.h"
#include "editor/model/commands/picture_command.h"
#include "editor/model/commands/row_commands.h"
#include "editor/model/commands/trailing_command.h"
#include "editor/model/room_text.h"
#include "editor/model/thumbnail_maker.h"
#include "pictures/photo_metadata.h"
#include "pictures/picture_error.h"

#include <QMimeData>

#include <set>

namespace {

// Presents the catalogue document as a Qt table and turns edits, drops and new pictures into undo
// commands. Methods such as setData, AddAnimals and MoveAnimal check their input and push a
// command, which QUndoStack runs at once. Commands such as TFieldCommand then come back through
// SetField or one of its neighbours, which change the document, notify the views and emit
// CatalogueChanged. Calling those directly would change the catalogue without an undo step.
// Thumbnails take a path of their own: data asks for them and ShowThumbnail repaints the cell.
constexpr const char* kRowMimeType = "application/x-wildrix-row";

// Bytes that are not valid UTF-8 would turn into replacement characters in a QString, so they are
// shown escaped.
QString Shown(std::string_view stored)
{
    return QString::fromStdString(IsValidUtf8(stored) ? std::string(stored) : EscapedText(stored));
}

// Does not check the range: `column` must lie between 0 and ColumnCount - 1.
const TTableColumn& ColumnAt(int column) { return kColumns[static_cast<std::size_t>(column)]; }

}  // namespace

TAnimalTableModel::TAnimalTableModel(TCatalogueDocument document, QObject* parent)
    : QAbstractTableModel(parent), document_(std::move(document))
{
    // What a rename looks up, made a piece at a time while the user looks at
    // the catalogue: on a hundred thousand animals it would stop the window
    // for a while at the first rename.
    constexpr std::size_t kRowsAPiece = 4000;
    // A short pause between the pieces leaves the window time to respond. At 4000 rows a piece,
    // 100,000 animals take 25 pieces, which is at least half a second in all.
    namesTimer_.setInterval(20);
    connect(&namesTimer_, &QTimer::timeout, this, [this] {
        if (document_.BuildNamesStep(kRowsAPiece))
            namesTimer_.stop();
    });
    // A quiz file is only viewed: nothing is renamed in it, and on a
    // million animals the names would be a hundred megabytes.
    if (!document_.Folder().isEmpty())
        namesTimer_.start();
}

TAnimalTableModel::~TAnimalTableModel()
{
    // The commands refer to this model; they go first.
    undoStack_.clear();
}

void TAnimalTableModel::SetThumbnailMaker(TThumbnailMaker* maker)
{
    // Null is allowed: data then asks for no thumbnails and the picture cells stay empty.
    thumbnails_ = maker;
    if (maker)
        connect(maker, &TThumbnailMaker::Made, this, &TAnimalTableModel::ShowThumbnail);
}

int TAnimalTableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells have no children in a table; only the root has rows.
    return parent.isValid() ? 0 : static_cast<int>(document_.Rows().size());
}

int TAnimalTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TAnimalTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const TEditorRow& row = document_.Rows()[static_cast<std::size_t>(index.row())];
    const TQuizAnimal& record = row.record;
    const TTableColumn& column = ColumnAt(index.column());
    switch (column.editor) {
    case TCellEditor::None: {
        const TPictureRef& picture = row.picture;
        if (role == Qt::DecorationRole && picture) {
            // Asked for only when a view wants to draw the cell, so that opening a large catalogue
            // does not load all of its pictures.
            if (!picture->ThumbnailTried() && thumbnails_) {
                picture->MarkThumbnailRequested();
                // Lets ShowThumbnail find the row without searching the whole catalogue.
                thumbnailRows_[picture.get()] = index.row();
                thumbnails_->Request(picture);
            }
            return picture->Thumbnail().isNull() ? QVariant() : QVariant(picture->Thumbnail());
        }
        if (role == Qt::AccessibleTextRole || role == Qt::ToolTipRole) {
            // A thumbnail still being made does not count as missing: only when it was asked for,
            // is not there and the maker is no longer busy with it is the picture reported as
            // unreadable.
            const bool missing = !picture || (picture->ThumbnailTried() && picture->Thumbnail().isNull() &&
                                              thumbnails_ && !thumbnails_->Busy(picture.get()));
            return missing ? QStringLiteral("Bild fehlt oder ist nicht lesbar")
                           : QStringLiteral("Bild von %1").arg(Shown(record.Name.Text()));
        }
        return {};
    }
    case TCellEditor::Text: {
        const TField field = column.field;
        const std::string shown = ShownText(field, FieldText(record, field));
        switch (role) {
        case Qt::DisplayRole: return Shown(shown);
        // Not escaped as the display is: what the cell editor holds is stored again, and escapes
        // would end up in the name. Bytes that cannot be shown are kept by the comparison in
        // setData.
        case Qt::EditRole: return QString::fromUtf8(shown);
        case Qt::AccessibleTextRole:
            return shown.empty() && column.empty ? QString::fromUtf8(column.empty) : Shown(shown);
        case Qt::ToolTipRole: return RoomText(FieldText(record, field));
        default: return {};
        }
    }
    case TCellEditor::CheckBox: {
        // The level digits are kept as text and may stand in any order: "31" ticks levels 1 and 3.
        const bool on = FieldText(record, column.field).find(column.level) != std::string_view::npos;
        if (role == Qt::CheckStateRole)
            return on ? Qt::Checked : Qt::Unchecked;
        // Heard as a check box of its own: its name says whose level it is.
        if (role == Qt::AccessibleTextRole)
            return QStringLiteral("%1, %2").arg(Shown(record.Name.Text()), QString::fromUtf8(column.header));
        return {};
    }
    }
    return {};
}

QVariant TAnimalTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    if (orientation == Qt::Vertical) {
        // The number is shown; a screen reader names the row by its animal.
        if (role == Qt::AccessibleTextRole && section >= 0 && section < rowCount())
            return Shown(document_.Rows()[static_cast<std::size_t>(section)].record.Name.Text());
        // Rows count from 0 and the user from 1, so section 0 shows as 1. TypedProblem numbers
        // animals in the same way.
        return section + 1;
    }
    if (section < 0 || section >= ColumnCount)
        return {};
    return QString::fromUtf8(ColumnAt(section).header);
}

Qt::ItemFlags TAnimalTableModel::flags(const QModelIndex& index) const
{
    // The invalid index stands for the space between and below the rows; without this flag nothing
    // could be dropped there.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    switch (ColumnAt(index.column()).editor) {
    case TCellEditor::Text: flags |= Qt::ItemIsEditable; break;
    case TCellEditor::CheckBox: flags |= Qt::ItemIsUserCheckable; break;
    case TCellEditor::None: break;
    }
    return flags;
}

// True means that the value is accepted, even where it changes nothing and no command is pushed.
// False leaves the record alone; for a text that breaks a rule, EditRefused carries the reason to
// the user.
bool TAnimalTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // An empty value is no edit: it is how the table view clears the cells
    // of a row that a drag has moved, after the move is done.
    if (!index.isValid() || index.row() >= rowCount() || !value.isValid())
        return false;
    // A reference into the rows: once a command has been pushed and run, it must not be relied on.
    const TQuizAnimal& record = document_.Rows()[static_cast<std::size_t>(index.row())].record;
    const TTableColumn& column = ColumnAt(index.column());
    if (column.editor == TCellEditor::Text && role == Qt::EditRole) {
        const TField field = column.field;
        // A cell left as it was keeps its bytes, also those that are not
        // UTF-8 and cannot be shown as they are.
        if (value.toString() == data(index, Qt::EditRole).toString())
            return true;
        if (const QString problem = TypedProblem(index, value.toString()); !problem.isEmpty()) {
            emit EditRefused(problem);
            return false;
        }
        const std::string typed = value.toString().toStdString();
        const std::string stored = StoredText(field, typed);
        // A second comparison, of the stored form: a text that differs from the one shown can
        // still come out as the same bytes, and would leave an undo step that does nothing.
        if (stored == FieldText(record, field))
            return true;  // unchanged: the record keeps its bytes
        if (field == TField::Name)
            undoStack_.push(new TRenameCommand(*this, index.row(), stored));
        else
            undoStack_.push(new TShortNameCommand(*this, index.row(), stored));
        return true;
    }
    if (column.editor == TCellEditor::CheckBox && role == Qt::CheckStateRole) {
        const bool on = value.toInt() == Qt::Checked;
        const char digit = column.level;
        // Ticking a level that is already on gives the same digits and pushes no command.
        if (ToggledLevels(record.Levels.Text(), digit, on) != record.Levels.Text())
            undoStack_.push(new TLevelCommand(*this, index.row(), digit, on));
        return true;
    }
    return false;
}

// Gives the reason why `typed` cannot be taken, or an empty string if it can. The length is tested
// first, then the rules for the text, and last the clash with other animals, which needs the
// document.
QString TAnimalTableModel::TypedProblem(const QModelIndex& index, const QString& typed) const
{
    const TField field = ColumnAt(index.column()).field;
    const std::string text = typed.toStdString();
    // Counts bytes and not letters: an "ü" takes two in UTF-8, so a name can be too long with
    // fewer letters than the limit.
    if (BytesLeft(text) < 0)
        return QStringLiteral("%1 ist %2; erlaubt sind %3.")
            .arg(field == TField::Name ? QStringLiteral("Der Name") : QStringLiteral("Der Kurzname"), RoomText(text))
            .arg(kNameCapacity);
    if (const auto problem = TypedTextProblem(field, text))
        return QString::fromStdString(*problem);
    if (field == TField::Name) {
        // Two animals of one name would share one picture file.
        if (const int other = document_.RowSharingPictureOf(text, index.row()); other >= 0)
            return QStringLiteral("Tier %1 heißt schon „%2“: zwei Tiere eines Namens hätten nur ein Bild.")
                .arg(other + 1)
                .arg(Shown(document_.Rows()[static_cast<std::size_t>(other)].record.Name.Text()));
    }
    return {};
}

Qt::DropActions TAnimalTableModel::supportedDropActions() const { return Qt::MoveAction | Qt::CopyAction; }

QStringList TAnimalTableModel::mimeTypes() const
{
    return {QString::fromLatin1(kRowMimeType), QStringLiteral("text/uri-list"), QStringLiteral("application/x-qt-image")};
}

QMimeData* TAnimalTableModel::mimeData(const QModelIndexList& indexes) const
{
    if (indexes.isEmpty())
        return nullptr;
    auto* data = new QMimeData;
    // Only the row of the first index travels, written as decimal text: "7" for row 7.
    // dropMimeData reads it back.
    data->setData(QString::fromLatin1(kRowMimeType), QByteArray::number(indexes.front().row()));
    return data;
}

bool TAnimalTableModel::canDropMimeData(const QMimeData* data, Qt::DropAction, int, int,
                                        const QModelIndex&) const
{
    return data && (data->hasFormat(QString::fromLatin1(kRowMimeType)) || data->hasUrls() || data->hasImage());
}

bool TAnimalTableModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                     const QModelIndex& parent)
{
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    // A row of the table comes first: it is a move, and the rest of the method is for pictures.
    if (data->hasFormat(QString::fromLatin1(kRowMimeType))) {
        bool ok = false;
        // Text that is no number clears `ok`; a number outside the rows is refused as well.
        const int from = data->data(QString::fromLatin1(kRowMimeType)).toInt(&ok);
        if (!ok || from < 0 || from >= rowCount())
            return false;
        // A drop between rows names the gap as counted with the dragged row still in place. Row 2
        // dropped at gap 5 ends up at index 4, because its own removal shifts the gap; row 5
        // dropped at gap 2 ends up at 2. A drop onto a row takes that row's index, and one below
        // all rows takes the last.
        int to = parent.isValid() ? parent.row() : row < 0 ? rowCount() - 1 : row > from ? row - 1 : row;
        MoveAnimal(from, to);
        return true;
    }
    const bool ontoRow = parent.isValid();
    // Onto a row, the row itself; between rows, the gap; below all of them, the end.
    const int at = ontoRow ? parent.row() : row < 0 ? rowCount() : row;
    // A browser drags an image as its web address and often as its pixels
    // too: files of this computer first, then the pixels, then the address.
    const QList<QUrl> urls = data->urls();
    const bool files = std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); });
    if (!files && data->hasImage())
        emit ImageDropped(qvariant_cast<QImage>(data->imageData()), at, ontoRow);
    else
        emit PhotosDropped(urls, at, ontoRow);
    return true;
}

// Returns `base`, cut to the capacity, if it is free, or else with the first free number behind
// it: with "Elch" and "Elch 2" taken, "Elch 3". `alsoTaken` holds names that are not in the
// document yet.
std::string TAnimalTableModel::UnusedName(const std::string& base, const std::set<std::string>& alsoTaken) const
{
    // Holds views and not copies, so neither `alsoTaken` nor the rows may change while it is in
    // use.
    std::set<std::string_view> taken(alsoTaken.begin(), alsoTaken.end());
    for (const TEditorRow& row : document_.Rows())
        taken.insert(row.record.Name.Text());
    std::string name(CutUtf8(base, kNameCapacity));
    for (int n = 2; taken.contains(name); ++n) {
        std::string suffix(1, ' ');
        suffix += std::to_string(n);
        // Cuts `base` anew for each number, so that the suffix fits within the capacity: " 9"
        // needs two bytes, " 10" three.
        name = std::string(CutUtf8(base, kNameCapacity - suffix.size())) + suffix;
    }
    return name;
}

void TAnimalTableModel::AddAnimals(std::vector<TNewAnimal> animals, int at)
{
    if (animals.empty())
        return;
    // Any position will do: below 0 becomes the start, beyond the end becomes the end. AddPhotos
    // repeats this limit to find the first new row.
    at = std::clamp(at, 0, rowCount());
    std::vector<TEditorRow> rows;
    // Names given out in this call, which UnusedName cannot find in the document yet. Without it,
    // two photos called "Elch" added together would both get that name.
    std::set<std::string> batch;
    for (TNewAnimal& animal : animals) {
        // Two animals of one name would share one picture file.
        const std::string name = UnusedName(animal.name, batch);
        batch.insert(name);
        TEditorRow row{};
        row.record.Name.Assign(name);
        row.record.ShortName.Assign("-");
        // In every level, so that a new animal takes part at once.
        row.record.Levels.Assign("1234");
        row.picture = document_.NewPicture(animal.jpeg);
        rows.push_back(std::move(row));
    }
    // One command for the whole batch, so that a single undo takes all of these animals out again.
    undoStack_.push(new TAddAnimalsCommand(*this, at, std::move(rows)));
}

void TAnimalTableModel::DeleteAnimal(int row, bool deletePicture)
{
    if (row >= 0 && row < rowCount())
        undoStack_.push(new TDeleteAnimalCommand(*this, row, deletePicture));
}

void TAnimalTableModel::MoveAnimal(int from, int to)
{
    // A move onto its own place is left out: it would be an empty undo step, and Qt does not allow
    // beginMoveRows for it.
    if (from >= 0 && from < rowCount() && to >= 0 && to < rowCount() && from != to)
        undoStack_.push(new TMoveAnimalCommand(*this, from, to));
}

void TAnimalTableModel::ReplacePicture(int row, const QByteArray& jpeg, const QString& action)
{
    if (row < 0 || row >= rowCount())
        return;
    const QString name = Shown(document_.Rows()[static_cast<std::size_t>(row)].record.Name.Text());
    undoStack_.push(new TPictureCommand(*this, row, document_.NewPicture(jpeg),
                                        QStringLiteral("%1 für „%2“").arg(action, name)));
}

// Writes the credit into a copy of the picture's bytes and puts that in as a new picture. Returns
// an empty string when this is done or nothing had to change, otherwise a message for the user.
QString TAnimalTableModel::SetCredit(int row, const TPhotoCredit& credit)
{
    if (row < 0 || row >= rowCount())
        return {};
    const TEditorRow& current = document_.Rows()[static_cast<std::size_t>(row)];
    // Used for both the comparison and the writing, so that a credit which differs only in what
    // CleanCredit removes does not count as a change.
    const TPhotoCredit clean = CleanCredit(credit);
    // Stands if the row has no picture; Bytes can replace it with its own reason.
    QString error = QStringLiteral("Das Tier hat kein Bild.");
    const QByteArray bytes = current.picture ? current.picture->Bytes(&error) : QByteArray();
    if (bytes.isEmpty())
        return QStringLiteral("Der Nachweis lässt sich nicht ins Bild schreiben: %1").arg(error);
    // The same credit again would only add an undo step that changes nothing.
    if (current.picture->Credit() == clean)
        return {};
    std::string written;
    try {
        written = WithPhotoCredit({bytes.constData(), static_cast<std::size_t>(bytes.size())}, clean);
    } catch (const TPictureError&) {
        return QStringLiteral("Der Nachweis lässt sich nicht ins Bild schreiben: Es ist kein lesbares JPEG. "
                              "„Bild einpassen“ macht eines daraus.");
    }
    const QString name = Shown(current.record.Name.Text());
    // The same photo with another credit: who may read it stays as it was.
    undoStack_.push(new TPictureCommand(*this, row,
                                        document_.NewPicture(QByteArray::fromStdString(written), current.picture->Permissions()),
                                        QStringLiteral("Bildnachweis für „%1“").arg(name)));
    return {};
}

void TAnimalTableModel::RemoveTrailingBytes()
{
    if (!document_.Trailing().empty())
        undoStack_.push(new TRemoveTrailingCommand(*this));
}

// `rows` must not be empty: Qt wants the last index, counted in, and with no rows it would lie
// before the first. Two rows at 3 are announced as 3 to 4. AddAnimals returns early for an empty
// list.
void TAnimalTableModel::InsertRowsAt(int at, const std::vector<TEditorRow>& rows)
{
    beginInsertRows({}, at, at + static_cast<int>(rows.size()) - 1);
    document_.InsertRows(static_cast<std::size_t>(at), rows);
    endInsertRows();
    emit CatalogueChanged();
}

// Hands the removed rows to the caller, so that they can be put back with InsertRowsAt. `count`
// must be at least 1 and the range must lie within the rows.
std::vector<TEditorRow> TAnimalTableModel::TakeRowsAt(int at, int count)
{
    beginRemoveRows({}, at, at + count - 1);
    std::vector<TEditorRow> taken = document_.TakeRows(static_cast<std::size_t>(at), static_cast<std::size_t>(count));
    endRemoveRows();
    emit CatalogueChanged();
    return taken;
}

// `to` is the index after the move. From 2 to 4, Qt is told 5, the gap below row 4; from 4 to 2 it
// is told 2. The two must differ, which MoveAnimal sees to.
void TAnimalTableModel::MoveRowTo(int from, int to)
{
    // Qt counts the destination before the move.
    beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
    document_.MoveRow(static_cast<std::size_t>(from), static_cast<std::size_t>(to));
    endMoveRows();
    emit CatalogueChanged();
}

// Takes the bytes without checking them: setData has done that for typed text, and undo must be
// able to restore bytes that would not pass the check.
void TAnimalTableModel::SetField(int row, TField field, const std::string& bytes)
{
    TQuizAnimal record = document_.Rows()[static_cast<std::size_t>(row)].record;
    SetFieldBytes(record, field, bytes);
    document_.SetRecord(static_cast<std::size_t>(row), record);
    // Finds the first and last column that show this field, as the levels are spread over several
    // check boxes. The start values make any match narrow the range; a field without a column
    // would leave it invalid.
    int first = ColumnCount;
    int last = -1;
    for (int column = 0; column < ColumnCount; ++column) {
        if (ColumnAt(column).field == field) {
            first = std::min(first, column);
            last = column;
        }
    }
    emit dataChanged(index(row, first), index(row, last));
    // The row header gives screen readers the animal's name, so it changes along with it.
    if (field == TField::Name)
        emit headerDataChanged(Qt::Vertical, row, row);
    emit CatalogueChanged();
}

void TAnimalTableModel::SetPicture(int row, const TPictureRef& picture)
{
    document_.SetPicture(static_cast<std::size_t>(row), picture);
    emit dataChanged(index(row, PictureColumn), index(row, PictureColumn));
    emit CatalogueChanged();
}

void TAnimalTableModel::SetTrailing(std::string bytes)
{
    // No cell shows these bytes, so the views need no dataChanged, only the signal that the
    // catalogue is different.
    document_.SetTrailing(std::move(bytes));
    emit CatalogueChanged();
}

// Repaints the cell of a picture whose thumbnail has been made. The pointer is only compared and
// not followed, so it does no harm if the row has been deleted in the meantime.
void TAnimalTableModel::ShowThumbnail(const TStoredPicture* picture)
{
    const auto& rows = document_.Rows();
    const auto asked = thumbnailRows_.find(picture);
    if (asked != thumbnailRows_.end()) {
        // Copied before the erase, which makes `asked` invalid.
        const int row = asked->second;
        thumbnailRows_.erase(asked);
        // A picture belongs to one row; only when the rows have moved since
        // is it looked for.
        if (row < rowCount() && rows[static_cast<std::size_t>(row)].picture.get() == picture) {
            emit dataChanged(index(row, PictureColumn), index(row, PictureColumn));
            return;
        }
    }
    // Reached when the row is not known or now holds another picture. If no row has the picture
    // any more, nothing is repainted.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].picture.get() == picture)
            emit dataChanged(index(static_cast<int>(i), PictureColumn), index(static_cast<int>(i), PictureColumn));
    }
}
