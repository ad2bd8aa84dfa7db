#include "text_catalogue.h"

#include "catalogue/utf8.h"

#include <algorithm>
#include <string>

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

// The text carries no control characters: a CR before the line end would be
// lost, and a NUL would cut the picture's path short.
bool HasControlCharacter(std::string_view field)
{
    return std::any_of(field.begin(), field.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

bool HasLevelDigit(std::string_view levels)
{
    return levels.find_first_of("1234") != std::string_view::npos;
}

std::string TooLong(const char* field, std::string_view text, std::size_t capacity)
{
    return std::string(field) + " \"" + std::string(text) + "\" ist " + std::to_string(text.size()) +
           " Bytes lang, erlaubt sind " + std::to_string(capacity) +
           " (Umlaute zählen doppelt)";
}

std::string LineProblem(std::string_view line)
{
    if (!IsValidUtf8(line))
        return "Der Text ist kein gültiges UTF-8";
    const std::vector<std::string_view> fields = SplitFields(line);
    if (fields.size() != 3)
        return "Erwartet werden drei durch Tabulatoren getrennte Felder (Name, Kurzname, Level), "
               "gefunden: " + std::to_string(fields.size());
    const char* const fieldNames[] = {"Der Name", "Der Kurzname", "Das Levelfeld"};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (HasControlCharacter(fields[i]))
            return std::string(fieldNames[i]) + " enthält ein Steuerzeichen";
    }
    if (fields[0].empty())
        return "Der Name fehlt";
    if (fields[0].size() > kNameCapacity)
        return TooLong("Der Name", fields[0], kNameCapacity);
    if (fields[1].size() > kNameCapacity)
        return TooLong("Der Kurzname", fields[1], kNameCapacity);
    if (fields[2].size() > kLevelsCapacity)
        return TooLong("Das Levelfeld", fields[2], kLevelsCapacity);
    if (!HasLevelDigit(fields[2]))
        return "Das Levelfeld \"" + std::string(fields[2]) + "\" nennt keinen Level von 1 bis 4";
    return {};
}

}  // namespace

TParsedCatalogue ParseCatalogueText(std::string_view text)
{
    TParsedCatalogue parsed;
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
    }
    return parsed;
}

std::string FormatCatalogueText(const TQuizAnimals& animals, std::vector<TTextProblem>& problems)
{
    std::string text;
    int number = 0;
    for (const TQuizAnimal& animal : animals) {
        ++number;
        for (std::string_view field : {animal.Name.Text(), animal.ShortName.Text(), animal.Levels.Text()}) {
            if (IsValidUtf8(field) && !HasControlCharacter(field))
                continue;
            std::string message(1, '"');
            message.append(field).append("\" lässt sich nicht als Textzeile schreiben");
            problems.push_back({number, std::move(message)});
        }
        text.append(animal.Name.Text()).append("\t");
        text.append(animal.ShortName.Text()).append("\t");
        text.append(animal.Levels.Text()).append("\n");
    }
    return text;
}
