// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line.h"

#include "wildrix_version.h"

#include <QByteArray>

#include <cctype>
#include <charconv>

namespace {

// "1.5" or, as Germans write it, "1,5".
std::optional<double> ParseZoom(std::string text)
{
    // from_chars reads a decimal point whatever the locale, so "1,5" has to become "1.5" first.
    // "1,5,0" becomes "1.5.0" and is refused below, as reading stops at the second point.
    for (char& c : text) {
        if (c == ',')
            c = '.';
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "2x" is refused. The range test is written negated
    // because from_chars also reads "nan", for which both comparisons are false.
    if (error != std::errc() || end != text.data() + text.size() || text.empty() ||
        !(value >= kMinZoom && value <= kMaxZoom))
        return std::nullopt;
    return value;
}

std::string NotAFactor(const std::string& value)
{
    return "„" + value + "“ ist kein Faktor für „--zoom“: erlaubt sind Zahlen von 0,5 bis 5 und „passend“.";
}

// Starts from a fresh result, so a catalogue or zoom parsed before the fault is dropped.
TQuizArguments Refusal(const std::string& text)
{
    TQuizArguments refused;
    refused.action = TQuizArguments::TAction::Refuse;
    refused.error = text + "\n\"wildrix --help\" nennt die Aufrufe.";
    return refused;
}

}  // namespace

// Walks the arguments once from the left. Help, version and a fault end the walk at once: "--help
// --foo" shows the help, "--foo --help" is refused. A later --zoom overwrites an earlier one.
TQuizArguments ParseQuizArguments(const std::vector<std::string>& arguments)
{
    TQuizArguments parsed;
    // Cleared by "--", after which a name beginning with a dash can be the catalogue.
    bool options = true;
    // A flag of its own, since an empty argument counts as a catalogue too and parsed.catalogue
    // could not show that one was given.
    bool haveCatalogue = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (options && (argument == "--help" || argument == "-h")) {
            parsed.action = TQuizArguments::TAction::Help;
            return parsed;
        }
        if (options && argument == "--version") {
            parsed.action = TQuizArguments::TAction::Version;
            return parsed;
        }
        if (options && argument == "--") {
            options = false;
            continue;
        }
        if (options && argument == "--zoom") {
            // The factor may be left out: then, as with "passend", the
            // window is as large as the screen takes it.
            parsed.zoom = kZoomToFit;
            if (i + 1 == arguments.size())
                continue;
            const std::string& next = arguments[i + 1];
            // The next argument is used up only if it is "passend" or begins like a number.
            // "--zoom tiere" therefore fits the window and leaves "tiere" to be the catalogue,
            // while "--zoom 3tiere" is refused as a factor; "--zoom -- 3tiere" names that folder.
            if (next == "passend") {
                ++i;
            } else if (!next.empty() && (std::isdigit(static_cast<unsigned char>(next.front())) || next.front() == ',' || next.front() == '.')) {
                parsed.zoom = ParseZoom(next);
                if (!parsed.zoom)
                    return Refusal(NotAFactor(next));
                ++i;
            }
            continue;
        }
        if (options && argument.starts_with("--zoom=")) {
            // 7 is the length of "--zoom=". The value cannot be left out in this form: an empty
            // one goes to ParseZoom, which refuses it.
            const std::string value = argument.substr(7);
            parsed.zoom = value == "passend" ? std::optional<double>(kZoomToFit) : ParseZoom(value);
            if (!parsed.zoom)
                return Refusal(NotAFactor(value));
            continue;
        }
        // A lone "-" is no option and goes on to be taken as a catalogue name.
        if (options && argument.size() > 1 && argument.front() == '-')
            return Refusal("Die Option „" + argument + "“ gibt es nicht.");
        if (haveCatalogue)
            return Refusal("Es geht nur ein Katalog auf einmal, „" + argument + "“ ist einer zu viel.");
        parsed.catalogue = argument;
        haveCatalogue = true;
    }
    return parsed;
}

void ScaleWholeWindow(double zoom)
{
    // Qt's own even scaling, which leaves the window's pixel layout as it is.
    qputenv("QT_SCALE_FACTOR", QByteArray::number(zoom));
}

std::string QuizHelpText()
{
    return "Aufruf: wildrix [--zoom [FAKTOR | passend]] [ORDNER | DATEI.wildrix | huftiere.dat]\n"
           "Bilderquiz über Huftiere für ein oder zwei Spieler.\n"
           "\n"
           "Ohne Argument spielt es den Katalog im aktuellen Ordner: huftiere.dat\n"
           "und die Bilder in pics/. Sonst den Katalog im ORDNER, den neben der Datei\n"
           "huftiere.dat, oder den einer Quiz-Datei (.wildrix, auch eine ZIP-Datei\n"
           "eines Katalogordners), die dafür nicht entpackt wird: die Bilder werden\n"
           "gelesen, wo sie liegen.\n"
           "\n"
           "  --zoom FAKTOR  zeichnet das ganze Fenster so viel größer (0,5 bis 5);\n"
           "                 passt es so nicht auf den Bildschirm, kommt es so groß,\n"
           "                 wie es passt\n"
           "  --zoom, --zoom passend\n"
           "                 zeichnet es so groß, wie es auf den Bildschirm passt,\n"
           "                 etwa für einen Beamer\n"
           "  --help         zeigt diese Hilfe\n"
           "  --version      nennt die Version\n";
}

std::string QuizVersionText()
{
    return std::string("wildrix ") + kWildrixVersion + "\n";
}
