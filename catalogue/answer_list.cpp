// SPDX-License-Identifier: GPL-3.0-or-later
#include "answer_list.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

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

// The first 16 bytes of `text`, zero-padded, as two big-endian integers.
TSortKey KeyOf(std::string_view text)
{
    unsigned char bytes[kKeyBytes] = {};
    if (!text.empty())
        std::memcpy(bytes, text.data(), std::min(text.size(), kKeyBytes));
    auto bigEndian = [&bytes](std::size_t from) {
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < 8; ++i)
            value = (value << 8) | bytes[from + i];
        return value;
    };
    return {bigEndian(0), bigEndian(8), text};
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

unsigned KeyByte(const TSortKey& key, std::size_t byte)
{
    const std::uint64_t half = byte < 8 ? key.head : key.next;
    return static_cast<unsigned>(half >> (56 - 8 * (byte % 8))) & 0xFFu;
}

// Sorts `keys` whose first `byte` key bytes are equal, one key byte at a
// time into 256 buckets: each key moves a few times instead of being
// compared some seventeen times with unforeseeable outcomes in a list of
// 100,000. Small buckets, and keys equal in all 16 bytes, are compared.
void SortFromByte(TSortKey* keys, TSortKey* spare, std::size_t count, std::size_t byte)
{
    constexpr std::size_t kCompareBelow = 48;
    for (;;) {
        if (count < kCompareBelow || byte == kKeyBytes) {
            std::sort(keys, keys + count, SortsBefore);
            return;
        }
        std::size_t inBucket[256] = {};
        for (std::size_t i = 0; i < count; ++i)
            ++inBucket[KeyByte(keys[i], byte)];
        if (inBucket[KeyByte(keys[0], byte)] == count) {
            ++byte;  // all alike in this byte
            continue;
        }
        std::size_t start[256];
        std::size_t next = 0;
        for (std::size_t bucket = 0; bucket < 256; ++bucket) {
            start[bucket] = next;
            next += inBucket[bucket];
        }
        std::size_t place[256];
        std::copy(std::begin(start), std::end(start), std::begin(place));
        for (std::size_t i = 0; i < count; ++i)
            spare[place[KeyByte(keys[i], byte)]++] = keys[i];
        std::copy(spare, spare + count, keys);
        for (std::size_t bucket = 0; bucket < 256; ++bucket) {
            if (inBucket[bucket] > 1)
                SortFromByte(keys + start[bucket], spare + start[bucket], inBucket[bucket], byte + 1);
        }
        return;
    }
}

}  // namespace

void SortNamesByBytes(std::vector<std::string_view>& names)
{
    std::vector<TSortKey> keys;
    keys.reserve(names.size());
    for (std::string_view name : names)
        keys.push_back(KeyOf(name));
    std::vector<TSortKey> spare(keys.size());
    SortFromByte(keys.data(), spare.data(), keys.size(), 0);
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
