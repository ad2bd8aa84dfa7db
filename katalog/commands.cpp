#include "commands.h"

#include "atomic_file.h"
#include "catalogue/io_error.h"
#include "catalogue/load_animals.h"
#include "catalogue/picture_path.h"
#include "catalogue_check.h"
#include "pictures/picture_error.h"
#include "pictures/picture_import.h"
#include "text_catalogue.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>

namespace {

using TArguments = std::vector<std::string>;

constexpr const char* kUsage =
    "Aufruf: wildrix-katalog BEFEHL [ARGUMENTE]\n"
    "Erstellt und prüft Kataloge (huftiere.dat) für das Huftier-Quiz Wildrix.\n"
    "\n"
    "Befehle:\n"
    "  liste [DATEI]               Katalog als Text ausgeben\n"
    "  erstelle TEXTDATEI [DATEI]  Katalog aus Text erstellen\n"
    "  pruefe [DATEI]              Katalog und Bilder prüfen\n"
    "  bild QUELLE NAME            Bild als pics/NAME.jpg übernehmen\n"
    "\n"
    "\"wildrix-katalog BEFEHL --help\" erklärt einen Befehl.\n";

struct TCommand {
    const char* help;
    std::size_t minArguments;
    std::size_t maxArguments;
    std::function<int(const TArguments&, std::ostream&, std::ostream&)> run;
};

std::string CatalogueArgument(const TArguments& args, std::size_t index)
{
    return index < args.size() ? args[index] : kCatalogueFileName;
}

// The records as stored, or a message on `err`.
bool ReadRecords(const std::string& path, TQuizAnimals& records, std::ostream& err)
{
    try {
        ReadCatalogueRecords(path, records);
        return true;
    } catch (const EInOutError& e) {
        err << "wildrix-katalog: \"" << path << "\": " << e.what() << '\n';
        return false;
    }
}

int List(const TArguments& args, std::ostream& out, std::ostream& err)
{
    TQuizAnimals records;
    if (!ReadRecords(CatalogueArgument(args, 0), records, err))
        return 1;
    std::vector<TTextProblem> problems;
    out << FormatCatalogueText(records, problems);
    for (const TTextProblem& p : problems)
        err << "wildrix-katalog: Datensatz " << p.line << ": " << p.message << '\n';
    return problems.empty() ? 0 : 1;
}

int Build(const TArguments& args, std::ostream& out, std::ostream& err)
{
    const std::string& textPath = args[0];
    const std::string target = CatalogueArgument(args, 1);
    std::ifstream in(textPath, std::ios::binary);
    if (!in) {
        err << "wildrix-katalog: \"" << textPath << "\" lässt sich nicht lesen\n";
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const TParsedCatalogue parsed = ParseCatalogueText(text.str());
    for (const TTextProblem& p : parsed.problems)
        err << textPath << ':' << p.line << ": " << p.message << '\n';
    if (!parsed.problems.empty()) {
        err << "wildrix-katalog: \"" << target << "\" wurde nicht geschrieben\n";
        return 1;
    }
    const std::string bytes(reinterpret_cast<const char*>(parsed.animals.data()),
                            parsed.animals.size() * sizeof(TQuizAnimal));
    if (const std::string error = WriteFileAtomically(target, bytes); !error.empty()) {
        err << "wildrix-katalog: " << error << '\n';
        return 1;
    }
    out << parsed.animals.size() << " Huftiere nach \"" << target << "\" geschrieben\n";
    return 0;
}

int Check(const TArguments& args, std::ostream& out, std::ostream& err)
{
    bool pictures = true;
    TArguments rest;
    for (const std::string& arg : args) {
        if (arg == "--ohne-bilder")
            pictures = false;
        else
            rest.push_back(arg);
    }
    if (rest.size() > 1) {
        err << "wildrix-katalog: pruefe erwartet höchstens eine DATEI\n";
        return 2;
    }
    const std::string path = CatalogueArgument(rest, 0);
    TQuizAnimals records;
    if (!ReadRecords(path, records, err))
        return 1;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    const std::vector<std::string> findings = CheckCatalogue(records, folder.empty() ? "." : folder, pictures);
    for (const std::string& finding : findings)
        out << finding << '\n';
    if (findings.empty())
        out << "\"" << path << "\": " << records.size() << " Huftiere, keine Befunde\n";
    return findings.empty() ? 0 : 1;
}

int ImportPicture(const TArguments& args, std::ostream& out, std::ostream& err)
{
    const std::string& source = args[0];
    const std::string& name = args[1];
    const std::string target = PicturePath(name);
    if (!StaysInPicturesFolder(target)) {
        err << "wildrix-katalog: der Name \"" << name << "\" führt aus pics/ hinaus\n";
        return 1;
    }
    std::string jpeg;
    try {
        jpeg = ImportPictureAsJpeg(source, 400, 400);
    } catch (const TPictureError& e) {
        err << "wildrix-katalog: \"" << source << "\": " << e.what() << '\n';
        return 1;
    }
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(target).parent_path(), ignored);
    if (const std::string error = WriteFileAtomically(target, jpeg); !error.empty()) {
        err << "wildrix-katalog: " << error << '\n';
        return 1;
    }
    out << "\"" << source << "\" als \"" << target << "\" übernommen\n";
    return 0;
}

const std::map<std::string, TCommand>& Commands()
{
    static const std::map<std::string, TCommand> commands{
        {"liste",
         {"Aufruf: wildrix-katalog liste [DATEI]\n"
          "Gibt den Katalog DATEI (Vorgabe: huftiere.dat) als UTF-8-Text aus, ein Huftier je\n"
          "Zeile: Name, Kurzname wie gespeichert und Level, durch Tabulatoren getrennt.\n"
          "Die Ausgabe ergibt mit \"erstelle\" wieder denselben Katalog.\n",
          0, 1, List}},
        {"erstelle",
         {"Aufruf: wildrix-katalog erstelle TEXTDATEI [DATEI]\n"
          "Erstellt den Katalog DATEI (Vorgabe: huftiere.dat) aus TEXTDATEI im Format von\n"
          "\"liste\": Name, Kurzname (\"-\" für keinen) und Level (Ziffern 1 bis 4), durch\n"
          "Tabulatoren getrennt. Name und Kurzname haben höchstens 30 Bytes (Umlaute zählen\n"
          "doppelt), die Level höchstens 4. Bei einem Fehler bleibt DATEI unverändert.\n",
          1, 2, Build}},
        {"pruefe",
         {"Aufruf: wildrix-katalog pruefe [--ohne-bilder] [DATEI]\n"
          "Prüft den Katalog DATEI (Vorgabe: huftiere.dat) und die Bilder in pics/ neben ihm:\n"
          "zu große Längenbytes, Huftiere ohne Level, Level ohne Huftiere, doppelte Namen,\n"
          "Bildpfade außerhalb von pics/, fehlende und unlesbare Bilder. Eine Zeile je Befund;\n"
          "der Exit-Status ist 1, wenn es Befunde gibt. --ohne-bilder prüft nur den Katalog.\n",
          0, 2, Check}},
        {"bild",
         {"Aufruf: wildrix-katalog bild QUELLE NAME\n"
          "Übernimmt das Bild QUELLE (PNG, JPEG, beliebige Größe) als pics/NAME.jpg: aufrecht\n"
          "gedreht nach seiner Exif-Angabe, Transparenz auf Weiß, verkleinert auf 400 × 400.\n"
          "NAME ist der volle Name des Huftiers im Katalog.\n",
          2, 2, ImportPicture}},
    };
    return commands;
}

}  // namespace

int RunKatalog(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    if (arguments.empty()) {
        err << kUsage;
        return 2;
    }
    if (arguments[0] == "--help" || arguments[0] == "-h" || arguments[0] == "hilfe") {
        out << kUsage;
        return 0;
    }
    const auto command = Commands().find(arguments[0]);
    if (command == Commands().end()) {
        err << "wildrix-katalog: unbekannter Befehl \"" << arguments[0] << "\"\n\n" << kUsage;
        return 2;
    }
    const TArguments args(arguments.begin() + 1, arguments.end());
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") {
            out << command->second.help;
            return 0;
        }
    }
    if (args.size() < command->second.minArguments || args.size() > command->second.maxArguments) {
        err << command->second.help;
        return 2;
    }
    return command->second.run(args, out, err);
}
