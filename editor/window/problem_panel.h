// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/model/catalogue_problems.h"

#include <QFutureWatcher>
#include <QListWidget>
#include <QSet>
#include <QTimer>

// The list of problems under the table: the records' at once after every
// change, the pictures' a moment later from another thread. Activating a
// problem of a row asks for that row.
class TProblemPanel : public QListWidget {
    Q_OBJECT
public:
    explicit TProblemPanel(QWidget* parent = nullptr);

    // After a change: the records at once, the pictures after a pause.
    void Show(const TCatalogueDocument& document);
    // Until the pending picture check has landed (for tests).
    void WaitForPictures();

signals:
    void RowChosen(int row);
    // Entries that were not in the list before, in their order.
    void NewProblems(const QStringList& texts);
    // The note on bytes after the last animal was activated.
    void TrailingBytesChosen();

private:
    void CheckPictures();
    void Fill();

    const TCatalogueDocument* document_ = nullptr;
    std::vector<TFinding> records_;
    std::vector<TFinding> pictures_;
    QTimer pause_;
    QFutureWatcher<std::vector<TFinding>> watcher_;
    bool checking_ = false;  // from the start of a check until its result is taken
    bool again_ = false;
    QSet<QString> listed_;
};
