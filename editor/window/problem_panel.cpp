// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/window/problem_panel.h"

namespace {

constexpr int kRowRole = Qt::UserRole;
constexpr int kTrailingRole = Qt::UserRole + 1;
// Typing in a cell changes the records at every commit; the pictures are
// checked once the user pauses.
constexpr int kPauseMilliseconds = 250;

}  // namespace

TProblemPanel::TProblemPanel(QWidget* parent) : QListWidget(parent), checker_(kPauseMilliseconds)
{
    setAccessibleName(QStringLiteral("Probleme des Katalogs"));
    setWordWrap(true);
    connect(&checker_, &TProblemChecker::PicturesChecked, this, &TProblemPanel::Fill);
    auto choose = [this](QListWidgetItem* item) {
        if (const int row = item->data(kRowRole).toInt(); row >= 0)
            emit RowChosen(row);
    };
    connect(this, &QListWidget::itemActivated, this, choose);
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        if (item->data(kTrailingRole).toBool())
            emit TrailingBytesChosen();
    });
    connect(this, &QListWidget::itemClicked, this, choose);
}

void TProblemPanel::Show(const TCatalogueDocument& document)
{
    checker_.Check(document);
    Fill();
}

void TProblemPanel::WaitForPictures()
{
    checker_.WaitForPictures();
}

void TProblemPanel::Fill()
{
    clear();
    QSet<QString> listed;
    QStringList added;
    for (const std::vector<TFinding>* findings : {&checker_.RecordFindings(), &checker_.PictureFindings()}) {
        for (const TFinding& finding : *findings) {
            auto* item = new QListWidgetItem(ProblemText(finding), this);
            item->setData(kRowRole, finding.record);
            item->setData(kTrailingRole, finding.kind == TFinding::TKind::TrailingBytes);
            listed.insert(item->text());
            if (!listed_.contains(item->text()))
                added << item->text();
        }
    }
    listed_ = listed;
    if (!added.isEmpty())
        emit NewProblems(added);
    // Until the pictures' result of this change is in, nothing is said of them.
    if (checker_.CheckingPictures())
        (new QListWidgetItem(QStringLiteral("Die Bilder werden geprüft …"), this))->setData(kRowRole, -1);
    else if (count() == 0)
        (new QListWidgetItem(QStringLiteral("Keine Probleme gefunden."), this))->setData(kRowRole, -1);
}
