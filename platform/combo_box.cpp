// SPDX-License-Identifier: GPL-3.0-or-later
#include "combo_box.h"

#include "chosen_entry.h"

#include <algorithm>

#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QScreen>
#include <QStringListModel>
#include <QStyledItemDelegate>

namespace {

// Gives all rows one height but leaves the width to the entry's text, because the popup measures
// its column through this delegate.
class TFixedHeightDelegate : public QStyledItemDelegate {
public:
    TFixedHeightDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
    }

private:
    int height_;
};

// Its open list is as wide as the longest entry needs, whatever the style,
// while the closed control keeps its width. Measured on opening only.
class TWidePopupComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;

    void showPopup() override
    {
        // The popup opens first, since the widths below are read from its laid-out geometry.
        QComboBox::showPopup();
        QAbstractItemView* list = view();
        QWidget* popup = list->window();
        // The frame and a scroll bar take what the entries do not.
        const int needed = list->sizeHintForColumn(0) + popup->width() - list->viewport()->width();
        if (popup->width() >= needed)
            return;
        QRect place(popup->pos(), QSize(needed, popup->height()));
        if (const QScreen* screen = popup->screen()) {
            const QRect room = screen->availableGeometry();
            // room.right() is the last pixel inside the screen, hence the + 1: with a room from 0
            // to 1919 and 300 needed, the left edge is at most 1620. The outer max wins when the
            // list is wider than the screen, so the start of the entries stays in view.
            place.moveLeft(std::max(room.left(), std::min(place.left(), room.right() + 1 - needed)));
        }
        popup->setGeometry(place);
    }
};

}  // namespace

TComboBox::TComboBox(QWidget* parent, const TBounds& bounds)
    : TControl(new TWidePopupComboBox(parent), bounds),
      combo_(static_cast<QComboBox*>(Widget())),
      model_(new QStringListModel(combo_))
{
    combo_->setEditable(false);
    // The width is fixed; measuring every entry would cost a scan of the list.
    combo_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo_->setMinimumContentsLength(0);
    auto* view = new QListView(combo_);
    // The view may measure one entry and use its size for the others, which keeps the layout of a
    // long list cheap.
    view->setUniformItemSizes(true);
    combo_->setView(view);
    combo_->setModel(model_);
    ReportChosenEntries(combo_);
}

void TComboBox::SetItemHeight(int height)
{
    // The view does not take ownership of a delegate, so the combo box is its parent and frees it.
    combo_->view()->setItemDelegate(new TFixedHeightDelegate(height, combo_));
}

void TComboBox::SetAccessibleName(const std::string& name)
{
    TControl::SetAccessibleName(name);
    // The label is created on the first call; later calls only change its text. The buddy link is
    // what ties it to the list.
    if (!nameLabel_) {
        nameLabel_ = new QLabel(combo_->parentWidget());
        nameLabel_->setBuddy(combo_);
        nameLabel_->hide();
    }
    nameLabel_->setText(QString::fromStdString(name));
}

void TComboBox::Clear()
{
    items_.clear();
    Publish();
}

void TComboBox::AddItem(const std::string& item)
{
    items_.push_back(item);
    // During a batch only items_ grows, and the flag makes EndUpdate publish it. Outside a batch
    // one row is appended to the model, which spares rebuilding the whole list.
    if (updating_ > 0) {
        stale_ = true;
        return;
    }
    const int row = model_->rowCount();
    model_->insertRows(row, 1);
    model_->setData(model_->index(row), QString::fromStdString(item));
}

void TComboBox::BeginUpdate() { ++updating_; }

void TComboBox::EndUpdate()
{
    // Batches nest: with two BeginUpdate calls the first EndUpdate only counts down to 1 and the
    // second publishes. A surplus EndUpdate does nothing, as the count never falls below zero.
    if (updating_ > 0 && --updating_ == 0 && stale_)
        Publish();
}

void TComboBox::Publish()
{
    if (updating_ > 0) {
        stale_ = true;
        return;
    }
    PublishNow();
}

void TComboBox::PublishNow()
{
    stale_ = false;
    QStringList list;
    list.reserve(static_cast<qsizetype>(items_.size()));
    for (const std::string& item : items_)
        list.append(QString::fromStdString(item));
    // Read before the model is refilled, because the reset loses the widget's selection. The row
    // is restored, not the text: with row 4 selected and three entries left, nothing is selected
    // afterwards.
    const int selected = combo_->currentIndex();
    model_->setStringList(list);
    combo_->setCurrentIndex(selected < Count() ? selected : -1);
}

// This can publish in the middle of a batch. updating_ stays as it is, so later adds mark the list
// stale again and the outermost EndUpdate publishes them.
void TComboBox::SetItemIndex(int index)
{
    // The selection reaches the widget once the entries are published.
    if (stale_)
        PublishNow();
    combo_->setCurrentIndex(index >= 0 && index < Count() ? index : -1);
}

int TComboBox::ItemIndex() const
{
    const int index = combo_->currentIndex();
    // Within a batch, Clear empties items_ while the widget still holds its old row. A row past
    // the end counts as no selection, which also keeps Text within bounds.
    return index < Count() ? index : -1;
}

std::string TComboBox::Text() const
{
    const int index = ItemIndex();
    return index < 0 ? std::string() : items_[static_cast<std::size_t>(index)];
}
