// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStyledItemDelegate>

// Edits a name in place and tells, while the user types, how many bytes
// are left or what is wrong with the text; texts beyond the field's 30
// bytes and control characters cannot be typed at all.
class TNameDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

signals:
    void Typing(const QString& state) const;
};
