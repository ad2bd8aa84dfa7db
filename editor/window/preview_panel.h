// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/quiz_animal.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QListView;
class TTextListModel;

// The answer list of a chosen level, with or without short names, as the
// quiz will offer it, and the number of questions. It opens where the quiz
// starts: level 2 with short names.
class TPreviewPanel : public QWidget {
    Q_OBJECT
public:
    explicit TPreviewPanel(QWidget* parent = nullptr);
    void Show(TQuizAnimals records);

    QComboBox* level;
    QCheckBox* shortNames;
    QListView* answers;
    TTextListModel* answerList;  // what `answers` shows
    QLabel* questions;

private:
    TQuizAnimals records_;
    // What the list shows: the level's records as stored, and the settings.
    TQuizAnimals shown_;
    int shownLevel_ = -1;
    bool shownShort_ = false;
    void Refresh();
};
