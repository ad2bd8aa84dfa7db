// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/answer_list.h"
#include "tests/fixtures/case_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// Compares the entries AnswerListEntries builds from a list of names with lists written out by
// hand or worked out by std::sort. The table covers small cases: unsorted, only neighbouring
// duplicates merge; sorted, equal names come together and merge too. The two later tests feed it
// long lists, one with awkward bytes and one with distinct names out of order. The fixed first
// entry stays ahead of the names, even of an empty one.
struct TAnswerListCase {
    const char* label;
    std::vector<std::string_view> names;
    bool sorted;
    std::vector<std::string> entries;  // after "-Keine Antwort-"
};

class AnswerList : public testing::TestWithParam<TAnswerListCase> {};

TEST_P(AnswerList, Entries)
{
    const TAnswerListCase& c = GetParam();
    std::vector<std::string> expected{"-Keine Antwort-"};
    expected.insert(expected.end(), c.entries.begin(), c.entries.end());
    EXPECT_EQ(AnswerListEntries(c.names, c.sorted), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnswerList,
    testing::Values(
        TAnswerListCase{"empty_level", {}, true, {}},
        TAnswerListCase{"catalogue_order_far_duplicates_stay",
                        {"Elch", "Reh", "Elch"}, false, {"Elch", "Reh", "Elch"}},
        TAnswerListCase{"catalogue_order_neighbours_merge",
                        {"Kamel", "Kamel", "Reh"}, false, {"Kamel", "Reh"}},
        TAnswerListCase{"sorted_duplicates_merge",
                        {"Kamel", "Reh", "Kamel", "Gnu"}, true, {"Gnu", "Kamel", "Reh"}},
        TAnswerListCase{"sorted_by_unsigned_bytes_a_prefix_first",
                        {"\xC3\x84sche", "zebra", "Rehbock", "Zebra", "Reh", ""},
                        true, {"", "Reh", "Rehbock", "Zebra", "zebra", "\xC3\x84sche"}}),
    LabelOfCase<TAnswerListCase>);

TEST(AnswerList, SortsLikeAPlainByteComparison)
{
    // Long shared prefixes, zero bytes, bytes above 0x7F and duplicates.
    std::mt19937 rng(3);
    // The length is given because the literal holds a zero byte, at which the string would
    // otherwise end.
    const std::string alphabet("ab\0\xC3\xFF", 5);
    std::vector<std::string> storage;
    for (int i = 0; i < 5000; ++i) {
        std::string name = i % 2 ? "Hirschziegenantilope" : "Hirschziegenant";
        // Cuts the name to 0 to 23 bytes; where that is past its own end, as with 20 for the
        // 15-byte name, resize fills up with zero bytes.
        name.resize(rng() % 24);
        for (int extra = static_cast<int>(rng() % 4); extra > 0; --extra)
            name += alphabet[rng() % alphabet.size()];
        storage.push_back(name.substr(0, 30));
    }
    std::vector<std::string> expected = storage;
    // std::string compares bytes as unsigned, so 0xC3 sorts after 'z'.
    std::sort(expected.begin(), expected.end());
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    expected.insert(expected.begin(), "-Keine Antwort-");
    // The views are taken once storage has stopped growing; a later push_back could move the
    // strings and leave them dangling.
    EXPECT_EQ(AnswerListEntries({storage.begin(), storage.end()}, true), expected);
}

TEST(AnswerList, SortsALargeListInByteOrder)
{
    std::vector<std::string> storage;
    // 7919 shares no factor with 100000, so each number from 0 to 99999 comes up once, out of
    // order: 0, 7919, 15838.
    for (int i = 0; i < 100000; ++i)
        storage.push_back("Tier " + std::to_string((i * 7919) % 100000));
    std::vector<std::string_view> names(storage.begin(), storage.end());
    const std::vector<std::string> entries = AnswerListEntries(names, true);
    ASSERT_EQ(entries.size(), 100001u);
    EXPECT_TRUE(std::is_sorted(entries.begin() + 1, entries.end()));
}

}  // namespace
