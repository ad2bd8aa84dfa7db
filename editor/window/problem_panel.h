// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/model/problem_checker.h"
#include "editor/model/text_list_model.h"

#include <QListView>
#include <QSet>

// The list of problems under the table: the records' at once after every
// change, the pictures' a moment later from another thread. Activating a
// problem of a row asks for that row. A change updates only the lines that
// changed, so the current line stays where it was.
class TProblemPanel : public QListView {
    Q_OBJECT
public:
    explicit TProblemPanel(QWidget* parent = nullptr);

    // After a change: the records at once, the pictures after a pause.
    void Show(const TCatalogueDocument& document);
    // After a save: its records are as they were, its pictures may not be.
    void ShowSaved(const TCatalogueDocument& document);
    // Until the pending picture check has landed (for tests).
    void WaitForPictures();
    const TTextListModel& List() const { return list_; }
    // From a change until its pictures' findings are shown.
    bool CheckingPictures() const { return checker_.CheckingPictures(); }

signals:
    void RowChosen(int row);
    // Entries that were not in the list before, in their order.
    void NewProblems(const QStringList& texts);
    // The note on bytes after the last animal was activated.
    void TrailingBytesChosen();

protected:
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;

private:
    // The lines of some findings, with their texts as the list shows them.
    struct TLines {
        std::vector<TListEntry> entries;
        QStringList texts;
    };
    static TLines LinesOf(const std::vector<TFinding>& findings);
    void Fill();

    TProblemChecker checker_;
    TTextListModel list_;
    // Made again only when their findings changed: a change rarely changes
    // them, and a catalogue may have many.
    TLines records_, pictures_;
    quint64 recordsVersion_ = 0;
    bool picturesLanded_ = false;
    QSet<QString> listed_;
};
