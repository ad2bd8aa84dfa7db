// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/model/editor_row.h"
#include "editor/model/picture_names.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a save into a folder would write over.
struct TReplacedFiles {
    bool catalogue = false;
    QStringList pictures;

    bool Any() const { return catalogue || !pictures.isEmpty(); }
};

// A catalogue folder as the editor holds it: the records of huftiere.dat in
// file order with their pictures, and the bytes after the last whole record.
// Changes stay in memory; only Save touches the folder.
class TCatalogueDocument {
public:
    // An empty catalogue in `folder`, as for a new one; without a folder
    // until the first save chooses one.
    explicit TCatalogueDocument(const QString& folder = {});
    ~TCatalogueDocument();
    TCatalogueDocument(TCatalogueDocument&&) = default;
    TCatalogueDocument& operator=(TCatalogueDocument&&) = default;
    TCatalogueDocument(const TCatalogueDocument&) = delete;
    TCatalogueDocument& operator=(const TCatalogueDocument&) = delete;

    // Reads `folder`/huftiere.dat; a folder without one gives an empty
    // catalogue. Raises EInOutError.
    static TCatalogueDocument Open(const QString& folder);
    // A catalogue without a folder, from its file's bytes, whose pictures
    // `pictureOf` gives (null for none): a quiz file viewed where it lies.
    // Raises EInOutError.
    static TCatalogueDocument FromBytes(std::string_view catalogue,
                                        const std::function<TPictureRef(const TQuizAnimal&)>& pictureOf);

    const QString& Folder() const { return folder_; }
    QString CataloguePath() const;
    // False for a folder (or catalogue) that this user may not write.
    bool Writable() const;

    const std::vector<TEditorRow>& Rows() const { return rows_; }
    // The rows change only here, so that what a save needs to know stays
    // up to date change by change.
    void InsertRows(std::size_t at, const std::vector<TEditorRow>& rows);
    std::vector<TEditorRow> TakeRows(std::size_t at, std::size_t count);
    void MoveRow(std::size_t from, std::size_t to);
    void SetRecord(std::size_t row, const TQuizAnimal& record);
    void SetPicture(std::size_t row, TPictureRef picture);
    const std::string& Trailing() const { return trailing_; }
    void SetTrailing(std::string bytes) { trailing_ = std::move(bytes); }
    // The rows' records in order, as huftiere.dat holds them.
    const TQuizAnimals& Records() const { return records_; }

    // The file that the picture of an animal of this name belongs in, or
    // empty for a name whose picture path would leave pics/.
    QString PictureFileFor(const TQuizAnimal& animal) const;
    // A deleted row's picture that the user chose to keep is not deleted at
    // the next save.
    void KeepPicture(const QString& file, bool keep);
    // A picture of new JPEG bytes; every picture the document hands out is
    // tracked, so that a save can keep a file in memory before it replaces
    // or deletes it, for the undo steps that still refer to it.
    TPictureRef NewPicture(const QByteArray& jpeg, std::optional<std::filesystem::perms> permissions = {});
    // An animal whose delete kept its picture is back (the delete undone):
    // the picture is its own again, also after a save in between.
    void Adopt(const TEditorRow& row);
    // Whether the row's picture is the file its name gives in the folder:
    // as read or last saved, or put back there by an undo.
    bool PictureInPlace(const TEditorRow& row) const;
    // The same for row `row`, known without a look at its picture for the
    // rows unchanged since they were read or last saved.
    bool PictureInPlaceAt(std::size_t row) const;
    // The row other than `except` whose picture file is the one an animal
    // called `name` would have, or -1: two such animals would share a file.
    int RowSharingPictureOf(std::string_view name, int except) const;
    // Builds what RowSharingPictureOf and a save look names up in, `rows`
    // rows at a time, so that the first rename after opening a large
    // catalogue finds it ready rather than stopping the window to make it.
    // True once it is built.
    bool BuildNamesStep(std::size_t rows);

    // Writes the pictures that are new or renamed, then huftiere.dat, then
    // deletes the pictures that no row uses any more, into `folder` (the
    // document's own or, for "Speichern unter", a new one, into which all
    // pictures are copied). Returns a German error text, empty on success;
    // on an error the document is unchanged and the catalogue as it was.
    QString Save(const QString& folder);
    // The files already in `folder` that Save(folder) would replace.
    TReplacedFiles ReplacedBy(const QString& folder) const;
    // Makes the checks of RowSharingPictureOf and of every save walk
    // through all rows and pictures, as for a save into another folder,
    // instead of using what the document keeps up to date: the yardstick
    // that the kept bookkeeping is tested against.
    void CheckEverything(bool everything);

private:
    struct TPictureWrite {
        TPictureRef picture;
        QString file;
        std::size_t row;
    };
    // A row whose picture is not in place in the folder of a save, and the
    // file it belongs in there (empty for a name that has none).
    struct TOther {
        std::size_t row;
        QString file;
    };
    // Per row of a save into `target`: whether its picture is in place
    // there; and the other rows, in order.
    struct TTargets {
        std::vector<std::uint8_t> inPlace;
        std::vector<TOther> others;
    };
    struct TClaim {
        int row;
        const TStoredPicture* picture;
    };
    // The files that the rows not in place would be written to, each with
    // its rows; the files their pictures are read from now; and the first
    // of them whose photo would be left behind in memory, or deleted from
    // pics/, for want of a file (the row count when none).
    struct TClaims {
        QHash<QString, std::vector<TClaim>> files;
        QSet<QString> sources;
        std::size_t unsaveable;
    };
    // Rows whose pictures stay in place are taken as known (`known`) or
    // looked at one by one.
    TTargets TargetsIn(const QString& target, bool known) const;
    TClaims ClaimsOf(const TTargets& targets) const;
    // The pictures a save writes: new ones, and those of renamed rows.
    std::vector<TPictureWrite> PictureWrites(const TTargets& targets) const;
    // Why a save into `target` would overwrite a picture that is still
    // wanted: one file claimed by two rows with different pictures, a
    // picture the user chose to keep, or a file of the folder that no row
    // uses. Empty when there is none. Looks at every row.
    // `ownedElsewhere`: as OwnedOutOfPlace gives them.
    QString PictureConflict(const QString& target, const TTargets& targets, TClaims claims,
                            const QSet<QString>& ownedElsewhere) const;
    // Whether two rows may claim one file, or a picture has none: when not,
    // only the claims of the rows not in place need a look.
    bool MayClash(const TClaims& claims) const;
    // The part of PictureConflict for a save into the document's folder
    // that only the claimed files decide.
    QString ReplacingConflict(const QString& target, const TClaims& claims, const QSet<QString>& ownedElsewhere) const;
    // The pictures that may have left their place since the last save:
    // those that left a row, and those of the rows not in place.
    std::vector<TPictureRef> MovedPictures(const TTargets& targets) const;
    // Every picture there is: the rows' and those that left them (or, when
    // checking everything, those seen).
    std::vector<TPictureRef> AllPictures() const;
    // Of `pictures`, those that a row in place has.
    std::vector<const TStoredPicture*> HeldInPlace(const TTargets& targets,
                                                   const std::vector<TPictureRef>& pictures) const;
    // The files of this folder that the document read or wrote and that no
    // row has in place; `pictures` holds every picture that may have one.
    QSet<QString> OwnedOutOfPlace(const TTargets& targets, const std::vector<TPictureRef>& pictures,
                                  const std::vector<const TStoredPicture*>& inPlace) const;
    void RemoveFilesOfRowsInPlace(const TTargets& targets, QSet<QString>& files) const;
    // Whether a row whose picture is in place may have `file`, which is
    // then looked for; false settles it.
    bool MayBeHeldInPlace(const QString& file) const;
    // huftiere.dat's bytes to `fd`: 0, or the system's error number.
    int WriteRecords(int fd) const;
    // After a save: `left_` without the pictures that are in rows again.
    void KeepTrackOfLeftPictures(const TTargets& targets, const std::vector<const TStoredPicture*>& heldInPlace);
    void Own(TStoredPicture& picture, bool owned);
    const TPictureNames& Names() const;
    void Leaves(const TEditorRow& row);
    void Comes(const TEditorRow& row);

    QString folder_;
    std::vector<TEditorRow> rows_;
    // The same records one after the other, as the file has them: a save
    // writes them in one piece.
    TQuizAnimals records_;
    // Per row: its picture is in place and the document's, as read or last
    // saved and unchanged since.
    std::vector<std::uint8_t> inPlace_;
    // Built when first asked for, or piece by piece meanwhile, then kept up
    // to date.
    mutable std::optional<TPictureNames> names_;
    // The pieces so far, of the rows before `namesBuilt_`; any change of
    // the rows starts them again.
    mutable std::optional<TPictureNames> partialNames_;
    mutable std::size_t namesBuilt_ = 0;
    void RestartNames() const;
    std::string trailing_;
    QHash<QString, int> keptPictures_;
    // The pictures that left a row (deleted, replaced) and may still have
    // a file: with the rows' pictures, every picture whose file a save may
    // replace, delete or give up. Those whose file of this folder the
    // document read or wrote are marked owned; of them, those that no row
    // uses at a save are deleted, except the ones kept.
    std::vector<std::weak_ptr<TStoredPicture>> left_;
    // Owned files whose pictures are gone: still the document's.
    std::shared_ptr<std::vector<QString>> orphans_ = std::make_shared<std::vector<QString>>();
    bool checkEverything_ = false;
    // While checking everything: every picture that was in a row or was
    // handed out, known without what the document keeps up to date.
    std::vector<std::weak_ptr<TStoredPicture>> seen_;
};
