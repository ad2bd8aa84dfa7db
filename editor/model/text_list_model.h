// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractListModel>

#include <string>
#include <vector>

// One line of a list that the editor keeps up to date: its text and the
// table row it stands for (-1 for none).
struct TListEntry {
    std::string text;  // UTF-8
    int row = -1;
    int tag = 0;  // what the list's owner makes of the line
    bool operator==(const TListEntry&) const = default;
};

// A list shown read-only, replaced as a whole after every change but told
// to its views as the few lines that changed: a view keeps its current line
// and its scroll position, and measures and draws only what is new. With a
// hundred thousand lines a refill would make the view lay out every one.
class TTextListModel : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int RowRole = Qt::UserRole;
    static constexpr int TagRole = Qt::UserRole + 1;

    explicit TTextListModel(QObject* parent = nullptr);

    // The lines that differ from the ones shown go out as changed, inserted
    // or removed rows: those before the first difference and after the last
    // one stay as they are.
    void Set(std::vector<TListEntry> entries);
    // Lines [first, first + count) become `with`: as many as both have are
    // changed in place, the rest inserted or removed after them.
    void Replace(std::size_t first, std::size_t count, std::vector<TListEntry> with);
    const std::vector<TListEntry>& Entries() const { return entries_; }
    QString Text(int line) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<TListEntry> entries_;
};
