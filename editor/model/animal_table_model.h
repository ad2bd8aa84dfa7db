// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/model/catalogue_document.h"
#include "editor/model/record_fields.h"
#include "editor/model/table_columns.h"

#include <QAbstractTableModel>
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QTimer>
#include <QUndoStack>
#include <QUrl>

#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class TThumbnailMaker;

// A new animal from a photo: its proposed full name and its quiz picture.
struct TNewAnimal {
    std::string name;
    QByteArray jpeg;
};

// The rows of a catalogue document as a table with the columns of
// kColumns. Every change goes through the
// undo stack; the public primitives below are for the undo commands alone.
class TAnimalTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Columns that the window addresses by name.
    static constexpr int PictureColumn = ColumnOf(TField::Name, TCellEditor::None);
    static constexpr int NameColumn = ColumnOf(TField::Name, TCellEditor::Text);
    static constexpr int ShortNameColumn = ColumnOf(TField::ShortName, TCellEditor::Text);
    static constexpr int FirstLevelColumn = ColumnOf(TField::Levels, TCellEditor::CheckBox);
    static constexpr int ColumnCount = static_cast<int>(kColumns.size());

    explicit TAnimalTableModel(TCatalogueDocument document, QObject* parent = nullptr);
    ~TAnimalTableModel() override;

    TCatalogueDocument& Document() { return document_; }
    const TCatalogueDocument& Document() const { return document_; }
    QUndoStack& UndoStack() { return undoStack_; }
    // Thumbnails are asked for as rows are drawn; none without a maker.
    void SetThumbnailMaker(TThumbnailMaker* maker);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    Qt::DropActions supportedDropActions() const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

    // Why `typed` cannot go into the name cell `index`, in German; empty
    // when it can.
    QString TypedProblem(const QModelIndex& index, const QString& typed) const;

    // What the user does; each is one undo step.
    void AddAnimals(std::vector<TNewAnimal> animals, int at);
    void DeleteAnimal(int row, bool deletePicture);
    void MoveAnimal(int from, int to);
    void ReplacePicture(int row, const QByteArray& jpeg, const QString& action);
    // Writes `credit` into a new copy of the row's picture, which the next
    // save stores in place of the old one. A German reason when it cannot
    // (no picture, or not one to write into); empty when done or when
    // nothing changes.
    QString SetCredit(int row, const TPhotoCredit& credit);
    // Drops the bytes after the last whole record, when there are any.
    void RemoveTrailingBytes();
    // `base`, cut to fit, or with " 2", " 3", ... when a row or `alsoTaken`
    // has that name already.
    std::string UnusedName(const std::string& base, const std::set<std::string>& alsoTaken = {}) const;

    // Primitives for the undo commands.
    void InsertRowsAt(int at, const std::vector<TEditorRow>& rows);
    std::vector<TEditorRow> TakeRowsAt(int at, int count);
    void MoveRowTo(int from, int to);
    void SetField(int row, TField field, const std::string& bytes);
    void SetPicture(int row, const TPictureRef& picture);
    void SetTrailing(std::string bytes);

signals:
    // Files dropped onto the table: onto a row (to replace its picture) or
    // between rows at `row` (to add animals there).
    void PhotosDropped(const QList<QUrl>& urls, int row, bool ontoRow);
    // Picture data dropped, as a web browser drags an image without a file.
    void ImageDropped(const QImage& image, int row, bool ontoRow);
    // A typed text that the field refuses, with the reason in German.
    void EditRefused(const QString& reason);
    // After every change of the rows.
    void CatalogueChanged();

private:
    void ShowThumbnail(const TStoredPicture* picture);

    TCatalogueDocument document_;
    QUndoStack undoStack_;
    QTimer namesTimer_;  // builds the document's picture names while the user looks
    TThumbnailMaker* thumbnails_ = nullptr;
    // The row each thumbnail under way was asked for, where it most likely
    // still is when it lands.
    mutable std::unordered_map<const TStoredPicture*, int> thumbnailRows_;
};
