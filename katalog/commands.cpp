// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands.h"

#include "capped_lines.h"
#include "catalogue/catalogue_file.h"
#include "catalogue/io_error.h"
#include "catalogue/load_animals.h"
#include "catalogue/picture_path.h"
#include "catalogue/quiz_file.h"
#include "checks/catalogue_checks.h"
#include "checks/german_text.h"
#include "checks/name_rules.h"
#include "checks/remedy.h"
#include "files/regular_file.h"
#include "handout/catalogue_handout.h"
#include "handout/scorm_package.h"
#include "handout/web_page.h"
#include "katalog_remedy.h"
#include "pictures/picture_error.h"
#include "pictures/picture_import.h"
#include "pictures/quiz_picture_size.h"
#include "replace_file.h"
#include "text_catalogue.h"
#include "wildrix_version.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>

namespace {

using TArguments = std::vector<std::string>;

// Goes to out with status 0 when help was asked for, and to err with status 2 after a missing or
// unknown command.
constexpr const char* kUsage =
    "Aufruf: wildrix-katalog BEFEHL [ARGUMENTE]\n"
    "Erstellt und prüft Kataloge (huftiere.dat) für das Huftier-Quiz Wildrix.\n"
    "\n"
    "Befehle:\n"
    "  liste [KATALOG]               Katalog als Text ausgeben\n"
    "  erstelle TEXTDATEI [KATALOG]  Katalog aus Text erstellen\n"
    "  pruefe [KATALOG]              Katalog und Bilder prüfen\n"
    "  bild QUELLE NAME [KATALOG]    Bild als pics/NAME.jpg übernehmen\n"
    "  webseite KATALOG DATEI.html   Quiz als eine Webseite weitergeben\n"
    "  scorm KATALOG DATEI.zip       Quiz als Paket für die Lernplattform\n"
    "\n"
    "KATALOG ist ein Ordner mit seiner huftiere.dat oder die Datei selbst;\n"
    "ohne ihn gilt huftiere.dat in diesem Ordner.\n"
    "\"wildrix-katalog BEFEHL --help\" erklärt einen Befehl,\n"
    "\"wildrix-katalog --version\" nennt die Version.\n";

// One row of the command table. Both argument limits count what follows the command name, with the
// option and its value included: webseite allows 4, for --titel, TITEL, KATALOG and DATEI.
struct TCommand {
    const char* help;
    std::size_t minArguments;
    std::size_t maxArguments;
    // Gets the arguments after the command name, options still among them, and returns the exit
    // status: 0 for success, 1 for a failure or findings, 2 for a wrong call.
    std::function<int(const TArguments&, std::ostream&, std::ostream&)> run;
    const char* option = nullptr;  // the one option it takes besides --help
    bool optionHasValue = false;   // the argument after it is its value, whatever it begins with
};

// A catalogue is named by its folder, as the quiz and the editor take it,
// or by its file.
std::string CatalogueArgument(const TArguments& args, std::size_t index)
{
    // An index past the end means that KATALOG was left out, so callers need not check the count
    // first.
    if (index >= args.size())
        return kCatalogueFileName;
    // The overload with an error code does not throw. A path that does not exist is no directory
    // and is therefore returned as a file name, which leaves the message to whoever opens it.
    std::error_code error;
    if (std::filesystem::is_directory(args[index], error))
        return (std::filesystem::path(args[index]) / kCatalogueFileName).string();
    return args[index];
}

// Where a folder has no catalogue yet, says how one is made there.
void SayHowACatalogueIsMade(const std::string& path, std::ostream& err)
{
    const std::filesystem::path file(path);
    // The commands suggested below write to the default file name, so they would not create a
    // catalogue that was asked for under another name.
    if (file.filename() != kCatalogueFileName)
        return;
    const std::filesystem::path folder = file.parent_path();
    std::error_code error;
    // An empty parent means the current folder. A parent that is not a directory gets no hint,
    // because the suggested command could not write there either.
    if (folder.empty())
        err << "Ein Katalog entsteht mit \"wildrix-katalog erstelle TEXTDATEI\" in diesem Ordner.\n";
    else if (std::filesystem::is_directory(folder, error))
        err << "Ein Katalog entsteht mit \"wildrix-katalog erstelle TEXTDATEI ORDNER\" im Ordner "
            << QuotedText(folder.string()) << ".\n";
}

// The catalogue as stored, or a message on `err`.
std::optional<TCatalogueFile> ReadCatalogue(const std::string& path, std::ostream& err)
{
    // Turns the exception into a printed message and an empty optional, so a caller just returns 1
    // without a message of its own. The hint on making a catalogue follows only for ENOENT, as a
    // file that exists but cannot be read needs another cure.
    try {
        return ReadCatalogueFile(path);
    } catch (const EInOutError& e) {
        err << "wildrix-katalog: " << QuotedText(path) << ": " << GermanSystemError(e.SystemError()) << '\n';
        if (e.SystemError() == ENOENT)
            SayHowACatalogueIsMade(path, err);
        return std::nullopt;
    }
}

// Prints what can be written as text even when some records cannot. The text goes to out and the
// complaints to err, so redirected output holds catalogue lines alone.
int List(const TArguments& args, std::ostream& out, std::ostream& err)
{
    const std::string path = CatalogueArgument(args, 0);
    const auto catalogue = ReadCatalogue(path, err);
    if (!catalogue)
        return 1;
    std::vector<TTextProblem> problems;
    out << FormatCatalogueText(catalogue->records, problems);
    TCappedLines lines;
    // Trailing bytes have no place in the text, so they are reported here; building a catalogue
    // from this output would lose them.
    if (!catalogue->trailing.empty())
        lines.Add(QuotedText(path) + ": " + TrailingBytesMessage(catalogue->trailing.size()));
    for (const TTextProblem& p : problems)
        lines.Add(p.message);
    lines.Print(err, "wildrix-katalog: ");
    // Count() includes the lines beyond the printed ones, and one complaint is enough for status
    // 1.
    return lines.Count() == 0 ? 0 : 1;
}

// A folder or a device read as text would give an empty catalogue that
// replaces the real one. Returns the system's error number, 0 on success.
int ReadText(const std::string& path, std::string& text)
{
    // errno must be read before another call can change it, hence straight after the failed open.
    TFileHandle file(OpenRegularFile(path.c_str()));
    if (!file)
        return errno;
    // Far more text than the largest catalogue file could hold.
    return ReadWholeFile(file.get(), kMaxCatalogueFileBytes, text);
}

// Reads and parses the whole text before the target is touched. A single problem refuses the
// build, while warnings are printed and the catalogue is written all the same.
int Build(const TArguments& args, std::ostream& out, std::ostream& err)
{
    const std::string& textPath = args[0];
    const std::string target = CatalogueArgument(args, 1);
    std::string text;
    if (const int error = ReadText(textPath, text); error != 0) {
        err << "wildrix-katalog: " << QuotedText(textPath) << " lässt sich nicht lesen: "
            << GermanSystemError(error) << '\n';
        return 1;
    }
    const TParsedCatalogue parsed = ParseCatalogueText(text);
    const bool refused = !parsed.problems.empty();
    TCappedLines lines;
    // When refused, only the problems are listed and the warnings are left out. A line reads like
    // tiere.txt:3: and then the message, with "Warnung: " before it if the build goes on.
    for (const TTextProblem& p : refused ? parsed.problems : parsed.warnings)
        lines.Add(EscapedText(textPath) + ':' + std::to_string(p.line) + ": " + (refused ? "" : "Warnung: ") +
                  p.message);
    lines.Print(err, "");
    if (refused) {
        err << "wildrix-katalog: " << QuotedText(target) << " wurde nicht geschrieben\n";
        return 1;
    }
    // The empty second member means no trailing bytes, so the file holds just the parsed animals.
    const std::string bytes = TCatalogueFile{parsed.animals, {}}.Bytes();
    if (const std::string error = ReplaceFile(target, bytes); !error.empty()) {
        err << "wildrix-katalog: " << error << '\n';
        return 1;
    }
    out << AnimalCount(parsed.animals.size()) << " nach " << QuotedText(target) << " geschrieben\n";
    return 0;
}

// Reports findings on out, since they are the result of this command, and keeps err for a call or
// a catalogue that fails. The status is 1 as soon as there is one finding, shown or not.
int Check(const TArguments& args, std::ostream& out, std::ostream& err)
{
    bool pictures = true;
    TArguments rest;
    // The option may stand before or after KATALOG, so it is taken out before the catalogue is
    // looked up by position.
    for (const std::string& arg : args) {
        if (arg == "--ohne-bilder")
            pictures = false;
        else
            rest.push_back(arg);
    }
    // The command table allows two arguments because of the option. Two catalogues without it pass
    // that count and have to be refused here.
    if (rest.size() > 1) {
        err << "wildrix-katalog: pruefe erwartet höchstens einen KATALOG\n";
        return 2;
    }
    const std::string path = CatalogueArgument(rest, 0);
    const auto catalogue = ReadCatalogue(path, err);
    if (!catalogue)
        return 1;
    const TQuizAnimals& records = catalogue->records;
    // A bare huftiere.dat has an empty parent. The dot gives the picture check a folder to look in
    // and is what the closing hint compares with.
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty())
        folder = ".";
    // The catalogue first, then the pictures; only the first findings are
    // kept, a garbage file has millions.
    TRecordLines lines(records.size());
    // Counts findings, whereas lines counts one line per record: an animal with three findings
    // adds 3 here and 1 there.
    std::size_t findings = 0;
    bool commands = false;
    // Called once per finding by both checks below, so it keeps its totals in the variables around
    // it.
    const TFindingSink show = [&](TFinding&& finding) {
        ++findings;
        // A finding that will not show is still added, with empty texts, so that the count of
        // further lines stays right. Its label and remedy are not built, which saves the work for
        // a file with millions of findings.
        if (!lines.Shows(finding.record))
            return lines.Add(finding.record, {}, {});
        // Findings of the whole catalogue have a negative record number and get no label.
        const std::string label = finding.record < 0 ? std::string() : RecordLabel(finding.record, finding.name) + ": ";
        const std::optional<std::string> remedy = KatalogRemedy(finding);
        // Set only past the early return above, so the closing hint does not speak of commands
        // that are not printed.
        commands = commands || remedy.has_value();
        std::string line = WithRemedy(finding, remedy);
        lines.Add(finding.record, label, std::move(line));
    };
    CheckRecords(records, catalogue->trailing.size(), show);
    if (pictures)
        CheckPictures(records, folder, show);
    lines.Print(out);
    out << QuotedText(path) << ": " << AnimalCount(records.size()) << ", "
        << (findings == 0 ? "keine Befunde" : FindingCount(findings)) << '\n';
    // The remedy commands are relative to the catalogue's folder. In the current folder they work
    // as printed, so nothing is said.
    if (commands && folder != ".")
        out << "Die Befehle nach \"Abhilfe\" gelten im Ordner " << QuotedText(folder.string()) << ".\n";
    return findings == 0 ? 0 : 1;
}

// The catalogue must name the animal: a picture for a misspelt name would
// never be shown.
bool NamesAnimal(const std::string& name, const std::string& cataloguePath, std::ostream& err)
{
    // The name rules come first: a name they refuse gets its own message, and the catalogue is not
    // read for it.
    if (auto problem = NameProblem(name, TNameField::Name)) {
        err << "wildrix-katalog: " << *problem << '\n';
        return false;
    }
    const auto catalogue = ReadCatalogue(cataloguePath, err);
    if (!catalogue)
        return false;
    // Compares picture paths instead of names, because the path decides which file the quiz shows
    // for an animal.
    const std::string picture = PicturePath(name);
    for (const TQuizAnimal& animal : catalogue->records) {
        if (PicturePath(animal.Name.Text()) == picture)
            return true;
    }
    err << "wildrix-katalog: Kein Huftier " << QuotedText(name) << " in " << QuotedText(cataloguePath)
        << "; das Bild gehörte zu keinem Huftier\n";
    return false;
}

// Creating a folder fails in the nearest folder that exists, so that one
// is read-only, not the one that was to be made.
std::string FolderCreationError(const std::filesystem::path& folder, int errnoValue)
{
    // Other errors are explained by their own text; only the three that mean missing write
    // permission need the search for the folder at fault.
    if (errnoValue != EACCES && errnoValue != EPERM && errnoValue != EROFS)
        return GermanFolderError(errnoValue);
    std::filesystem::path existing = folder.parent_path();
    std::error_code error;
    // Climbs until a folder exists. For a/b/pics with only a present, a/b is tried first and then
    // a, which is the one named. For a plain pics the path runs empty and the current folder is
    // meant.
    while (!existing.empty() && !std::filesystem::exists(existing, error))
        existing = existing.parent_path();
    // Made absolute so that the message names a real folder and not a dot. Normalizing /home/x/.
    // leaves /home/x/ with an empty last part, which the step below removes.
    std::filesystem::path shown = std::filesystem::absolute(existing.empty() ? "." : existing, error).lexically_normal();
    if (shown.filename().empty())
        shown = shown.parent_path();
    return "Der Ordner " + QuotedText(shown.string()) + " ist schreibgeschützt";
}

// Each step can end the import before the target changes: the name must be in the catalogue, the
// source must convert, and the folder must exist or be made. Writing comes last.
int ImportPicture(const TArguments& args, std::ostream& out, std::ostream& err)
{
    const std::string& source = args[0];
    const std::string& name = args[1];
    const std::string cataloguePath = CatalogueArgument(args, 2);
    if (!NamesAnimal(name, cataloguePath, err))
        return 1;
    // The picture goes into the pics/ beside the catalogue.
    std::string target = PicturePath(name);
    // With KATALOG zoo/huftiere.dat the target becomes zoo/ followed by the picture path. With a
    // bare file name there is no parent, and the path stays relative to the current folder.
    if (const std::filesystem::path beside = std::filesystem::path(cataloguePath).parent_path(); !beside.empty())
        target = (beside / target).lexically_normal().string();
    // Read whole before the target is written: the source may be the target.
    std::string jpeg;
    try {
        jpeg = ImportPictureAsJpeg(source, kQuizPictureWidth, kQuizPictureHeight);
    } catch (const TPictureError& e) {
        err << "wildrix-katalog: " << QuotedText(source) << ": " << GermanPictureError(e) << '\n';
        return 1;
    }
    const std::filesystem::path folder = std::filesystem::path(target).parent_path();
    std::error_code error;
    // A folder that is already there is no error, so this needs no check beforehand.
    std::filesystem::create_directories(folder, error);
    if (error) {
        err << "wildrix-katalog: Der Ordner " << QuotedText(folder.string()) << " lässt sich nicht anlegen: "
            << FolderCreationError(folder, error.value()) << '\n';
        return 1;
    }
    // The JPEG is complete in memory by now, so a source that cannot be decoded has already ended
    // the import with the old picture in place.
    if (const std::string failure = ReplaceFile(target, jpeg); !failure.empty()) {
        err << "wildrix-katalog: " << failure << '\n';
        return 1;
    }
    out << QuotedText(source) << " als " << QuotedText(target) << " übernommen\n";
    return 0;
}

// The title a handout gets without --titel: the name of the catalogue's
// folder, as the editor proposes it.
std::string FolderTitle(const std::string& cataloguePath)
{
    std::error_code error;
    // The path is made absolute first, because a bare huftiere.dat has no folder name of its own:
    // in /home/x/zoo it gives zoo. A catalogue in the root folder has an empty one and gets the
    // fallback.
    std::filesystem::path folder = std::filesystem::absolute(cataloguePath, error).lexically_normal().parent_path();
    const std::string name = folder.filename().string();
    return name.empty() ? "Wildrix" : name;
}

// A quiz file stands for its catalogue where a handout is made of it.
bool IsQuizFileArgument(const std::string& argument)
{
    // Lower-cased so that ZOO.ZIP is recognised too. The cast to unsigned char is needed because
    // std::tolower is undefined for negative values, which bytes of an umlaut can have.
    std::string extension = std::filesystem::path(argument).extension().string();
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::error_code error;
    // A folder whose name ends in .zip is not a quiz file; it goes on to be read as a catalogue
    // folder.
    return (extension == kQuizFileExtension || extension == ".zip") &&
           std::filesystem::is_regular_file(argument, error);
}

// The handout of the KATALOG argument and the files it is made of, which
// the target must not be: a slip of the arguments would replace them.
struct TSource {
    THandout handout;
    // The quiz file alone, or the catalogue file together with the pictures the handout takes from
    // its folder.
    std::vector<std::filesystem::path> ownFiles;
};

// Takes either kind of KATALOG. Returns nothing only when ReadCatalogue has already printed why;
// an EInOutError raised on the way is left to HandOn, which calls this inside its try block.
std::optional<TSource> SourceOf(const std::string& argument, const std::optional<std::string>& title,
                                std::ostream& err)
{
    if (IsQuizFileArgument(argument)) {
        auto quiz = std::make_shared<const TQuizFile>(argument);
        // Without --titel, zoo.wildrix gives the title zoo.
        std::string name = std::filesystem::path(argument).stem().string();
        return TSource{HandoutFromQuizFile(std::move(quiz), title ? *title : name), {argument}};
    }
    const std::string cataloguePath = CatalogueArgument({argument}, 0);
    const auto catalogue = ReadCatalogue(cataloguePath, err);
    if (!catalogue)
        return std::nullopt;
    std::filesystem::path folder = std::filesystem::path(cataloguePath).parent_path();
    if (folder.empty())
        folder = ".";
    TSource source{HandoutFromFolder(catalogue->Bytes(), folder.string(), title ? *title : FolderTitle(cataloguePath)),
                   {cataloguePath}};
    // The picture entries are relative to the catalogue's folder, so they are joined to it before
    // they can be compared with the target.
    for (const THandoutPicture& picture : source.handout.pictures)
        source.ownFiles.push_back(folder / picture.entry);
    return source;
}

// Must run before the target is replaced, and prints its own message when it returns true.
bool TargetIsOwnFile(const std::string& target, const std::vector<std::filesystem::path>& ownFiles, std::ostream& err)
{
    std::error_code error;
    // A file that does not exist yet cannot be one of the sources.
    if (!std::filesystem::exists(target, error))
        return false;
    for (const std::filesystem::path& own : ownFiles) {
        // Compares the files themselves and not their spelling, so ./zoo/huftiere.dat or a
        // symbolic link to it is recognised. If the comparison fails, for instance because a
        // source has vanished, that source counts as different.
        if (std::filesystem::equivalent(target, own, error)) {
            err << "wildrix-katalog: " << QuotedText(target)
                << " gehört zum Katalog selbst und wird nicht überschrieben\n";
            return true;
        }
    }
    return false;
}

using THandoutWriter = void (*)(int fd, const std::string& fileName, const THandout& handout);

// Shared by webseite and scorm, which differ only in the writer and in the word that names the
// product in messages. The order matters: source, animal count, own-file check, then writing.
int HandOn(const TArguments& args, std::ostream& out, std::ostream& err, THandoutWriter write, const char* what)
{
    std::optional<std::string> title;
    TArguments rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // The argument after --titel is taken as it is, so a title may begin with a dash. If the
        // option is given twice, the last title holds.
        if (args[i] == "--titel" && i + 1 < args.size())
            title = args[++i];
        else
            rest.push_back(args[i]);
    }
    // The table's limits of 2 to 4 also let through three arguments without a title, or the option
    // with its value and just one path; those end here.
    if (rest.size() != 2) {
        err << "wildrix-katalog: erwartet KATALOG und DATEI\n";
        return 2;
    }
    const std::string& target = rest[1];
    try {
        const std::optional<TSource> source = SourceOf(rest[0], title, err);
        if (!source)
            return 1;
        const THandout& handout = source->handout;
        // Counted from the handout's own catalogue bytes, which works alike for a folder and a
        // quiz file.
        const std::size_t animals = CatalogueFromBytes(handout.catalogue).records.size();
        if (animals == 0) {
            err << "wildrix-katalog: " << QuotedText(rest[0]) << " hat keine Huftiere; " << what
                << " wurde nicht geschrieben\n";
            return 1;
        }
        if (TargetIsOwnFile(target, source->ownFiles, err))
            return 1;
        // Carries the writer's German text out of the callback, which can hand back no more than
        // an error number.
        std::string failure;
        const std::string error = ReplaceFileWith(target, [&](int fd) {
            try {
                write(fd, target, handout);
            } catch (const EInOutError& refused) {
                failure = EscapedText(refused.what());
                // A refusal need not come from the system, for example when a page is too large,
                // and then its number is 0. Returned as such it would look like the 0 of a
                // finished write, so EIO takes its place.
                return refused.SystemError() != 0 ? refused.SystemError() : EIO;
            }
            return 0;
        });
        if (!error.empty()) {
            // The writer's own text is preferred as the more exact one. It is empty when the
            // failure arose outside the writer.
            err << "wildrix-katalog: " << (failure.empty() ? error : failure) << '\n';
            return 1;
        }
        TCappedLines lines;
        // Missing pictures are warnings: the handout has been written by now and the status stays
        // 0.
        for (const std::string& name : handout.withoutPicture)
            lines.Add("Warnung: " + QuotedText(name) + " hat kein Bild in pics/");
        lines.Print(err, "wildrix-katalog: ");
        out << what << ' ' << QuotedText(target) << " geschrieben: " << AnimalCount(animals) << ", "
            << handout.pictures.size() << (handout.pictures.size() == 1 ? " Bild\n" : " Bilder\n");
    } catch (const EInOutError& refused) {
        // Reached by errors from making the handout or reading its catalogue; those of the writer
        // are caught in the callback above.
        err << "wildrix-katalog: " << EscapedText(refused.what()) << '\n';
        return 1;
    }
    return 0;
}

int WebPage(const TArguments& args, std::ostream& out, std::ostream& err)
{
    return HandOn(args, out, err, WriteWebPage, "Webseite");
}

int ScormPackage(const TArguments& args, std::ostream& out, std::ostream& err)
{
    return HandOn(args, out, err, WriteScormPackage, "Paket");
}

// The help texts repeat facts kept elsewhere, such as the 40 lines of kMaxListedLines and the
// picture size of 400 × 400, and must be changed along with them.
const std::map<std::string, TCommand>& Commands()
{
    // Built on the first call and then shared. RunKatalog relies on that: it compares an iterator
    // from one call with end() from another, which is valid only within the same map.
    static const std::map<std::string, TCommand> commands{
        {"liste",
         {"Aufruf: wildrix-katalog liste [KATALOG]\n"
          "Gibt den KATALOG (ein Ordner mit huftiere.dat oder die Datei; Vorgabe: huftiere.dat)\n"
          "als UTF-8-Text aus, ein Huftier je Zeile: Name, Kurzname wie gespeichert und Level,\n"
          "durch Tabulatoren getrennt.\n"
          "Ein Katalog, den \"erstelle\" geschrieben hat, entsteht aus dieser Ausgabe mit\n"
          "\"erstelle\" Byte für Byte wieder; welche Namen \"erstelle\" ablehnen würde, sagt\n"
          "\"pruefe\". Datensätze, die sich nicht als Textzeile schreiben lassen (kein\n"
          "gültiges UTF-8, Steuerzeichen), fehlen in ihr und werden mit ihrer Nummer\n"
          "gemeldet, wie auch Bytes nach dem letzten Tier; der Exit-Status\n"
          "ist dann 1.\n",
          0, 1, List}},
        {"erstelle",
         {"Aufruf: wildrix-katalog erstelle TEXTDATEI [KATALOG]\n"
          "Erstellt den KATALOG (die huftiere.dat eines Ordners oder eine Datei; Vorgabe:\n"
          "huftiere.dat) aus TEXTDATEI im Format von \"liste\": Name, Kurzname (\"-\" für\n"
          "keinen) und Level (die Ziffern 1 bis 4, jede höchstens einmal), durch Tabulatoren\n"
          "getrennt. Name und Kurzname haben höchstens 30 Bytes (Umlaute zählen doppelt),\n"
          "keine Steuerzeichen und keine Leerzeichen am Anfang oder Ende; der Kurzname ist\n"
          "nicht leer. Jede fehlerhafte Zeile wird mit\n"
          "ihrer Nummer genannt; dann bleibt KATALOG unverändert. Ein Name, der schon in einer\n"
          "früheren Zeile steht, wird als Warnung genannt; KATALOG wird trotzdem geschrieben.\n",
          1, 2, Build}},
        {"pruefe",
         {"Aufruf: wildrix-katalog pruefe [--ohne-bilder] [KATALOG]\n"
          "Prüft den KATALOG (ein Ordner mit huftiere.dat oder die Datei; Vorgabe:\n"
          "huftiere.dat) und die Bilder in pics/ neben ihm: Namen (leer, zu lang, kein UTF-8,\n"
          "Steuerzeichen, Leerzeichen an den Enden), Levelfelder, zu große Längenbytes,\n"
          "Huftiere ohne Level, Level ohne Huftiere, doppelte Namen, Namen, die sich nur in\n"
          "Groß- und Kleinschreibung unterscheiden (auf einem USB-Stick wären ihre Bilder eine\n"
          "Datei), Bildpfade außerhalb von pics/, Bytes nach dem letzten Tier; fehlende\n"
          "und unlesbare Bilder, Bilder größer als 400 × 400, gedreht gespeicherte Bilder\n"
          "(Exif) und Bilder, die zu keinem Huftier gehören. Eine Zeile je Tier mit allen\n"
          "seinen Befunden, jeder mit dem Befehl, der ihn behebt, wo es einen gibt; die ersten\n"
          "40 Zeilen, dann die Zahl der übrigen. Der Exit-Status ist 1, wenn es Befunde\n"
          "gibt. --ohne-bilder prüft nur den Katalog.\n",
          0, 2, Check, "--ohne-bilder"}},
        {"bild",
         {"Aufruf: wildrix-katalog bild QUELLE NAME [KATALOG]\n"
          "Übernimmt das Bild QUELLE (JPEG, PNG, WebP und andere Formate, beliebige Größe)\n"
          "als pics/NAME.jpg: aufrecht gedreht nach seiner Exif-Angabe, Transparenz auf\n"
          "Weiß, eingepasst in 400 × 400; ein kleineres Bild behält seine Größe und bleibt\n"
          "scharf. NAME ist der volle Name eines Huftiers im KATALOG (ein Ordner mit\n"
          "huftiere.dat oder die Datei; Vorgabe: huftiere.dat in diesem Ordner); das Bild\n"
          "kommt in pics/ neben ihm. QUELLE darf das Bild in pics/ selbst sein: es wird als\n"
          "Ganzes ersetzt.\n",
          2, 3, ImportPicture}},
        {"webseite",
         {"Aufruf: wildrix-katalog webseite [--titel TITEL] KATALOG DATEI.html\n"
          "Schreibt das Quiz des KATALOGS (ein Ordner mit huftiere.dat, die Datei oder eine\n"
          "Quiz-Datei .wildrix oder .zip) als eine Webseite DATEI.html, die alles in sich\n"
          "trägt: das Quiz, den Katalog und die Bilder aus pics/, die seine Huftiere zeigen.\n"
          "Sie spielt in jedem Browser, auch auf Tablet und Handy, mit einem Doppelklick und\n"
          "ohne Netz, und lädt nichts nach. TITEL steht über dem Quiz; Vorgabe ist der Name\n"
          "des Ordners oder der Quiz-Datei. Eine alte DATEI wird als Ganzes ersetzt;\n"
          "Huftiere ohne Bild werden als Warnung genannt.\n",
          2, 4, WebPage, "--titel", true}},
        {"scorm",
         {"Aufruf: wildrix-katalog scorm [--titel TITEL] KATALOG DATEI.zip\n"
          "Schreibt das Quiz des KATALOGS (wie bei \"webseite\") als SCORM-1.2-Paket\n"
          "DATEI.zip für Lernplattformen wie Moodle: imsmanifest.xml, die Webseite von\n"
          "\"webseite\" als index.html, die der Plattform das Ergebnis meldet, und\n"
          "huftiere.dat mit pics/ wie in einer Quiz-Datei, so dass auch \"wildrix DATEI.zip\"\n"
          "das Quiz spielt. TITEL ist der Titel des Pakets und des Quiz; Vorgabe ist der\n"
          "Name des Ordners oder der Quiz-Datei.\n",
          2, 4, ScormPackage, "--titel", true}},
    };
    return commands;
}

}  // namespace

// Sorts out help, version and wrong calls, then hands the arguments to the command. Misuse found
// here gives status 2; otherwise the status is what the command returns.
int RunKatalog(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    if (arguments.empty()) {
        err << kUsage;
        return 2;
    }
    // These words count as general help only in first place; after a command name, --help and -h
    // explain that command.
    if (arguments[0] == "--help" || arguments[0] == "-h" || arguments[0] == "hilfe") {
        out << kUsage;
        return 0;
    }
    if (arguments[0] == "--version") {
        out << "wildrix-katalog " << kWildrixVersion << '\n';
        return 0;
    }
    const auto command = Commands().find(arguments[0]);
    if (command == Commands().end()) {
        err << "wildrix-katalog: unbekannter Befehl \"" << arguments[0] << "\"\n\n" << kUsage;
        return 2;
    }
    const TArguments args(arguments.begin() + 1, arguments.end());
    // Runs before the option and count checks, so that bild --help is answered although bild needs
    // at least two arguments.
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") {
            out << command->second.help;
            return 0;
        }
    }
    // Refuses options the command does not know, so that a mistyped one is not taken for a file
    // name. The loop goes by index because it has to step over an option's value.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const char* option = command->second.option;
        // The value is skipped unchecked, otherwise a title such as -Zoo- would be refused as an
        // unknown option.
        if (option && arg == option && command->second.optionHasValue) {
            ++i;
            continue;
        }
        // A single dash is let through as an ordinary argument. The command's own option without a
        // value, such as --ohne-bilder, passes too and is picked out by the command itself.
        if (arg.size() > 1 && arg.front() == '-' && !(option && arg == option)) {
            err << "wildrix-katalog: Die Option „" << arg << "“ gibt es bei \"" << arguments[0]
                << "\" nicht.\n\"wildrix-katalog " << arguments[0] << " --help\" nennt den Aufruf.\n";
            return 2;
        }
    }
    // Commands index their required arguments without checking, as Build does with args[0], so
    // this lower limit protects them. The command's help is printed as the message.
    if (args.size() < command->second.minArguments || args.size() > command->second.maxArguments) {
        err << command->second.help;
        return 2;
    }
    return command->second.run(args, out, err);
}
