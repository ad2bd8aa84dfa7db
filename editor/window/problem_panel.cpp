// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/window/problem_panel.h"

namespace {

enum TTag { kProblem, kTrailingBytes };
// Typing in a cell changes the records at every commit; the pictures are
// checked once the user pauses.
constexpr int kPauseMilliseconds = 250;

}  // namespace

TProblemPanel::TProblemPanel(QWidget* parent) : QListView(parent), checker_(kPauseMilliseconds)
{
    setAccessibleName(QStringLiteral("Probleme des Katalogs"));
    setModel(&list_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(true);
    // A problem's text wraps, so each line is measured; in batches between
    // the event loop's turns, so that a long list never stops the window.
    setLayoutMode(QListView::Batched);
    setBatchSize(200);
    connect(&checker_, &TProblemChecker::PicturesChecked, this, [this] {
        picturesLanded_ = true;
        Fill();
    });
    auto choose = [this](const QModelIndex& index) {
        if (const int row = index.data(TTextListModel::RowRole).toInt(); row >= 0)
            emit RowChosen(row);
    };
    connect(this, &QListView::activated, this, choose);
    connect(this, &QListView::activated, this, [this](const QModelIndex& index) {
        if (index.data(TTextListModel::TagRole).toInt() == kTrailingBytes)
            emit TrailingBytesChosen();
    });
    connect(this, &QListView::clicked, this, choose);
}

void TProblemPanel::Show(const TCatalogueDocument& document)
{
    checker_.Check(document);
    Fill();
}

void TProblemPanel::ShowSaved(const TCatalogueDocument& document)
{
    checker_.CheckPictures(document);
    Fill();
}

void TProblemPanel::WaitForPictures()
{
    checker_.WaitForPictures();
}

void TProblemPanel::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles)
{
    QListView::dataChanged(topLeft, bottomRight, roles);
    // A changed text may wrap onto more or fewer lines.
    scheduleDelayedItemsLayout();
}

TProblemPanel::TLines TProblemPanel::LinesOf(const std::vector<TFinding>& findings)
{
    TLines lines;
    lines.entries.reserve(findings.size());
    for (const TFinding& finding : findings) {
        const QString text = ProblemText(finding);
        lines.entries.push_back({text.toStdString(), finding.record,
                                 finding.kind == TFinding::TKind::TrailingBytes ? kTrailingBytes : kProblem});
        lines.texts << text;
    }
    return lines;
}

void TProblemPanel::Fill()
{
    bool changed = false;
    if (checker_.RecordFindingsVersion() != recordsVersion_) {
        records_ = LinesOf(checker_.RecordFindings());
        recordsVersion_ = checker_.RecordFindingsVersion();
        changed = true;
    }
    if (picturesLanded_) {
        pictures_ = LinesOf(checker_.PictureFindings());
        picturesLanded_ = false;
        changed = true;
    }
    QStringList added;
    if (changed) {
        QSet<QString> listed;
        for (const TLines* lines : {&records_, &pictures_}) {
            for (const QString& text : lines->texts) {
                listed.insert(text);
                if (!listed_.contains(text))
                    added << text;
            }
        }
        listed_ = std::move(listed);
    }
    std::vector<TListEntry> entries;
    entries.reserve(records_.entries.size() + pictures_.entries.size() + 1);
    entries.insert(entries.end(), records_.entries.begin(), records_.entries.end());
    entries.insert(entries.end(), pictures_.entries.begin(), pictures_.entries.end());
    // Until the pictures' result of this change is in, nothing is said of them.
    if (checker_.CheckingPictures())
        entries.push_back({"Die Bilder werden geprüft …", -1, kProblem});
    else if (entries.empty())
        entries.push_back({"Keine Probleme gefunden.", -1, kProblem});
    list_.Set(std::move(entries));
    if (!added.isEmpty())
        emit NewProblems(added);
}
