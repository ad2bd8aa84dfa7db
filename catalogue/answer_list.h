// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kNoAnswer = "-Keine Antwort-";

// The entries of the answer list: "-Keine Antwort-", then `names`, sorted by
// unsigned byte order when `sorted`, leaving out a name equal to the one
// before it.
std::vector<std::string> AnswerListEntries(std::vector<std::string_view> names, bool sorted);
// `names` in that unsigned byte order.
void SortNamesByBytes(std::vector<std::string_view>& names);
