// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/model/text_list_model.h"

#include <algorithm>

// Holds a list of lines and tells its views only the smallest run that differs. Set trims the
// equal lines at both ends and passes the middle to Replace, which is the one place that alters
// the entries and sends the matching signals. Text and data read from the same vector.
TTextListModel::TTextListModel(QObject* parent) : QAbstractListModel(parent) {}

void TTextListModel::Set(std::vector<TListEntry> entries)
{
    const std::size_t oldCount = entries_.size(), newCount = entries.size();
    const std::size_t shorter = std::min(oldCount, newCount);
    std::size_t head = 0;
    while (head < shorter && entries_[head] == entries[head])
        ++head;
    // The tail may not reach back into the head, or repeated lines would count twice: from A A to
    // A A A the head is 2, the tail stays 0, and one line is inserted at 2.
    std::size_t tail = 0;
    while (tail < shorter - head && entries_[oldCount - 1 - tail] == entries[newCount - 1 - tail])
        ++tail;
    std::vector<TListEntry> middle(std::make_move_iterator(entries.begin() + static_cast<std::ptrdiff_t>(head)),
                                   std::make_move_iterator(entries.end() - static_cast<std::ptrdiff_t>(tail)));
    Replace(head, oldCount - head - tail, std::move(middle));
}

void TTextListModel::Replace(std::size_t first, std::size_t count, std::vector<TListEntry> with)
{
    if (entries_.empty() && !with.empty()) {
        // A first fill takes the lines as they are, without copying them.
        beginInsertRows({}, 0, static_cast<int>(with.size()) - 1);
        entries_ = std::move(with);
        endInsertRows();
        return;
    }
    const auto at = [this](std::size_t line) { return entries_.begin() + static_cast<std::ptrdiff_t>(line); };
    const std::size_t changed = std::min(count, with.size());
    // Overwritten before dataChanged goes out, as views read the new text in answer to it.
    std::move(with.begin(), with.begin() + static_cast<std::ptrdiff_t>(changed), at(first));
    if (changed > 0)
        emit dataChanged(index(static_cast<int>(first)), index(static_cast<int>(first + changed) - 1));
    const std::size_t after = first + changed;
    if (with.size() > count) {
        beginInsertRows({}, static_cast<int>(after), static_cast<int>(first + with.size()) - 1);
        entries_.insert(at(after), std::make_move_iterator(with.begin() + static_cast<std::ptrdiff_t>(changed)),
                        std::make_move_iterator(with.end()));
        endInsertRows();
    } else if (with.size() < count) {
        // The reverse case: first 3, count 5 and two new lines change 3 and 4 and remove rows 5 to
        // 7.
        beginRemoveRows({}, static_cast<int>(after), static_cast<int>(first + count) - 1);
        entries_.erase(at(after), at(first + count));
        endRemoveRows();
    }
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
