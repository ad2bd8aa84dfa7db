// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QAbstractItemModel;
class QModelIndex;
class QAbstractItemView;
class TSpokenNotice;

// Tells a screen reader about a table or a list what Qt's item view leaves
// out: that the focus is on the current cell or entry when the view gains
// it (Orca says only how many entries a list has), and each check box of a
// cell that changes; and which cell an opened cell editor edits, with its
// text.
class TTableAnnouncer : public QObject {
    Q_OBJECT
public:
    explicit TTableAnnouncer(QAbstractItemView* view);
    // After every new model of the table.
    void Watch(QAbstractItemModel* model);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ReportCurrentCell();
    void ReportEditor(QWidget* editor);
    void ReportCheckStates(const QModelIndex& topLeft, const QModelIndex& bottomRight);

    QAbstractItemView* table_;
    TSpokenNotice* notice_;
};
