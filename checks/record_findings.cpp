// SPDX-License-Identifier: GPL-3.0-or-later
#include "record_findings.h"

#include "catalogue/picture_path.h"
#include "catalogue_checks.h"
#include "record_rules.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

bool SameRecord(const TQuizAnimal& a, const TQuizAnimal& b)
{
    return std::memcmp(&a, &b, sizeof(TQuizAnimal)) == 0;
}

bool SameFinding(const TFinding& a, const TFinding& b)
{
    return a.kind == b.kind && a.record == b.record && a.beyondImport == b.beyondImport && a.message == b.message &&
           a.name == b.name;
}

bool SameFindings(const std::vector<TFinding>& a, std::vector<TFinding>::const_iterator begin,
                  std::vector<TFinding>::const_iterator end)
{
    return std::equal(a.begin(), a.end(), begin, end, SameFinding);
}

// Past this many records to look at again, listing every record's findings
// anew costs less than putting each in its place.
constexpr std::size_t kMostSplices = 64;
// Past this many changed records, one pass over all costs less: each could
// make a group of thousands look again at its first record.
constexpr std::size_t kMostChanges = 16;

}  // namespace

bool TRecordFindings::Update(const TRecordRows& rows, std::size_t trailingBytes)
{
    touched_.clear();
    renumbered_ = false;
    const std::size_t oldCount = records_.size(), count = rows.count;
    const std::size_t common = std::min(oldCount, count);
    std::size_t first = 0;
    while (first < common && SameRecord(records_[first], rows[first]))
        ++first;
    std::size_t same = 0;  // equal records at the end
    while (same < common - first && SameRecord(records_[oldCount - 1 - same], rows[count - 1 - same]))
        ++same;
    if (oldCount != count) {
        Renumber(rows, first, oldCount - same, count - same);
    } else if (const std::size_t end = count - same; end - first < 2) {
        if (first < end)
            ChangeRecord(static_cast<int>(first), rows[first]);
    } else if (const bool down = Rotated(rows, first, end, true); down || Rotated(rows, first, end, false)) {
        // One record moved: the others between keep what they had.
        const auto by = static_cast<std::ptrdiff_t>(down ? 1 : end - first - 1);
        std::rotate(states_.begin() + std::ptrdiff_t(first), states_.begin() + std::ptrdiff_t(first) + by,
                    states_.begin() + std::ptrdiff_t(end));
        std::rotate(records_.begin() + std::ptrdiff_t(first), records_.begin() + std::ptrdiff_t(first) + by,
                    records_.begin() + std::ptrdiff_t(end));
        Relink();
    } else if (Changed(rows, first, end) > kMostChanges) {
        // Records changed all over (another catalogue of as many, say):
        // checked anew in one pass.
        Renumber(rows, first, end, end);
    } else {
        for (std::size_t i = first; i < end; ++i) {
            if (!SameRecord(records_[i], rows[i]))
                ChangeRecord(static_cast<int>(i), rows[i]);
        }
    }
    trailing_ = trailingBytes;
    return renumbered_ || touched_.size() > kMostSplices ? ShowWhole() : ShowRecords();
}

// How many of the records from `first` to `end` changed, up to one more
// than kMostChanges.
std::size_t TRecordFindings::Changed(const TRecordRows& rows, std::size_t first, std::size_t end) const
{
    std::size_t changed = 0;
    for (std::size_t i = first; i < end && changed <= kMostChanges; ++i)
        changed += !SameRecord(records_[i], rows[i]);
    return changed;
}

// Whether the records from `first` to `end` are the last update's with the
// one at `first` moved to the end (`down`) or the one at the end moved to
// `first`.
bool TRecordFindings::Rotated(const TRecordRows& rows, std::size_t first, std::size_t end, bool down) const
{
    const std::size_t from = down ? first + 1 : first, to = down ? first : first + 1;
    for (std::size_t i = 0; i + 1 < end - first; ++i) {
        if (!SameRecord(records_[from + i], rows[to + i]))
            return false;
    }
    return down ? SameRecord(records_[first], rows[end - 1]) : SameRecord(records_[end - 1], rows[first]);
}

void TRecordFindings::ChangeRecord(int record, const TQuizAnimal& animal)
{
    TState& state = states_[std::size_t(record)];
    const std::string_view picture = TrimPictureName(animal.Name.Text());
    const bool renamed = TrimPictureName(records_[std::size_t(record)].Name.Text()) != picture;
    records_[std::size_t(record)] = animal;
    CountLevels(state, -1);
    Inspect(record, state);
    CountLevels(state, +1);
    Touch(record);
    if (!renamed)
        return;
    const int heads[2] = {Leave(record, kExact), Leave(record, kFolded)};
    if (!picture.empty()) {
        Join(record, kExact, picture);
        Join(record, kFolded, FoldedCase(picture));
    }
    // The others of a group whose first record changed point at another.
    for (const TWay way : {kExact, kFolded}) {
        if (heads[way] >= 0)
            ShareAll(heads[way], way);
        if (state.group[way] >= 0 && groups_[way].all[std::size_t(state.group[way])].head == record)
            ShareAll(record, way);
    }
    Share(record);
}

// The records from `first` to `oldEnd` gave way to those of `rows` from
// `first` to `newEnd`; those after moved with them.
void TRecordFindings::Renumber(const TRecordRows& rows, std::size_t first, std::size_t oldEnd, std::size_t newEnd)
{
    std::vector<std::pair<TWay, int>> left;
    for (std::size_t i = first; i < oldEnd; ++i) {
        CountLevels(states_[i], -1);
        for (const TWay way : {kExact, kFolded}) {
            if (const int group = states_[i].group[way]; group >= 0)
                left.emplace_back(way, group);
        }
    }
    if (records_.empty()) {  // the first update
        for (TGroups& groups : groups_) {
            groups.ids.Reserve(newEnd);
            groups.all.reserve(newEnd);
        }
        states_.reserve(newEnd);
        records_.reserve(newEnd);
    }
    const auto at = std::ptrdiff_t(first);
    states_.erase(states_.begin() + at, states_.begin() + std::ptrdiff_t(oldEnd));
    states_.insert(states_.begin() + at, newEnd - first, TState{});
    records_.erase(records_.begin() + at, records_.begin() + std::ptrdiff_t(oldEnd));
    records_.insert(records_.begin() + at, newEnd - first, TQuizAnimal{});
    for (std::size_t i = first; i < newEnd; ++i) {
        records_[i] = rows[i];
        TState& state = states_[i];
        Inspect(static_cast<int>(i), state);
        CountLevels(state, +1);
        if (const std::string_view picture = TrimPictureName(records_[i].Name.Text()); !picture.empty()) {
            state.group[kExact] = GroupOf(kExact, picture);
            state.group[kFolded] = GroupOf(kFolded, FoldedCase(picture));
        }
    }
    Relink();
    // The groups that only records taken out were in.
    for (const auto& [way, group] : left) {
        if (groups_[way].all[std::size_t(group)].stamp != stamp_) {
            Drop(way, group);
            groups_[way].all[std::size_t(group)].stamp = stamp_;  // once
        }
    }
}

// Links every record into its groups in record order, and finds again what
// each shares.
void TRecordFindings::Relink()
{
    ++stamp_;
    for (std::size_t i = 0; i < states_.size(); ++i) {
        TState& state = states_[i];
        const int record = static_cast<int>(i);
        for (const TWay way : {kExact, kFolded}) {
            if (state.group[way] < 0)
                continue;
            TGroup& group = groups_[way].all[std::size_t(state.group[way])];
            state.next[way] = -1;
            if (group.stamp != stamp_) {
                group.head = group.tail = record;
                group.size = 1;
                group.stamp = stamp_;
                state.prev[way] = -1;
            } else {
                states_[std::size_t(group.tail)].next[way] = record;
                state.prev[way] = group.tail;
                group.tail = record;
                ++group.size;
            }
        }
    }
    for (std::size_t i = 0; i < states_.size(); ++i)
        Share(static_cast<int>(i));
    renumbered_ = true;
}

void TRecordFindings::Inspect(int record, TState& state)
{
    const TQuizAnimal& animal = records_[std::size_t(record)];
    state.problems.clear();
    FindRecordProblems(animal, state.problems);
    state.levels = LevelsCounted(animal);
}

void TRecordFindings::CountLevels(const TState& state, int sign)
{
    for (int level = 1; level <= 4; ++level)
        animalsInLevel_[level] += sign * ((state.levels >> level) & 1);
}

int TRecordFindings::GroupOf(TWay way, std::string_view key)
{
    TGroups& groups = groups_[way];
    if (const int found = groups.ids.Find(key); found >= 0)
        return found;
    const int id = groups.ids.Add(key);
    if (groups.all.size() < groups.ids.Ids())
        groups.all.resize(groups.ids.Ids());
    groups.all[std::size_t(id)] = {};
    return id;
}

void TRecordFindings::Drop(TWay way, int group)
{
    TGroups& groups = groups_[way];
    groups.ids.Remove(group);
    groups.all[std::size_t(group)] = {};
}

void TRecordFindings::Join(int record, TWay way, std::string_view key)
{
    const int id = GroupOf(way, key);
    TGroup& group = groups_[way].all[std::size_t(id)];
    TState& state = states_[std::size_t(record)];
    state.group[way] = id;
    // After the last record of the group before it.
    int before = group.size == 0 ? -1 : group.tail;
    while (before > record)
        before = states_[std::size_t(before)].prev[way];
    const int after = before >= 0 ? states_[std::size_t(before)].next[way] : group.size == 0 ? -1 : group.head;
    state.prev[way] = before;
    state.next[way] = after;
    (before >= 0 ? states_[std::size_t(before)].next[way] : group.head) = record;
    (after >= 0 ? states_[std::size_t(after)].prev[way] : group.tail) = record;
    ++group.size;
}

// Takes a record out of its group. Returns the group's new first record
// when the record was its first, else -1.
int TRecordFindings::Leave(int record, TWay way)
{
    TState& state = states_[std::size_t(record)];
    const int id = state.group[way];
    if (id < 0)
        return -1;
    TGroup& group = groups_[way].all[std::size_t(id)];
    const int before = state.prev[way], after = state.next[way];
    (before >= 0 ? states_[std::size_t(before)].next[way] : group.head) = after;
    (after >= 0 ? states_[std::size_t(after)].prev[way] : group.tail) = before;
    state.group[way] = -1;
    state.prev[way] = state.next[way] = -1;
    if (--group.size == 0) {
        Drop(way, id);
        return -1;
    }
    return before < 0 ? group.head : -1;
}

// What picture of an earlier record this one shares, as CheckRecords finds
// it: the first with the same picture name, else the first whose name
// differs from it in case only.
void TRecordFindings::Share(int record)
{
    TState& state = states_[std::size_t(record)];
    state.sharesWith = -1;
    if (state.group[kExact] < 0)
        return;
    if (const int first = groups_[kExact].all[std::size_t(state.group[kExact])].head; first < record) {
        state.sharing = TKind::DuplicateName;
        state.sharesWith = first;
    } else if (const int folded = groups_[kFolded].all[std::size_t(state.group[kFolded])].head; folded < record) {
        state.sharing = TKind::NameDiffersInCaseOnly;
        state.sharesWith = folded;
    }
}

// Every record of a group, from `head` on: its first record is another,
// or has another name.
void TRecordFindings::ShareAll(int head, TWay way)
{
    for (int record = head; record >= 0; record = states_[std::size_t(record)].next[way]) {
        Share(record);
        Touch(record);
    }
}

void TRecordFindings::FindingsOf(int record, std::vector<TFinding>& out) const
{
    const TState& state = states_[std::size_t(record)];
    const TQuizAnimal& animal = records_[std::size_t(record)];
    for (const TNameProblem& problem : state.problems)
        out.push_back(RecordFinding(record, animal, problem.kind, problem.message));
    if (state.sharesWith < 0)
        return;
    if (state.sharing == TKind::DuplicateName) {
        out.push_back(RecordFinding(record, animal, TKind::DuplicateName, DuplicateNameMessage(state.sharesWith)));
    } else {
        const std::string_view other = TrimPictureName(records_[std::size_t(state.sharesWith)].Name.Text());
        out.push_back(RecordFinding(record, animal, TKind::NameDiffersInCaseOnly,
                                    CaseOnlyMessage(state.sharesWith, other, TrimPictureName(animal.Name.Text()))));
    }
}

// Past kMostSplices records all are listed anew: no need to know which.
void TRecordFindings::Touch(int record)
{
    if (touched_.size() <= kMostSplices)
        touched_.push_back(record);
}

// Puts the findings of the touched records, the bytes after them and the
// levels in their places. Returns whether any changed.
bool TRecordFindings::ShowRecords()
{
    bool changed = false;
    std::sort(touched_.begin(), touched_.end());
    touched_.erase(std::unique(touched_.begin(), touched_.end()), touched_.end());
    std::vector<TFinding> fresh;
    auto replace = [&](std::vector<TFinding>::iterator begin, std::vector<TFinding>::iterator end) {
        if (SameFindings(fresh, begin, end))
            return;
        changed = true;
        const auto at = findings_.erase(begin, end);
        findings_.insert(at, std::make_move_iterator(fresh.begin()), std::make_move_iterator(fresh.end()));
    };
    for (const int record : touched_) {
        fresh.clear();
        FindingsOf(record, fresh);
        const auto end = findings_.end() - std::ptrdiff_t(tail_);
        const auto lower = std::lower_bound(findings_.begin() + std::ptrdiff_t(head_), end, record,
                                            [](const TFinding& f, int r) { return f.record < r; });
        replace(lower, std::find_if(lower, end, [record](const TFinding& f) { return f.record != record; }));
    }
    fresh.clear();
    if (trailing_ > 0)
        fresh.push_back({TKind::TrailingBytes, -1, TrailingBytesMessage(trailing_), {}});
    replace(findings_.begin(), findings_.begin() + std::ptrdiff_t(head_));
    head_ = fresh.size();
    fresh.clear();
    for (int level = 1; level <= 4; ++level) {
        if (animalsInLevel_[level] == 0)
            fresh.push_back(LevelWithoutAnimals(level));
    }
    replace(findings_.end() - std::ptrdiff_t(tail_), findings_.end());
    tail_ = fresh.size();
    return changed;
}

bool TRecordFindings::ShowWhole()
{
    std::vector<TFinding> all;
    if (trailing_ > 0)
        all.push_back({TKind::TrailingBytes, -1, TrailingBytesMessage(trailing_), {}});
    const std::size_t head = all.size();
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (!states_[i].problems.empty() || states_[i].sharesWith >= 0)
            FindingsOf(static_cast<int>(i), all);
    }
    const std::size_t before = all.size();
    for (int level = 1; level <= 4; ++level) {
        if (animalsInLevel_[level] == 0)
            all.push_back(LevelWithoutAnimals(level));
    }
    const bool changed = !SameFindings(all, findings_.begin(), findings_.end());
    findings_ = std::move(all);
    head_ = head;
    tail_ = findings_.size() - before;
    return changed;
}
