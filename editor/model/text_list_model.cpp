// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/model/text_list_model.h"

#include <algorithm>

TTextListModel::TTextListModel(QObject* parent) : QAbstractListModel(parent) {}

void TTextListModel::Set(std::vector<TListEntry> entries)
{
    const std::size_t oldCount = entries_.size(), newCount = entries.size();
    const std::size_t shorter = std::min(oldCount, newCount);
    std::size_t head = 0;
    while (head < shorter && entries_[head] == entries[head])
        ++head;
    std::size_t tail = 0;
    while (tail < shorter - head && entries_[oldCount - 1 - tail] == entries[newCount - 1 - tail])
        ++tail;
    // Lines [head, count - tail) differ: as many as both have are changed in
    // place, the rest inserted or removed after them.
    const std::size_t oldMiddle = oldCount - head - tail, newMiddle = newCount - head - tail;
    const std::size_t changed = std::min(oldMiddle, newMiddle);
    const int first = static_cast<int>(head), after = static_cast<int>(head + changed);
    if (newMiddle > oldMiddle) {
        beginInsertRows({}, after, static_cast<int>(head + newMiddle) - 1);
        entries_ = std::move(entries);
        endInsertRows();
    } else if (newMiddle < oldMiddle) {
        beginRemoveRows({}, after, static_cast<int>(head + oldMiddle) - 1);
        entries_ = std::move(entries);
        endRemoveRows();
    } else {
        entries_ = std::move(entries);
    }
    if (changed > 0)
        emit dataChanged(index(first), index(after - 1));
}

QString TTextListModel::Text(int line) const
{
    return QString::fromStdString(entries_[static_cast<std::size_t>(line)].text);
}

int TTextListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

QVariant TTextListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const TListEntry& entry = entries_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: return QString::fromStdString(entry.text);
    case RowRole: return entry.row;
    case TagRole: return entry.tag;
    default: return {};
    }
}
