// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_catalogue.h"

#include "catalogue/utf8.h"
#include "checks/german_text.h"
#include "checks/name_rules.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace {

std::vector<std::string_view> SplitFields(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
        if (tab == std::string_view::npos)
            return fields;
        start = tab + 1;
    }
}

std::string LineProblem(std::string_view line)
{
    if (!IsValidUtf8(line))
        return "Der Text ist kein gültiges UTF-8";
    const std::vector<std::string_view> fields = SplitFields(line);
    if (fields.size() != 3)
        return "Erwartet werden drei durch Tabulatoren getrennte Felder (Name, Kurzname, Level), "
               "gefunden: " + std::to_string(fields.size());
    // The text carries no control characters: a CR before the line end would
    // be lost, and a NUL would cut the picture's path short.
    if (HasControlCharacter(fields[0]))
        return "Der Name enthält ein Steuerzeichen";
    if (auto problem = FindNameProblem(fields[0], TNameField::Name))
        return problem->message;
    // The name is sound: it says which animal the other fields belong to.
    const std::string animal = "Huftier " + QuotedText(fields[0]) + ": ";
    if (HasControlCharacter(fields[1]))
        return animal + "Der Kurzname enthält ein Steuerzeichen";
    if (HasControlCharacter(fields[2]))
        return animal + "Das Levelfeld enthält ein Steuerzeichen";
    auto problem = FindNameProblem(fields[1], TNameField::ShortName);
    if (!problem)
        problem = FindLevelsProblem(fields[2]);
    return problem ? animal + problem->message : std::string();
}

}  // namespace

TParsedCatalogue ParseCatalogueText(std::string_view text)
{
    TParsedCatalogue parsed;
    // Editors on Windows start a UTF-8 text with a byte order mark: it marks
    // the encoding and is no part of the first name.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());
    // The quiz takes the same name twice, but both animals then share one
    // picture: likely a slip, so it is said, not refused.
    std::unordered_map<std::string_view, int> lineOfName;
    int number = 0;
    while (!text.empty()) {
        ++number;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            continue;
        if (std::string problem = LineProblem(line); !problem.empty()) {
            parsed.problems.push_back({number, std::move(problem)});
            continue;
        }
        const std::vector<std::string_view> fields = SplitFields(line);
        TQuizAnimal animal{};
        animal.Name.Assign(fields[0]);
        animal.ShortName.Assign(fields[1]);
        animal.Levels.Assign(fields[2]);
        parsed.animals.push_back(animal);
        if (const auto [first, fresh] = lineOfName.emplace(fields[0], number); !fresh)
            parsed.warnings.push_back({number, "Der Name " + QuotedText(fields[0]) + " steht schon in Zeile " +
                                                   std::to_string(first->second) +
                                                   "; beide Huftiere zeigen dasselbe Bild"});
    }
    return parsed;
}

std::string FormatCatalogueText(const TQuizAnimals& animals, std::vector<TTextProblem>& problems)
{
    std::string text;
    int number = 0;
    for (const TQuizAnimal& animal : animals) {
        ++number;
        const std::string_view fields[] = {animal.Name.Text(), animal.ShortName.Text(),
                                           animal.Levels.Text()};
        const bool writable = std::all_of(
            std::begin(fields), std::end(fields), [](std::string_view field) {
                return IsValidUtf8(field) && !HasControlCharacter(field);
            });
        if (!writable) {
            problems.push_back({number, RecordLabel(number - 1, animal.Name.Text()) +
                                            ": lässt sich nicht als Textzeile schreiben"});
            continue;
        }
        text.append(animal.Name.Text()).append("\t");
        text.append(animal.ShortName.Text()).append("\t");
        text.append(animal.Levels.Text()).append("\n");
    }
    return text;
}
