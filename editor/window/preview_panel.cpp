// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/window/preview_panel.h"

#include "editor/model/answer_preview.h"
#include "editor/model/level_preview.h"
#include "editor/model/text_list_model.h"
#include "platform/chosen_entry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QVBoxLayout>

// Builds the preview's controls, then keeps the answer list and the question count in step with
// them. New rows come in through Show, a changed level or check box through Choose. Both hand
// their input to preview_, which fills the list model, and both end in ShowQuestions for the
// count. The constructor makes the first choice itself, before it has been given any rows.
TPreviewPanel::TPreviewPanel(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("<b>Vorschau für Spieler</b>"), this);
    auto* levelLabel = new QLabel(QStringLiteral("Le&vel:"), this);
    level = new QComboBox(this);
    levelLabel->setBuddy(level);
    for (int n = 1; n <= 4; ++n)
        level->addItem(QStringLiteral("Level %1").arg(n));
    level->setAccessibleName(QStringLiteral("Level der Vorschau"));
    // A screen reader names the list by its label, and leaves the chosen
    // level out: the label's name says it.
    const auto nameLevel = [levelLabel, this] {
        levelLabel->setAccessibleName(QStringLiteral("Level der Vorschau: %1").arg(level->currentText()));
    };
    connect(level, &QComboBox::currentIndexChanged, levelLabel, nameLevel);
    ReportChosenEntries(level);
    shortNames = new QCheckBox(QStringLiteral("&Kurznamen"), this);
    shortNames->setAccessibleName(QStringLiteral("Vorschau mit Kurznamen"));
    // As the quiz starts.
    level->setCurrentIndex(1);
    nameLevel();
    shortNames->setChecked(true);
    auto* listLabel = new QLabel(QStringLiteral("&Antwortliste:"), this);
    answerList = new TTextListModel(this);
    answers = new QListView(this);
    answers->setModel(answerList);
    // Needs answerList to exist, and must itself exist before Choose first runs, which
    // dereferences it.
    preview_ = std::make_unique<TLevelPreview>(*answerList);
    // Every entry is one line of a name: measured once, not one by one.
    answers->setUniformItemSizes(true);
    answers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    answers->setAccessibleName(QStringLiteral("Antwortliste der Vorschau"));
    listLabel->setBuddy(answers);
    questions = new QLabel(this);
    questions->setWordWrap(true);
    // Its text is what a screen reader reads.
    questions->setAccessibleDescription(QStringLiteral("Anzahl der Fragen"));
    layout->addWidget(title);
    layout->addWidget(levelLabel);
    layout->addWidget(level);
    layout->addWidget(shortNames);
    layout->addWidget(listLabel);
    layout->addWidget(answers, 1);
    layout->addWidget(questions);
    // Connected only after the opening level and check state are set, so that setting them does
    // not run Choose; the one call below does it for both.
    connect(level, &QComboBox::currentIndexChanged, this, &TPreviewPanel::Choose);
    connect(shortNames, &QCheckBox::toggled, this, &TPreviewPanel::Choose);
    Choose();
}

// Defined here because the header only declares TLevelPreview, and the unique_ptr needs the
// complete type to delete it.
TPreviewPanel::~TPreviewPanel() = default;

void TPreviewPanel::Show(const std::vector<TEditorRow>& rows)
{
    preview_->Show(rows);
    ShowQuestions();
}

void TPreviewPanel::Choose()
{
    // The index counts from 0, the level is a character from '1': the opening index 1 gives '2',
    // the last index 3 gives '4'.
    preview_->Choose(static_cast<char>('1' + level->currentIndex()), shortNames->isChecked());
    ShowQuestions();
}

void TPreviewPanel::ShowQuestions()
{
    // The number for two players is worked out from the one for a single player, so preview_ is
    // asked only once.
    const int forOne = preview_->QuestionsForOne();
    questions->setText(QStringLiteral("Fragen: %1 für einen Spieler, %2 für zwei Spieler").arg(forOne).arg(QuestionsForTwo(forOne)));
}
