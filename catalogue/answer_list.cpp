// SPDX-License-Identifier: GPL-3.0-or-later
#include "answer_list.h"

#include <algorithm>
#include <cstdint>

namespace {

// The first 16 bytes of a name as two big-endian integers, zero-padded, so
// that comparing the integers compares the bytes as unsigned values. Only
// names longer than that and equal in those bytes are compared further,
// which keeps a large sort out of the scattered name bytes.
struct TSortKey {
    std::uint64_t head;
    std::uint64_t next;
    std::string_view name;
};
constexpr std::size_t kKeyBytes = 16;

std::uint64_t BigEndianBytes(std::string_view text, std::size_t from)
{
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        const std::size_t at = from + i;
        value = (value << 8) | (at < text.size() ? static_cast<unsigned char>(text[at]) : 0u);
    }
    return value;
}

bool SortsBefore(const TSortKey& a, const TSortKey& b)
{
    if (a.head != b.head)
        return a.head < b.head;
    if (a.next != b.next)
        return a.next < b.next;
    // Equal keys: the shorter name is a prefix of the other (its padding
    // zeros match the other's bytes) and sorts first.
    if (a.name.size() <= kKeyBytes || b.name.size() <= kKeyBytes)
        return a.name.size() < b.name.size();
    return a.name.substr(kKeyBytes) < b.name.substr(kKeyBytes);
}

}  // namespace

void SortNamesByBytes(std::vector<std::string_view>& names)
{
    std::vector<TSortKey> keys;
    keys.reserve(names.size());
    for (std::string_view name : names)
        keys.push_back({BigEndianBytes(name, 0), BigEndianBytes(name, 8), name});
    std::sort(keys.begin(), keys.end(),
              [](const TSortKey& a, const TSortKey& b) { return SortsBefore(a, b); });
    for (std::size_t i = 0; i < keys.size(); ++i)
        names[i] = keys[i].name;
}

std::vector<std::string> AnswerListEntries(std::vector<std::string_view> names, bool sorted)
{
    // Equal names are byte-equal, so any sort yields the same list.
    if (sorted)
        SortNamesByBytes(names);

    std::vector<std::string> entries;
    entries.reserve(names.size() + 1);
    entries.emplace_back(kNoAnswer);
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0 && names[i] == names[i - 1])
            continue;
        entries.emplace_back(names[i]);
    }
    return entries;
}
