// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTableView>

// A table view whose cells a screen reader sees as Qt's own table cells,
// except that a cell with a check box is a check box: role, checkable and
// checked state, and a toggle action. Qt 6.4 offers no way to give a single
// item-view cell another role, so this view brings its own accessible
// table.
class TAccessibleTableView : public QTableView {
    Q_OBJECT
public:
    explicit TAccessibleTableView(QWidget* parent = nullptr);
};
