// SPDX-License-Identifier: GPL-3.0-or-later
#include "katalog/credit_commands.h"

#include "catalogue/picture_path.h"
#include "checks/german_text.h"
#include "pictures/photo_metadata.h"

#include <iostream>
#include <set>

namespace {

// Reads credit options from the command line, lays them over a photo's own credit, and reports
// which credit the catalogue's pictures carry. One table ties each flag to its optional and to the
// credit field it replaces, so parsing and merging walk the same rows. Both reports find a
// record's picture through PictureOf and read the credit from the picture file itself, not from
// the record.
constexpr std::size_t kNamedUncredited = 10;

// Pointers to members name a slot without an object, so one loop can serve every option and the
// table can be constexpr.
struct TCreditOption {
    const char* flag;
    std::optional<std::string> TCreditOptions::*given;
    std::string TPhotoCredit::*field;
};
constexpr TCreditOption kCreditOptions[] = {
    {"--urheber", &TCreditOptions::author, &TPhotoCredit::author},
    {"--quelle", &TCreditOptions::source, &TPhotoCredit::source},
    {"--lizenz", &TCreditOptions::licence, &TPhotoCredit::licence},
};

// The picture of a record, when its path stays in pics/ and it is there.
std::optional<std::filesystem::path> PictureOf(const TQuizAnimal& animal, const std::filesystem::path& folder)
{
    const std::string relative = PicturePath(animal.Name.Text());
    // The path is built from the record's name, so it is checked before it is joined to the folder
    // and the file system is asked.
    if (!StaysInPicturesFolder(relative))
        return std::nullopt;
    const std::filesystem::path picture = folder / relative;
    // With an error_code the query does not throw: a path that cannot be examined counts as no
    // picture.
    std::error_code error;
    if (!std::filesystem::is_regular_file(picture, error))
        return std::nullopt;
    return picture;
}

std::string Shown(const std::string& field) { return field.empty() ? "ohne Angabe" : EscapedText(field); }

}  // namespace

TPhotoCredit TCreditOptions::Over(TPhotoCredit credit) const
{
    // Only the presence of the optional counts, so "--quelle=" with nothing after it replaces the
    // photo's source by an empty one.
    for (const TCreditOption& option : kCreditOptions) {
        if (this->*option.given)
            credit.*option.field = *(this->*option.given);
    }
    return CleanCredit(credit);
}

bool TakeCreditOptions(std::vector<std::string>& args, TCreditOptions& options, std::ostream& err)
{
    // Arguments that are no credit option gather here in their order. `args` is replaced only at
    // the end, so on failure it is unchanged, while options read before the failing one stay set.
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        bool taken = false;
        for (const TCreditOption& option : kCreditOptions) {
            const std::string flag = option.flag;
            if (args[i] == flag) {
                if (i + 1 == args.size()) {
                    err << "wildrix-katalog: " << flag << " ohne Angabe\n";
                    return false;
                }
                options.*option.given = args[++i];
                taken = true;
            } else if (args[i].starts_with(flag + "=")) {
                // Cuts after the flag and its own "=" only: "--urheber" has 9 characters, so
                // "--urheber=A=B" is taken from position 10 and gives "A=B".
                options.*option.given = args[i].substr(flag.size() + 1);
                taken = true;
            }
        }
        if (!taken)
            rest.push_back(args[i]);
    }
    args = std::move(rest);
    return true;
}

void PrintCredits(const TQuizAnimals& records, const std::filesystem::path& folder, std::ostream& out)
{
    for (const TQuizAnimal& animal : records) {
        out << EscapedText(animal.Name.Text()) << " — ";
        const auto picture = PictureOf(animal, folder);
        if (!picture) {
            out << "kein Bild\n";
            continue;
        }
        const TPhotoCredit credit = ReadPhotoCreditOfFile(picture->string());
        out << Shown(credit.author) << " — " << Shown(credit.licence) << " — " << Shown(credit.source) << '\n';
    }
}

void NoteUncreditedPictures(const TQuizAnimals& records, const std::filesystem::path& folder, std::ostream& out)
{
    std::set<std::filesystem::path> seen;
    std::vector<std::string> uncredited;
    for (const TQuizAnimal& animal : records) {
        const auto picture = PictureOf(animal, folder);
        // The order matters: a picture shared by several records is inserted once, so it is read
        // once and named only under the first of them.
        if (picture && seen.insert(*picture).second && ReadPhotoCreditOfFile(picture->string()).IsEmpty())
            uncredited.push_back(QuotedText(animal.Name.Text()));
    }
    if (uncredited.empty())
        return;
    out << "Hinweis: " << (uncredited.size() == 1 ? "1 Bild nennt" : std::to_string(uncredited.size()) + " Bilder nennen")
        << " weder Urheber noch Quelle noch Lizenz: ";
    for (std::size_t i = 0; i < uncredited.size() && i < kNamedUncredited; ++i)
        out << (i == 0 ? "" : ", ") << uncredited[i];
    // Names beyond the limit are only counted: 12 uncredited pictures give ten names and "und 2
    // weitere".
    if (uncredited.size() > kNamedUncredited)
        out << " und " << uncredited.size() - kNamedUncredited << " weitere";
    out << ". Nachzutragen mit --urheber, --lizenz und --quelle von \"wildrix-katalog bild\".\n";
}
