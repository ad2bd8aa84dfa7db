// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/score_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks the percentage text for a number of right answers out of a number of questions. Each case
// is a row of values that runs as a test of its own, named after its numbers. Exact halves go to
// the even neighbour, and no questions give an empty text.
struct TScoreCase {
    int right, questions;
    const char* text;
};

class Score : public testing::TestWithParam<TScoreCase> {};

TEST_P(Score, RoundsHalvesToTheEvenNeighbour)
{
    EXPECT_EQ(ScoreText(GetParam().right, GetParam().questions), GetParam().text);
}

// 1 of 8 is 12.5 and goes down to 12, 3 of 8 is 37.5 and goes up to 38.
INSTANTIATE_TEST_SUITE_P(Cases, Score,
                         testing::Values(TScoreCase{1, 8, "12 %"}, TScoreCase{3, 8, "38 %"},
                                         TScoreCase{5, 8, "62 %"}, TScoreCase{7, 8, "88 %"},
                                         TScoreCase{2, 3, "67 %"}, TScoreCase{1, 3, "33 %"},
                                         TScoreCase{1, 2, "50 %"}, TScoreCase{0, 7, "0 %"},
                                         TScoreCase{20, 20, "100 %"}, TScoreCase{1, 200, "0 %"},
                                         TScoreCase{3, 200, "2 %"}, TScoreCase{0, 0, ""}),
                         [](const testing::TestParamInfo<TScoreCase>& info) {
                             // Test names may hold only letters, digits and underscores, so "12 %"
                             // is cut at the space: 1_of_8_is_12_percent.
                             const TScoreCase& c = info.param;
                             const std::string text(c.text);
                             return std::to_string(c.right) + "_of_" + std::to_string(c.questions) + "_is_" +
                                    (text.empty() ? "empty" : text.substr(0, text.find(' ')) + "_percent");
                         });

}  // namespace
