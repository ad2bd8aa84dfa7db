// SPDX-License-Identifier: GPL-3.0-or-later
// Any text as the input of "wildrix-katalog erstelle": what it accepts is
// listed back by "liste" as text that builds the very same records.
#include "katalog/text_catalogue.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const TParsedCatalogue parsed = ParseCatalogueText(text);
    std::vector<TTextProblem> problems;
    const std::string listed = FormatCatalogueText(parsed.animals, problems);
    if (!problems.empty())
        __builtin_trap();  // accepted names must be listable
    const TParsedCatalogue again = ParseCatalogueText(listed);
    if (!again.problems.empty() || again.animals.size() != parsed.animals.size())
        __builtin_trap();
    for (std::size_t i = 0; i < parsed.animals.size(); ++i) {
        if (std::memcmp(&again.animals[i], &parsed.animals[i], sizeof(TQuizAnimal)) != 0)
            __builtin_trap();
    }
    return 0;
}
