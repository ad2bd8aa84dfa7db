// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/window/table_announcer.h"

#include "editor/window/screen_reader.h"

#include <QAccessible>
#include <QEvent>
#include <QAbstractItemView>
#include <QTimer>

namespace {

QAccessibleInterface* CellOf(QAbstractItemView* table, const QModelIndex& index)
{
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(table);
    QAccessibleTableInterface* cells = view ? view->tableInterface() : nullptr;
    return cells && index.isValid() ? cells->cellAt(index.row(), index.column()) : nullptr;
}

}  // namespace

TTableAnnouncer::TTableAnnouncer(QAbstractItemView* view) : QObject(view), table_(view)
{
    view->installEventFilter(this);
}

void TTableAnnouncer::Watch(QAbstractItemModel* model)
{
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
                if (roles.isEmpty() || roles.contains(Qt::CheckStateRole))
                    ReportCheckStates(topLeft, bottomRight);
            });
}

bool TTableAnnouncer::eventFilter(QObject* watched, QEvent* event)
{
    // The widget reports its own focus after this event; the cell's comes
    // after that, so that it is the last word.
    if (watched == table_ && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, this, &TTableAnnouncer::ReportCurrentCell);
    return QObject::eventFilter(watched, event);
}

void TTableAnnouncer::ReportCurrentCell()
{
    if (!ScreenReaderListens() || !table_->hasFocus())
        return;
    if (QAccessibleInterface* cell = CellOf(table_, table_->currentIndex())) {
        QAccessibleEvent focus(cell, QAccessible::Focus);
        TellScreenReader(focus);
    }
}

void TTableAnnouncer::ReportCheckStates(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    if (!ScreenReaderListens() || !topLeft.isValid() || !bottomRight.isValid())
        return;
    const QAbstractItemModel* model = topLeft.model();
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        for (int column = topLeft.column(); column <= bottomRight.column(); ++column) {
            const QModelIndex index = model->index(row, column);
            if (!(model->flags(index) & Qt::ItemIsUserCheckable))
                continue;
            if (QAccessibleInterface* cell = CellOf(table_, index)) {
                QAccessible::State changed;
                changed.checked = true;
                QAccessibleStateChangeEvent event(cell, changed);
                TellScreenReader(event);
            }
        }
    }
}
