// SPDX-License-Identifier: GPL-3.0-or-later
#include "chosen_entry.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>

// Listens for index changes and, while accessibility is active and the closed list has the focus,
// raises a focus event for the new entry's cell in the list's accessible table.
void ReportChosenEntries(QComboBox* list)
{
    QObject::connect(list, &QComboBox::currentIndexChanged, list, [list](int row) {
        if (!QAccessible::isActive() || !list->hasFocus() || list->view()->isVisible())
            return;
        QAccessibleInterface* view = QAccessible::queryAccessibleInterface(list->view());
        QAccessibleTableInterface* entries = view ? view->tableInterface() : nullptr;
        // Row -1 means no selection: there is no cell to report, so no event is sent.
        if (QAccessibleInterface* entry = entries && row >= 0 ? entries->cellAt(row, 0) : nullptr) {
            QAccessibleEvent focus(entry, QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
        }
    });
}
