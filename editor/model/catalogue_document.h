// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/model/editor_row.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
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

    std::vector<TEditorRow>& Rows() { return rows_; }
    const std::vector<TEditorRow>& Rows() const { return rows_; }
    const std::string& Trailing() const { return trailing_; }
    void SetTrailing(std::string bytes) { trailing_ = std::move(bytes); }
    TQuizAnimals Records() const;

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
    // The row other than `except` whose picture file is the one an animal
    // called `name` would have, or -1: two such animals would share a file.
    int RowSharingPictureOf(std::string_view name, int except) const;
    // Changes with every save that may have moved a picture into or out of
    // its place (with Folder() for a save into another folder): between
    // two equal counts, PictureInPlace changes only with a row's record or
    // picture.
    std::uint64_t Saves() const { return saves_; }

    // Writes the pictures that are new or renamed, then huftiere.dat, then
    // deletes the pictures that no row uses any more, into `folder` (the
    // document's own or, for "Speichern unter", a new one, into which all
    // pictures are copied). Returns a German error text, empty on success;
    // on an error the document is unchanged and the catalogue as it was.
    QString Save(const QString& folder);
    // The files already in `folder` that Save(folder) would replace.
    TReplacedFiles ReplacedBy(const QString& folder) const;

private:
    struct TPictureWrite {
        TPictureRef picture;
        QString file;
        std::size_t row;
    };
    // Per row of a save into `target`: whether its picture is in place
    // there, else the file it belongs in (empty for a name that has none).
    struct TTargets {
        std::vector<bool> inPlace;
        std::vector<QString> files;
    };
    TTargets TargetsIn(const QString& target) const;
    // The pictures a save writes: new ones, and those of renamed rows.
    std::vector<TPictureWrite> PictureWrites(const TTargets& targets) const;
    // Why a save into `target` would overwrite a picture that is still
    // wanted: one file claimed by two rows with different pictures, a
    // picture the user chose to keep, or a file of the folder that no row
    // uses. Empty when there is none.
    // `ownedElsewhere`: as OwnedOutOfPlace gives them.
    QString PictureConflict(const QString& target, const TTargets& targets, const QSet<QString>& ownedElsewhere) const;
    // The files of this folder that the document read or wrote and that no
    // row has in place; marks the pictures in place.
    QSet<QString> OwnedOutOfPlace(const TTargets& targets);
    void RemoveFilesOfRowsInPlace(const TTargets& targets, QSet<QString>& files) const;
    void Own(TStoredPicture& picture, bool owned);

    QString folder_;
    std::vector<TEditorRow> rows_;
    std::string trailing_;
    QHash<QString, int> keptPictures_;
    // Every picture handed out. Those whose file of this folder the
    // document wrote or read are marked owned; of them, those that no row
    // uses at a save are deleted, except the ones kept.
    std::vector<std::weak_ptr<TStoredPicture>> pictures_;
    // Owned files whose pictures are gone: still the document's.
    std::shared_ptr<std::vector<QString>> orphans_ = std::make_shared<std::vector<QString>>();
    std::uint64_t saves_ = 0;  // numbers the marks of the pictures in place
};
