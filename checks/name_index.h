// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Small numbers for names, in one flat table: beside a long name's own
// bytes nothing is allocated per name, so that the names of a million
// animals cost little to hold and to look up. A number given up is given
// to the next new name.
class TNameIndex {
public:
    // The number of `name`, or -1.
    int Find(std::string_view name) const;
    // The number of a name not in the index yet.
    int Add(std::string_view name);
    void Remove(int id);
    const std::string& Name(int id) const { return names_[static_cast<std::size_t>(id)]; }
    // One more than the highest number given.
    std::size_t Ids() const { return names_.size(); }
    void Reserve(std::size_t names);

private:
    std::size_t Home(std::string_view name) const;
    void Place(int id);
    void Grow(std::size_t slots);

    std::vector<std::string> names_;  // by number; empty for a number given up
    std::vector<int> free_;
    std::vector<int> slots_;  // numbers, -1 for none; linear probing, a power of two long
    std::size_t count_ = 0;
};
