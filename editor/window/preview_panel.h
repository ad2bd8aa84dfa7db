// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/model/editor_row.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QListView;
class TLevelPreview;
class TTextListModel;

// The answer list of a chosen level, with or without short names, as the
// quiz will offer it, and the number of questions. It opens where the quiz
// starts: level 2 with short names.
class TPreviewPanel : public QWidget {
    Q_OBJECT
public:
    explicit TPreviewPanel(QWidget* parent = nullptr);
    ~TPreviewPanel() override;
    // After every change of the rows.
    void Show(const std::vector<TEditorRow>& rows);

    QComboBox* level;
    QCheckBox* shortNames;
    QListView* answers;
    TTextListModel* answerList;  // what `answers` shows
    QLabel* questions;

private:
    std::unique_ptr<TLevelPreview> preview_;  // fills `answerList`
    void Choose();
    void ShowQuestions();
};
