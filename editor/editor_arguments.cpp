// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor_arguments.h"

#include "wildrix_version.h"

namespace {

// Turns the command line into one action with either a catalogue path or an error text, and
// supplies the help and version texts. ParseEditorArguments goes from left to right and stops at
// the first argument that settles the matter, so main only has to switch on the action.
TEditorArguments Refusal(const std::string& text)
{
    TEditorArguments refused;
    refused.action = TEditorArguments::TAction::Refuse;
    refused.error = text + "\n\"wildrix-editor --help\" nennt die Aufrufe.";
    return refused;
}

}  // namespace

TEditorArguments ParseEditorArguments(const std::vector<std::string>& arguments)
{
    TEditorArguments parsed;
    // Cleared by "--": after it, "--help" is a path like any other. A lone "-" is a path even
    // before it.
    bool options = true;
    // A flag of its own, because an empty argument counts as a catalogue too and leaves the path
    // empty.
    bool haveCatalogue = false;
    for (const std::string& argument : arguments) {
        // Ends the parsing at once: a wrong option after --help is not looked at, one before it is
        // refused.
        if (options && (argument == "--help" || argument == "-h")) {
            parsed.action = TEditorArguments::TAction::Help;
            return parsed;
        }
        if (options && argument == "--version") {
            parsed.action = TEditorArguments::TAction::Version;
            return parsed;
        }
        if (options && argument == "--") {
            options = false;
            continue;
        }
        // Qt's own options (-platform, -style …) are not offered either.
        if (options && argument.size() > 1 && argument.front() == '-')
            return Refusal("Die Option „" + argument + "“ gibt es nicht.");
        if (haveCatalogue)
            return Refusal("Es geht nur ein Katalog auf einmal, „" + argument + "“ ist einer zu viel.");
        parsed.catalogue = argument;
        haveCatalogue = true;
    }
    return parsed;
}

std::string EditorHelpText()
{
    return "Aufruf: wildrix-editor [ORDNER | DATEI.wildrix | huftiere.dat]\n"
           "Erstellt und ändert Kataloge für das Huftier-Quiz Wildrix mit der Maus.\n"
           "\n"
           "Öffnet den Katalogordner ORDNER, den Ordner der Datei huftiere.dat oder\n"
           "eine Quiz-Datei (.wildrix). Ohne Argument fragt es nach einem Katalog.\n"
           "Ein Ordner ohne huftiere.dat öffnet sich als neuer, leerer Katalog.\n"
           "\n"
           "  --help     zeigt diese Hilfe\n"
           "  --version  nennt die Version\n"
           "  --         was folgt, ist ein Ordner oder eine Datei, auch wenn es\n"
           "             mit „-“ beginnt\n";
}

std::string EditorVersionText()
{
    return std::string("wildrix-editor ") + kWildrixVersion + "\n";
}
