// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QAbstractItemModel;
class QModelIndex;
class QTableView;

// Tells a screen reader about a table what Qt's item view leaves out: that
// the focus is on the current cell when the table gains it, and each check
// box of a cell that changes.
class TTableAnnouncer : public QObject {
    Q_OBJECT
public:
    explicit TTableAnnouncer(QTableView* table);
    // After every new model of the table.
    void Watch(QAbstractItemModel* model);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ReportCurrentCell();
    void ReportCheckStates(const QModelIndex& topLeft, const QModelIndex& bottomRight);

    QTableView* table_;
};
