// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/window/preview_panel.h"

#include "editor/model/answer_preview.h"
#include "editor/model/text_list_model.h"
#include "platform/chosen_entry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QVBoxLayout>

#include <cstring>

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
    connect(level, &QComboBox::currentIndexChanged, this, &TPreviewPanel::Refresh);
    connect(shortNames, &QCheckBox::toggled, this, &TPreviewPanel::Refresh);
}

void TPreviewPanel::Show(TQuizAnimals records)
{
    records_ = std::move(records);
    Refresh();
}

void TPreviewPanel::Refresh()
{
    const char digit = static_cast<char>('1' + level->currentIndex());
    TQuizAnimals inLevel;
    inLevel.reserve(records_.size());
    for (const TQuizAnimal& animal : records_) {
        if (animal.Levels.Text().find(digit) != std::string_view::npos)
            inLevel.push_back(animal);
    }
    // Most edits leave the shown level as it was: nothing to sort again.
    const bool same = inLevel.size() == shown_.size() &&
                      (inLevel.empty() ||
                       std::memcmp(inLevel.data(), shown_.data(), inLevel.size() * sizeof(TQuizAnimal)) == 0);
    if (same && shownLevel_ == level->currentIndex() && shownShort_ == shortNames->isChecked())
        return;
    shown_ = std::move(inLevel);
    shownLevel_ = level->currentIndex();
    shownShort_ = shortNames->isChecked();
    TAnswerPreview preview = PreviewLevel(shown_, digit, shownShort_);
    std::vector<TListEntry> entries(preview.answers.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        entries[i].text = std::move(preview.answers[i]);
    answerList->Set(std::move(entries));
    questions->setText(QStringLiteral("Fragen: %1 für einen Spieler, %2 für zwei Spieler")
                           .arg(preview.questionsForOne)
                           .arg(preview.questionsForTwo));
}
