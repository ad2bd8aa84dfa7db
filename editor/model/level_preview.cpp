// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/model/level_preview.h"

#include "catalogue/animal_naming.h"
#include "catalogue/answer_list.h"
#include "editor/model/text_list_model.h"

#include <algorithm>
#include <cstring>

namespace {

// Above this many names in or out, sorting the level again is cheaper than
// putting each into its place.
constexpr std::size_t kMostSingleChanges = 256;

// Compares all bytes of the records, also those outside the visible texts. A difference that does
// not show costs only some work in Show, as equal names cancel out there.
bool SameRecord(const TQuizAnimal& a, const TQuizAnimal& b)
{
    return std::memcmp(&a, &b, sizeof(TQuizAnimal)) == 0;
}

}  // namespace

// With no records yet, Rebuild puts in just the line for no answer. LineOf, Add and Take count on
// that line being there.
TLevelPreview::TLevelPreview(TTextListModel& list) : list_(list)
{
    Rebuild();
}

bool TLevelPreview::InLevel(const TQuizAnimal& animal) const
{
    return animal.Levels.Text().find(level_) != std::string_view::npos;
}

// The quiz's rule: a stored short name meaning none shows the full name.
std::string_view TLevelPreview::ShownName(const TQuizAnimal& animal) const
{
    // Level '4' has a say in whether short names apply. The result points into the record's own
    // bytes and is valid only as long as that record stays in place.
    if (!ShortNamesInForce(shortNames_, level_ == '4') || MeansNoShortName(animal.ShortName.Text()))
        return animal.Name.Text();
    return animal.ShortName.Text();
}

void TLevelPreview::Choose(char level, bool shortNames)
{
    if (level == level_ && shortNames == shortNames_)
        return;
    level_ = level;
    shortNames_ = shortNames;
    // The records stay as last shown; only their lines are worked out again.
    Rebuild();
}

// Finds the stretch of records that changed by skipping equal ones at both ends, then updates
// records_, the count and the list for that stretch. From A B C D to A X C D, head is 1 and tail
// is 2, so only B goes and X comes.
void TLevelPreview::Show(const std::vector<TEditorRow>& rows)
{
    const std::size_t oldCount = records_.size(), newCount = rows.size();
    const std::size_t shorter = std::min(oldCount, newCount);
    std::size_t head = 0;
    while (head < shorter && SameRecord(records_[head], rows[head].record))
        ++head;
    std::size_t tail = 0;
    // The tail may not reach into the head. From A A to A, head is 1 and tail has to stay 0;
    // counting the last A again would make newCount - head - tail wrap below zero.
    while (tail < shorter - head && SameRecord(records_[oldCount - 1 - tail], rows[newCount - 1 - tail].record))
        ++tail;
    if (head == oldCount && head == newCount)
        return;
    // Records [head, count - tail) differ: those shown go, the new ones come.
    // When they are many (a catalogue opened, an import undone), the level
    // is listed anew.
    if (oldCount + newCount - 2 * (head + tail) > std::max(kMostSingleChanges, newCount / 4)) {
        records_.clear();
        records_.reserve(newCount);
        for (const TEditorRow& row : rows)
            records_.push_back(row.record);
        Rebuild();
        return;
    }
    const auto from = records_.begin() + static_cast<std::ptrdiff_t>(head);
    // Copied before records_ is overwritten, because the names compared below are views into these
    // records.
    const TQuizAnimals gone(from, from + static_cast<std::ptrdiff_t>(oldCount - head - tail));
    TQuizAnimals came;
    came.reserve(newCount - head - tail);
    for (std::size_t row = head; row < newCount - tail; ++row)
        came.push_back(rows[row].record);
    // An equal number is overwritten in place, without shifting the records behind. Otherwise
    // erase makes the iterator unusable, so the place to insert is worked out again from head.
    if (gone.size() == came.size()) {
        std::copy(came.begin(), came.end(), from);
    } else {
        records_.erase(from, from + static_cast<std::ptrdiff_t>(gone.size()));
        records_.insert(records_.begin() + static_cast<std::ptrdiff_t>(head), came.begin(), came.end());
    }
    if (!shortNames_) {
        for (const TQuizAnimal& animal : gone)
            inLevel_ -= InLevel(animal);
        for (const TQuizAnimal& animal : came)
            inLevel_ += InLevel(animal);
        FollowCatalogueOrder();
        return;
    }

    // A record that only moved, or whose change leaves its name and level,
    // goes out and comes in again: only the difference touches the list.
    auto namesInLevel = [this](const TQuizAnimals& animals) {
        std::vector<std::string_view> names;
        for (const TQuizAnimal& animal : animals) {
            if (InLevel(animal))
                names.push_back(ShownName(animal));
        }
        // set_difference needs both sides sorted. Equal names are kept, since each stands for one
        // animal.
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string_view> out = namesInLevel(gone), in = namesInLevel(came);
    std::vector<std::string_view> onlyOut, onlyIn;
    // Duplicates count one by one: with Esel twice in out and once in in, onlyOut holds Esel once,
    // and Take lowers its counter by one.
    std::set_difference(out.begin(), out.end(), in.begin(), in.end(), std::back_inserter(onlyOut));
    std::set_difference(in.begin(), in.end(), out.begin(), out.end(), std::back_inserter(onlyIn));
    if (onlyOut.size() + onlyIn.size() > kMostSingleChanges) {
        // records_ already holds the new rows, and Rebuild counts inLevel_ itself, so the sum at
        // the end must not run as well.
        Rebuild();
        return;
    }
    for (std::string_view name : onlyOut)
        Take(name);
    for (std::string_view name : onlyIn)
        Add(name);
    inLevel_ += static_cast<int>(in.size()) - static_cast<int>(out.size());
}

// Makes the list and the count from records_ alone. Only the sorted list uses animalsOfLine_, so
// it stays empty without short names.
void TLevelPreview::Rebuild()
{
    animalsOfLine_.clear();
    if (!shortNames_) {
        inLevel_ = static_cast<int>(std::count_if(records_.begin(), records_.end(),
                                                  [this](const TQuizAnimal& animal) { return InLevel(animal); }));
        FollowCatalogueOrder();
        return;
    }
    std::vector<std::string_view> names;
    names.reserve(records_.size());
    for (const TQuizAnimal& animal : records_) {
        if (InLevel(animal))
            names.push_back(ShownName(animal));
    }
    inLevel_ = static_cast<int>(names.size());
    // The order has to match the comparison in LineOf, or its binary search would miss lines.
    SortNamesByBytes(names);
    std::vector<TListEntry> lines;
    lines.reserve(names.size() + 1);
    lines.push_back({std::string(kNoAnswer)});
    for (std::size_t i = 0; i < names.size(); ++i) {
        // After sorting, equal names are neighbours and share a line. Esel, Esel, Zebra gives two
        // lines after the first, with the counters 2 and 1.
        if (i > 0 && names[i] == names[i - 1]) {
            ++animalsOfLine_.back();
            continue;
        }
        lines.push_back({std::string(names[i])});
        animalsOfLine_.push_back(1);
    }
    list_.Set(std::move(lines));
}

void TLevelPreview::FollowCatalogueOrder()
{
    // As the quiz fills it: a name equal to the one before it is left out.
    std::vector<std::string_view> lines{kNoAnswer};
    for (const TQuizAnimal& animal : records_) {
        if (!InLevel(animal))
            continue;
        const std::string_view name = ShownName(animal);
        // Only neighbours are joined: Esel, Esel, Zebra, Esel gives three lines. The size test
        // keeps the first animal from being compared with the line for no answer.
        if (lines.size() == 1 || lines.back() != name)
            lines.push_back(name);
    }
    // Compares with whatever the list shows now, even a sorted one from before a switch, and
    // replaces only the lines between the equal ends.
    const std::vector<TListEntry>& shown = list_.Entries();
    const std::size_t oldCount = shown.size(), newCount = lines.size();
    const std::size_t shorter = std::min(oldCount, newCount);
    std::size_t head = 0;
    while (head < shorter && shown[head].text == lines[head])
        ++head;
    std::size_t tail = 0;
    while (tail < shorter - head && shown[oldCount - 1 - tail].text == lines[newCount - 1 - tail])
        ++tail;
    std::vector<TListEntry> middle;
    middle.reserve(newCount - head - tail);
    for (std::size_t line = head; line < newCount - tail; ++line)
        middle.push_back({std::string(lines[line])});
    // An empty middle can still mean that lines went away, which the different counts tell. With
    // equal counts and no middle, the list is right already.
    if (!middle.empty() || oldCount != newCount)
        list_.Replace(head, oldCount - head - tail, std::move(middle));
}

// The first line at or after `name` in the sorted list, after "-Keine Antwort-".
std::size_t TLevelPreview::LineOf(std::string_view name) const
{
    const std::vector<TListEntry>& lines = list_.Entries();
    const auto found = std::lower_bound(lines.begin() + 1, lines.end(), name,
                                        [](const TListEntry& line, std::string_view text) { return line.text < text; });
    return static_cast<std::size_t>(found - lines.begin());
}

void TLevelPreview::Add(std::string_view name)
{
    const std::size_t line = LineOf(name);
    if (line < list_.Entries().size() && list_.Entries()[line].text == name) {
        ++animalsOfLine_[line - 1];
        return;
    }
    // The counter goes in at the place matching the new line; the two have to stay in step, or
    // later calls would change another name's counter.
    animalsOfLine_.insert(animalsOfLine_.begin() + static_cast<std::ptrdiff_t>(line - 1), 1);
    list_.Replace(line, 0, std::vector<TListEntry>{TListEntry{std::string(name)}});
}

void TLevelPreview::Take(std::string_view name)
{
    const std::size_t line = LineOf(name);
    if (line == list_.Entries().size() || list_.Entries()[line].text != name)
        return;  // never listed: nothing to take
    // The line stays while other animals of the level share the name: with two Esel, the first
    // Take leaves the counter at 1 and only the second removes the line.
    if (--animalsOfLine_[line - 1] > 0)
        return;
    animalsOfLine_.erase(animalsOfLine_.begin() + static_cast<std::ptrdiff_t>(line - 1));
    list_.Replace(line, 1, {});
}
