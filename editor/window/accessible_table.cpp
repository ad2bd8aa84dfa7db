// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/window/accessible_table.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPersistentModelIndex>
#include <QPointer>

namespace {

// One cell, or a header cell; section -1 is the corner above the row
// headers.
class TAccessibleCell : public QAccessibleInterface,
                        public QAccessibleTableCellInterface,
                        public QAccessibleActionInterface {
public:
    // A data cell. The index is kept as a persistent one, so it follows its row when rows move and
    // turns invalid when the row is removed.
    TAccessibleCell(QTableView* view, const QModelIndex& index) : view_(view), index_(index) {}
    // A header cell. It leaves index_ invalid, so code that reads index_ has to rule out header_
    // first.
    TAccessibleCell(QTableView* view, int section, Qt::Orientation orientation)
        : view_(view), section_(section), orientation_(orientation), header_(true)
    {
    }

    bool isValid() const override
    {
        // A header has no index to check, so for it the view and its model are enough. view_ turns
        // null by itself once the view is destroyed.
        return view_ && view_->model() && (header_ || index_.isValid());
    }
    // No QObject stands behind a cell, so Qt knows it only by the id it gets when
    // TAccessibleTable::child() registers it.
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    // Asks Qt for the view's own interface, which is the TAccessibleTable that the factory below
    // makes.
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text kind) const override
    {
        // Must come first, because everything after it goes through view_ or index_.
        if (!isValid())
            return {};
        if (header_) {
            // A header answers only to its name, and the corner has no section to read a name
            // from.
            if (kind != QAccessible::Name || section_ < 0)
                return {};
            // A text meant for screen readers goes before the visible header text, which serves
            // when the model gives none.
            const QString name =
                view_->model()->headerData(section_, orientation_, Qt::AccessibleTextRole).toString();
            return !name.isEmpty() ? name : view_->model()->headerData(section_, orientation_).toString();
        }
        if (kind == QAccessible::Name) {
            const QString name = index_.data(Qt::AccessibleTextRole).toString();
            return !name.isEmpty() ? name : index_.data(Qt::DisplayRole).toString();
        }
        if (kind == QAccessible::Description)
            return index_.data(Qt::AccessibleDescriptionRole).toString();
        // A check box cell gives no value here; what it holds is told by the checked flag in
        // state(), and its text is still its name.
        if (kind == QAccessible::Value && !Checkable())
            return index_.data(Qt::DisplayRole).toString();
        return {};
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        // The corner belongs to no header section, so its rectangle is built from the view's frame
        // and the sizes of the two headers that meet there.
        if (header_ && section_ < 0)
            return QRect(view_->mapToGlobal(QPoint(view_->frameWidth(), view_->frameWidth())),
                         QSize(view_->verticalHeader()->width(), view_->horizontalHeader()->height()));
        if (header_) {
            const QHeaderView* header = orientation_ == Qt::Horizontal ? view_->horizontalHeader() : view_->verticalHeader();
            // This position already takes the header's scrolling into account and counts from the
            // header's viewport, so the same viewport has to map it to the screen.
            const int at = header->sectionViewportPosition(section_);
            const QRect local = orientation_ == Qt::Horizontal ? QRect(at, 0, header->sectionSize(section_), header->height())
                                                               : QRect(0, at, header->width(), header->sectionSize(section_));
            return QRect(header->viewport()->mapToGlobal(local.topLeft()), local.size());
        }
        // visualRect() answers in coordinates of the view's viewport, not of the view, which also
        // holds the headers and the frame.
        const QRect local = view_->visualRect(index_);
        return QRect(view_->viewport()->mapToGlobal(local.topLeft()), local.size());
    }

    QAccessible::Role role() const override
    {
        if (header_ && section_ < 0)
            return QAccessible::Pane;
        if (header_)
            return orientation_ == Qt::Horizontal ? QAccessible::ColumnHeader : QAccessible::RowHeader;
        return Checkable() ? QAccessible::CheckBox : QAccessible::Cell;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        // Returns at once, since the checks below go through view_ and need it to be there.
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        if (!view_->isVisible())
            state.invisible = true;
        // The rest reads index_, which a header cell does not have. A header thus reports at most
        // that it is invisible.
        if (header_)
            return state;
        const Qt::ItemFlags flags = index_.flags();
        if (flags & Qt::ItemIsSelectable) {
            state.selectable = true;
            state.focusable = true;
            state.selected = view_->selectionModel() && view_->selectionModel()->isSelected(index_);
        }
        // The current cell counts as focused only while the view itself has the keyboard focus.
        state.focused = view_->hasFocus() && view_->currentIndex() == index_;
        state.editable = flags & Qt::ItemIsEditable;
        if (Checkable()) {
            state.checkable = true;
            // A partially checked cell is reported as not checked; doAction() draws the line in
            // the same place.
            state.checked = index_.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        }
        if (!(flags & Qt::ItemIsEnabled))
            state.disabled = true;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        // Headers offer no actions, so a client is not handed an interface whose setFocus would
        // work on an invalid index.
        if (type == QAccessible::ActionInterface && !header_)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    // As a table cell.
    bool isSelected() const override { return !header_ && state().selected; }
    // Defined below the table class, because it needs the complete TAccessibleTable for
    // HeaderAt().
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    // A header has a place along its own direction only: the header of column 2 has column 2 and
    // row -1. The corner, made as a horizontal section -1, gives -1 for both.
    int columnIndex() const override { return header_ ? (orientation_ == Qt::Horizontal ? section_ : -1) : index_.column(); }
    int rowIndex() const override { return header_ ? (orientation_ == Qt::Vertical ? section_ : -1) : index_.row(); }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    // Its actions: a check box toggles, a cell becomes the current one.
    QStringList actionNames() const override
    {
        if (!isValid())
            return {};
        // A check box offers the toggle first, and can be made the current cell like the others.
        return Checkable() ? QStringList{toggleAction(), setFocusAction()} : QStringList{setFocusAction()};
    }
    void doAction(const QString& name) override
    {
        if (!isValid())
            return;
        // A toggle also moves the keyboard focus and the current cell here, so that both end up on
        // the cell that was acted on.
        if (name == setFocusAction() || name == toggleAction()) {
            view_->setFocus();
            view_->setCurrentIndex(index_);
        }
        // On a cell without a check box, a toggle request does no more than the move above.
        if (name == toggleAction() && Checkable()) {
            // Unchecked and partially checked both become checked; only a fully checked cell is
            // unchecked.
            const bool on = index_.data(Qt::CheckStateRole).toInt() == Qt::Checked;
            view_->model()->setData(index_, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // Decides for text(), role(), state() and the actions alike whether the cell is a check box,
    // so they cannot disagree. It asks the model's flags each time, so a changed flag takes effect
    // without a new cell.
    bool Checkable() const { return !header_ && index_.isValid() && (index_.flags() & Qt::ItemIsUserCheckable); }

    // Does not own the view. It turns null when the view goes, which isValid() relies on.
    QPointer<QTableView> view_;
    // Stays invalid in a header cell, which uses section_ and orientation_ instead.
    QPersistentModelIndex index_;
    int section_ = -1;
    Qt::Orientation orientation_ = Qt::Horizontal;
    bool header_ = false;
};

// The children are counted as Qt's item view counts them in its events: the
// corner and the column headers first, then each row with its row header in
// front.
class TAccessibleTable : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit TAccessibleTable(QTableView* view) : QAccessibleWidget(view, QAccessible::Table) {}
    // The cells were registered one by one in child(), so the table has to delete them itself.
    ~TAccessibleTable() override { Forget(); }

    // The cast is unchecked: it holds because the constructor takes nothing but a QTableView.
    QTableView* View() const { return static_cast<QTableView*>(object()); }

    int childCount() const override
    {
        const QAbstractItemModel* model = View()->model();
        // One row more for the column headers and one column more for the row headers: 2 rows and
        // 3 columns give 3 * 4 = 12 children. Without a model there is not even a corner.
        return model ? (model->rowCount() + 1) * (model->columnCount() + 1) : 0;
    }

    // Makes a cell the first time its position is asked for and hands out the same one afterwards,
    // so a cell keeps its id until Forget() runs. The other methods that return cells come through
    // here.
    QAccessibleInterface* child(int at) const override
    {
        const QAbstractItemModel* model = View()->model();
        if (!model || at < 0 || at >= childCount())
            return nullptr;
        // Cells made for another model hold indexes of that model, so they are dropped before the
        // cache is looked up.
        if (model != model_) {
            Forget();
            model_ = model;
        }
        if (const auto id = ids_.find(at); id != ids_.end())
            return QAccessible::accessibleInterface(*id);
        const int width = model->columnCount() + 1;
        // With 3 columns the width is 4: position 6 is row 0, column 1; position 4 is row 0,
        // column -1, a row header; position 0 is -1 and -1, the corner.
        const int row = at / width - 1;
        const int column = at % width - 1;
        QAccessibleInterface* made = nullptr;
        // Tested before the column, so that the corner comes in here as horizontal section -1, the
        // form the cell class expects.
        if (row < 0)
            made = new TAccessibleCell(View(), column, Qt::Horizontal);
        else if (column < 0)
            made = new TAccessibleCell(View(), row, Qt::Vertical);
        else
            made = new TAccessibleCell(View(), model->index(row, column));
        // Registering hands the cell to Qt's cache under an id. Only the id is kept here, and
        // Forget() deletes the cell through it.
        ids_.insert(at, QAccessible::registerAccessibleInterface(made));
        return made;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // uniqueId() takes a pointer that is not const, hence the cast. The search then runs over
        // the cells made so far, as the cache is keyed by position and not by id.
        const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child));
        for (auto it = ids_.cbegin(); it != ids_.cend(); ++it) {
            if (*it == id)
                return it.key();
        }
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        // The point comes in screen coordinates, while indexAt() expects those of the viewport.
        const QPoint local = View()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex index = View()->indexAt(local);
        return index.isValid() ? cellAt(index.row(), index.column()) : nullptr;
    }

    QAccessibleInterface* focusChild() const override
    {
        const QModelIndex current = View()->currentIndex();
        // Lets a screen reader get from the focused table to its current cell, as the same object
        // that child() hands out.
        return current.isValid() ? cellAt(current.row(), current.column()) : nullptr;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // As a table.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    // The inverse of the division in child(): with 3 columns, row 0 and column 1 give 1 * 4 + 1 +
    // 1 = 6. The range check is needed because a column too large would otherwise land in the next
    // row.
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
            return nullptr;
        return child((row + 1) * (columnCount() + 1) + column + 1);
    }
    // Headers sit at the edges of the same numbering: with 3 columns, column 1 has its header at
    // position 2 and row 0 at position 4. Section is not checked against the number of rows or
    // columns.
    QAccessibleInterface* HeaderAt(int section, Qt::Orientation orientation) const
    {
        return orientation == Qt::Horizontal ? child(section + 1) : child((section + 1) * (columnCount() + 1));
    }
    int selectedCellCount() const override { return static_cast<int>(Selected().size()); }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> cells;
        for (const QModelIndex& index : Selected())
            cells << cellAt(index.row(), index.column());
        return cells;
    }
    QString columnDescription(int column) const override
    {
        return View()->model() ? View()->model()->headerData(column, Qt::Horizontal).toString() : QString();
    }
    QString rowDescription(int row) const override
    {
        return View()->model() ? View()->model()->headerData(row, Qt::Vertical, Qt::AccessibleTextRole).toString()
                               : QString();
    }
    int selectedColumnCount() const override { return static_cast<int>(selectedColumns().size()); }
    int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
    int columnCount() const override { return View()->model() ? View()->model()->columnCount() : 0; }
    int rowCount() const override { return View()->model() ? View()->model()->rowCount() : 0; }
    QList<int> selectedColumns() const override
    {
        QList<int> columns;
        if (View()->selectionModel()) {
            // Qt lists a column here only when it is selected in all rows; single selected cells
            // do not count.
            for (const QModelIndex& index : View()->selectionModel()->selectedColumns())
                columns << index.column();
        }
        return columns;
    }
    QList<int> selectedRows() const override
    {
        QList<int> rows;
        if (View()->selectionModel()) {
            // Likewise only rows selected across all columns.
            for (const QModelIndex& index : View()->selectionModel()->selectedRows())
                rows << index.row();
        }
        return rows;
    }
    bool isColumnSelected(int column) const override { return selectedColumns().contains(column); }
    bool isRowSelected(int row) const override { return selectedRows().contains(row); }
    bool selectRow(int row) override
    {
        View()->selectRow(row);
        return true;
    }
    // Selecting by column is declined and changes nothing, as is its opposite below.
    bool selectColumn(int) override { return false; }
    bool unselectRow(int row) override
    {
        if (!View()->selectionModel() || !View()->model())
            return false;
        // The index in column 0 stands for the row; the Rows flag widens the deselection to all
        // its cells.
        View()->selectionModel()->select(View()->model()->index(row, 0),
                                         QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        return true;
    }
    bool unselectColumn(int) override { return false; }
    // Rows come and go and move: the cells are made afresh when asked for.
    void modelChange(QAccessibleTableModelChangeEvent* event) override
    {
        // Changed data leaves each cell at its position, and cells read the model afresh on every
        // call. After other changes a cached cell may have moved with its index while its key
        // still names the old position.
        if (event->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged)
            Forget();
    }

private:
    QModelIndexList Selected() const
    {
        return View()->selectionModel() ? View()->selectionModel()->selectedIndexes() : QModelIndexList();
    }
    // Deletes the cells, not just their ids, so a pointer got from child() must not be used after
    // this. It is const because child() calls it.
    void Forget() const
    {
        for (const QAccessible::Id id : std::as_const(ids_))
            QAccessible::deleteAccessibleInterface(id);
        ids_.clear();
    }

    // Child position to the id of the cell made for it. Mutable, as the const child() fills it on
    // demand.
    mutable QHash<int, QAccessible::Id> ids_;
    // The model the cached cells belong to; it is only compared, never followed.
    mutable const QAbstractItemModel* model_ = nullptr;
};

// The cast yields null when the view has no interface or has one of another kind; the list is then
// empty, as it is for a header.
QList<QAccessibleInterface*> TAccessibleCell::columnHeaderCells() const
{
    const auto* table = dynamic_cast<TAccessibleTable*>(parent());
    return header_ || !table ? QList<QAccessibleInterface*>() : QList{table->HeaderAt(index_.column(), Qt::Horizontal)};
}

QList<QAccessibleInterface*> TAccessibleCell::rowHeaderCells() const
{
    const auto* table = dynamic_cast<TAccessibleTable*>(parent());
    return header_ || !table ? QList<QAccessibleInterface*>() : QList{table->HeaderAt(index_.row(), Qt::Vertical)};
}

// Qt asks this factory by class name. Null for other names leaves them to Qt's other factories,
// and the unchecked cast relies on the name having matched.
QAccessibleInterface* MakeAccessibleTable(const QString& className, QObject* object)
{
    if (className == QLatin1String(TAccessibleTableView::staticMetaObject.className()))
        return new TAccessibleTable(static_cast<TAccessibleTableView*>(object));
    return nullptr;
}

}  // namespace

TAccessibleTableView::TAccessibleTableView(QWidget* parent) : QTableView(parent)
{
    // A static local is set up once, so the factory is installed with the first view and not again
    // for later ones.
    static const bool installed = [] {
        QAccessible::installFactory(MakeAccessibleTable);
        return true;
    }();
    (void)installed;
}
