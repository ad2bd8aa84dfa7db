// SPDX-License-Identifier: GPL-3.0-or-later
#include "name_index.h"

#include <algorithm>
#include <functional>

namespace {

// Finds small numbers for names through an open-addressing hash table. The slots hold numbers and
// names_ holds the text, so growing places the numbers anew without changing them. Adding and
// removing both keep every name reachable from its home slot without crossing an empty one, which
// is where a look-up gives up.
constexpr std::size_t kFewestSlots = 16;

}  // namespace

// The mask replaces a modulo, which works only for a power of two; slots_ must not be empty.
std::size_t TNameIndex::Home(std::string_view name) const
{
    return std::hash<std::string_view>{}(name) & (slots_.size() - 1);
}

int TNameIndex::Find(std::string_view name) const
{
    if (slots_.empty())
        return -1;
    // Ends because growth keeps at least half the slots free.
    for (std::size_t at = Home(name);; at = (at + 1) & (slots_.size() - 1)) {
        const int id = slots_[at];
        if (id < 0)
            return -1;
        if (names_[static_cast<std::size_t>(id)] == name)
            return id;
    }
}

void TNameIndex::Place(int id)
{
    std::size_t at = Home(names_[static_cast<std::size_t>(id)]);
    while (slots_[at] >= 0)
        at = (at + 1) & (slots_.size() - 1);
    slots_[at] = id;
}

void TNameIndex::Grow(std::size_t slots)
{
    slots_.assign(slots, -1);
    for (std::size_t id = 0; id < names_.size(); ++id) {
        // An empty string marks a number given up, so a name in use must not be empty.
        if (!names_[id].empty())
            Place(static_cast<int>(id));
    }
}

void TNameIndex::Reserve(std::size_t names)
{
    std::size_t slots = kFewestSlots;
    // Reserving for 100 names needs 200 slots and gets 256.
    while (slots < 2 * names)
        slots *= 2;
    if (slots > slots_.size())
        Grow(slots);
    names_.reserve(names);
}

// Growing comes before the name is stored; otherwise Grow would place the new number and Place
// would enter it a second time.
int TNameIndex::Add(std::string_view name)
{
    // At most half full, so that a look-up finds a free slot soon.
    if (2 * (count_ + 1) > slots_.size())
        Grow(std::max(kFewestSlots, 2 * slots_.size()));
    int id = static_cast<int>(names_.size());
    if (free_.empty()) {
        names_.emplace_back(name);
    } else {
        id = free_.back();
        free_.pop_back();
        names_[static_cast<std::size_t>(id)] = name;
    }
    Place(id);
    ++count_;
    return id;
}

// `id` must be in use, since the search for its slot ends nowhere else.
void TNameIndex::Remove(int id)
{
    const std::size_t mask = slots_.size() - 1;
    std::size_t hole = Home(names_[static_cast<std::size_t>(id)]);
    while (slots_[hole] != id)
        hole = (hole + 1) & mask;
    // The names after it in its run move up, each no further than its home,
    // so that every look-up still reaches its name before an empty slot.
    for (std::size_t next = (hole + 1) & mask; slots_[next] >= 0; next = (next + 1) & mask) {
        const std::size_t home = Home(names_[static_cast<std::size_t>(slots_[next])]);
        // Distances wrap round. With 16 slots, hole 14 and next 1, the hole is 3 back: a name
        // whose home is 13 (4 back) moves, one whose home is 0 (1 back) stays.
        if (((next - home) & mask) >= ((next - hole) & mask)) {
            slots_[hole] = slots_[next];
            hole = next;
        }
    }
    slots_[hole] = -1;
    names_[static_cast<std::size_t>(id)].clear();
    names_[static_cast<std::size_t>(id)].shrink_to_fit();
    free_.push_back(id);
    --count_;
}
