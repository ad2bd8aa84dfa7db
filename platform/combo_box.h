// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "control.h"

#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QStringListModel;

// A drop-down list without free text. The entries keep their bytes exactly,
// so the selected text compares equal to what was added even where a name is
// not valid UTF-8.
class TComboBox : public TControl {
public:
    TComboBox(QWidget* parent, const TBounds& bounds);

    void Clear();
    void AddItem(const std::string& item);
    // Adds between the two calls reach the screen in one batch.
    void BeginUpdate();
    void EndUpdate();

    void SetItemIndex(int index);  // -1, or an index out of range: no selection
    int ItemIndex() const;
    std::string Text() const;  // the selected entry, or empty
    int Count() const { return static_cast<int>(items_.size()); }
    const std::string& Item(int index) const { return items_.at(static_cast<std::size_t>(index)); }
    void SetItemHeight(int height);
    // A list's value is its selection, so screen readers on Linux take its
    // name from a label: a hidden one carries it.
    void SetAccessibleName(const std::string& name);

private:
    void Publish();
    void PublishNow();

    QComboBox* combo_;
    QStringListModel* model_;
    QLabel* nameLabel_ = nullptr;
    std::vector<std::string> items_;
    int updating_ = 0;
    bool stale_ = false;
};
