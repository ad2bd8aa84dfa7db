// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/quiz_animal.h"
#include "finding.h"
#include "name_index.h"
#include "name_rules.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// `count` records, each `stride` bytes after the one before: a vector of
// records, or the records inside a vector of larger rows.
struct TRecordRows {
    const unsigned char* first = nullptr;
    std::size_t count = 0;
    std::size_t stride = sizeof(TQuizAnimal);

    const TQuizAnimal& operator[](std::size_t i) const
    {
        return *reinterpret_cast<const TQuizAnimal*>(first + i * stride);
    }

    static TRecordRows Of(const TQuizAnimals& records)
    {
        return {reinterpret_cast<const unsigned char*>(records.data()), records.size(), sizeof(TQuizAnimal)};
    }
    template <class TRow>
    static TRecordRows Of(const std::vector<TRow>& rows, TQuizAnimal TRow::*record)
    {
        if (rows.empty())
            return {};
        return {reinterpret_cast<const unsigned char*>(&(rows.front().*record)), rows.size(), sizeof(TRow)};
    }
};

// The findings of CheckRecords, kept up to date from one version of the
// records to the next. It tells what changed by comparing the records with
// those of the last update; a change of some records checks those again
// and the ones that share a picture name with them, so that an edit of one
// record among a hundred thousand costs little. Records put in, taken out
// or moved renumber the others: that reuses what each record's check found.
class TRecordFindings {
public:
    // Returns whether the findings changed.
    bool Update(const TRecordRows& records, std::size_t trailingBytes);
    // As CheckRecords(records, trailingBytes) gives them.
    const std::vector<TFinding>& Findings() const { return findings_; }

private:
    using TKind = TFinding::TKind;
    // Records with one picture name (or one folded picture name), linked in
    // record order. Kept side by side, so that relinking every record after
    // one was put in runs through memory in order.
    struct TGroup {
        int head = -1, tail = -1;
        int size = 0;
        std::uint64_t stamp = 0;  // of the relinking that last reached it
    };
    enum TWay { kExact, kFolded };  // two ways of sharing a picture file
    struct TGroups {
        TNameIndex ids;           // a group's id is its key's number
        std::vector<TGroup> all;  // by id
    };
    struct TState {
        std::vector<TNameProblem> problems;  // of the record alone
        int group[2] = {-1, -1};             // none for a record without a picture name
        int prev[2] = {-1, -1}, next[2] = {-1, -1};
        TKind sharing = TKind::DuplicateName;
        int sharesWith = -1;  // the earlier record whose picture it shares, or -1
        std::uint8_t levels = 0;
    };

    void ChangeRecord(int record, const TQuizAnimal& animal);
    void Renumber(const TRecordRows& rows, std::size_t first, std::size_t oldEnd, std::size_t newEnd);
    bool Rotated(const TRecordRows& rows, std::size_t first, std::size_t end, bool down) const;
    std::size_t Changed(const TRecordRows& rows, std::size_t first, std::size_t end) const;
    void Inspect(int record, TState& state);
    void CountLevels(const TState& state, int sign);
    int GroupOf(TWay way, std::string_view key);
    void Drop(TWay way, int group);
    void Join(int record, TWay way, std::string_view key);
    int Leave(int record, TWay way);
    void Share(int record);
    void ShareAll(int head, TWay way);
    void Touch(int record);
    void Relink();
    void FindingsOf(int record, std::vector<TFinding>& out) const;
    bool ShowRecords();
    bool ShowWhole();

    TQuizAnimals records_;  // as at the last update
    std::vector<TState> states_;
    TGroups groups_[2];
    std::uint64_t stamp_ = 0;
    int animalsInLevel_[5] = {};
    std::size_t trailing_ = 0;
    std::vector<int> touched_;  // records whose findings may have changed
    bool renumbered_ = false;
    // The bytes after the records first, then by record, and the levels
    // last; `head_` and `tail_` count the first and the last.
    std::vector<TFinding> findings_;
    std::size_t head_ = 0, tail_ = 0;
};
