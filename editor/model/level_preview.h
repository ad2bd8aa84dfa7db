// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/model/editor_row.h"

#include <string_view>
#include <vector>

class TTextListModel;

// The answer list of one level in `list`, line for line as PreviewLevel
// gives it, kept so after each edit by taking out and putting in only the
// records that changed: a tick or a rename in a catalogue of 100,000
// animals neither filters nor sorts the level again.
class TLevelPreview {
public:
    explicit TLevelPreview(TTextListModel& list);

    // After every change of the rows.
    void Show(const std::vector<TEditorRow>& rows);
    // Another level ('1' to '4'), or short names switched on or off.
    void Choose(char level, bool shortNames);

    int QuestionsForOne() const { return inLevel_; }

private:
    bool InLevel(const TQuizAnimal& animal) const;
    std::string_view ShownName(const TQuizAnimal& animal) const;
    void Rebuild();
    // Without short names the list is in catalogue order: compared with the
    // records line by line, without sorting.
    void FollowCatalogueOrder();
    // With short names the list is sorted: one animal of that name more or
    // fewer in the level.
    void Add(std::string_view name);
    void Take(std::string_view name);
    std::size_t LineOf(std::string_view name) const;

    TTextListModel& list_;
    TQuizAnimals records_;  // as last shown
    char level_ = '2';
    bool shortNames_ = true;
    // With short names: how many animals of the level line i + 1 stands for.
    std::vector<int> animalsOfLine_;
    int inLevel_ = 0;
};
