// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

// A garbage catalogue has a finding for nearly every record: the first of
// them say enough.
constexpr std::size_t kMaxListedLines = 40;

// Keeps the first lines and counts the rest.
class TCappedLines {
public:
    bool Keeps() const { return count_ < kMaxListedLines; }
    void Add(std::string line);
    // Appends `text` to the kept line `index` (0-based).
    void Extend(std::size_t index, const std::string& text) { lines_[index] += text; }
    std::size_t Count() const { return count_; }

    void Print(std::ostream& stream, const std::string& prefix) const;

private:
    std::vector<std::string> lines_;
    std::size_t count_ = 0;
};

// One line a record, however many findings it has: "Tier 3 (…): A; B".
// Findings of the catalogue as a whole (record -1) have lines of their own.
class TRecordLines {
public:
    explicit TRecordLines(std::size_t records) : seen_(records, false) {}

    // Whether a finding of `record` would show; a caller may then skip
    // making its text.
    bool Shows(int record) const;
    // `line` starts with `label` (the record's label and ": "), which a
    // joined finding leaves out.
    void Add(int record, const std::string& label, std::string line);
    void Print(std::ostream& stream) const { lines_.Print(stream, ""); }
    std::size_t Count() const { return lines_.Count(); }

private:
    TCappedLines lines_;
    std::unordered_map<int, std::size_t> keptLineOfRecord_;
    std::vector<bool> seen_;
};
