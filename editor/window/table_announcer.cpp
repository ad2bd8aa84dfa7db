// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/window/table_announcer.h"

#include "editor/window/screen_reader.h"
#include "platform/spoken_notice.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QEvent>
#include <QAbstractItemView>
#include <QTimer>

namespace {

// Feeds a screen reader extra reports about an item view, each built on the accessible object that
// CellOf finds for a model index. Focus events of the view and focus changes in the application
// reach ReportCurrentCell and ReportEditor through zero timers, so both test the focus again when
// they run. Check box changes go from the model's dataChanged signal straight to
// ReportCheckStates. CellOf gives null for a view without a table interface and for an invalid
// index, so its result is tested before use.
QAccessibleInterface* CellOf(QAbstractItemView* table, const QModelIndex& index)
{
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(table);
    QAccessibleTableInterface* cells = view ? view->tableInterface() : nullptr;
    return cells && index.isValid() ? cells->cellAt(index.row(), index.column()) : nullptr;
}

}  // namespace

TTableAnnouncer::TTableAnnouncer(QAbstractItemView* view)
    : QObject(view), table_(view), notice_(new TSpokenNotice(view))
{
    view->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // An item view makes its cell editors children of the viewport, which tells them from
        // other widgets. The editor may be deleted before the timer runs; the QPointer is null
        // then, and ReportEditor returns.
        if (now && now->parentWidget() == table_->viewport())
            QTimer::singleShot(0, this, [this, editor = QPointer<QWidget>(now)] { ReportEditor(editor); });
    });
}

void TTableAnnouncer::Watch(QAbstractItemModel* model)
{
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
                // An empty list of roles means that any role may have changed, the check state
                // among them.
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
    // The focus may have moved on since the timer was set.
    if (!ScreenReaderListens() || !table_->hasFocus())
        return;
    if (QAccessibleInterface* cell = CellOf(table_, table_->currentIndex())) {
        QAccessibleEvent focus(cell, QAccessible::Focus);
        TellScreenReader(focus);
    }
}

// Orca takes an opened cell editor for the focus without a word when its
// caret moves first, and an empty one is not heard at all (F2, or Tab into
// the next cell's editor): the cell and the text are said after Orca's own
// words.
void TTableAnnouncer::ReportEditor(QWidget* editor)
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line || !line->hasFocus() || !ScreenReaderListens())
        return;
    QAccessibleInterface* cell = CellOf(table_, table_->currentIndex());
    QAccessibleTableCellInterface* place = cell ? cell->tableCellInterface() : nullptr;
    if (!place)
        return;
    const QList<QAccessibleInterface*> columns = place->columnHeaderCells();
    const QList<QAccessibleInterface*> rows = place->rowHeaderCells();
    QString words = columns.isEmpty() ? line->accessibleName() : columns.front()->text(QAccessible::Name);
    // With the column header "Punkte", the row header "Anna" and the text "7", the notice is
    // "Punkte von „Anna“: 7"; an empty editor gives "Punkte von „Anna“: leer".
    if (!rows.isEmpty() && !rows.front()->text(QAccessible::Name).isEmpty())
        words += QStringLiteral(" von „%1“").arg(rows.front()->text(QAccessible::Name));
    // Both values go into one arg call, so a "%2" inside the header is not taken for a place to
    // fill.
    notice_->Say(QStringLiteral("%1: %2").arg(words, line->text().isEmpty() ? QStringLiteral("leer") : line->text()));
}

void TTableAnnouncer::ReportCheckStates(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    if (!ScreenReaderListens() || !topLeft.isValid() || !bottomRight.isValid())
        return;
    const QAbstractItemModel* model = topLeft.model();
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        for (int column = topLeft.column(); column <= bottomRight.column(); ++column) {
            // Without a parent index, the range is read as cells of the top level.
            const QModelIndex index = model->index(row, column);
            if (!(model->flags(index) & Qt::ItemIsUserCheckable))
                continue;
            if (QAccessibleInterface* cell = CellOf(table_, index)) {
                QAccessible::State changed;
                // The state here marks which flag changed, not its new value, so it is true for a
                // box that was cleared as well.
                changed.checked = true;
                QAccessibleStateChangeEvent event(cell, changed);
                TellScreenReader(event);
            }
        }
    }
}
