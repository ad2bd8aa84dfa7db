#include "answer_list.h"

#include <algorithm>

std::vector<std::string> AnswerListEntries(std::vector<std::string_view> names, bool sorted)
{
    // string_view compares like memcmp: unsigned bytes, a prefix first. Equal
    // names are byte-equal, so any sort yields the same list.
    if (sorted)
        std::sort(names.begin(), names.end());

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
