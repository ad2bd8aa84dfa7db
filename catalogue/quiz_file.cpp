// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz_file.h"
#include "files/german_system_error.h"

#include "catalogue_file.h"
#include "io_error.h"
#include "load_animals.h"
#include "picture_path.h"

#include "files/zip_writer.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <set>
#include <unordered_set>


namespace {

// Opens a quiz archive, checks its entries before a picture is unpacked, and serves the catalogue
// and pictures by their paths inside the catalogue folder. The constructor finds that folder,
// applies the bounds and indexes the pictures; lookups go through InFolder, so "./pics/Elch.jpg"
// and "pics/Elch.jpg" reach the same entry. The catalogue is served from memory until
// catalogueTaken_ is set, and from the archive afterwards. The last two functions serve the
// opposite direction: one tests sizes against the same bounds, the other writes an archive.
constexpr std::string_view kPicturesEntry = "pics/";
// Up to this size a catalogue is kept in memory from the opening on (some
// 125,000 animals); a larger one is read from the archive when it is read.
constexpr std::uint64_t kHeldCatalogueBytes = 8u << 20;

// `reason` comes without its full stop, which is added here. Callers rely on this not returning:
// Read dereferences its entry right after the test.
[[noreturn]] void Refuse(const std::string& path, const std::string& reason)
{
    throw EInOutError("„" + path + "“ lässt sich nicht öffnen: " + reason + ".");
}

// Rounds down to units of 2^20 bytes: 33,554,432 gives "32 MB".
std::string Megabytes(std::uint64_t bytes) { return std::to_string(bytes >> 20) + " MB"; }

// The folder of the archive that holds the catalogue: its root, or the one
// top folder of a ZIP made of a catalogue folder.
std::string CatalogueFolder(const std::vector<TZipEntry>& entries, const std::string& path)
{
    std::set<std::string> folders;
    for (const TZipEntry& entry : entries) {
        // A catalogue at the root wins at once, even if folders hold others.
        if (entry.name == kCatalogueFileName)
            return {};
        const std::size_t slash = entry.name.find('/');
        // Only the first slash counts: "Quiz/huftiere.dat" yields "Quiz/", while
        // "a/b/huftiere.dat" does not match.
        if (slash != std::string::npos && entry.name.compare(slash + 1, std::string::npos, kCatalogueFileName) == 0)
            folders.insert(entry.name.substr(0, slash + 1));
    }
    if (folders.empty())
        Refuse(path, std::string("sie enthält keinen Katalog „") + kCatalogueFileName + "“");
    if (folders.size() > 1)
        Refuse(path, std::string("sie enthält mehr als einen Katalog „") + kCatalogueFileName + "“");
    return *folders.begin();
}

// The largest size of an entry the quiz reads, or 0 for one it does not.
std::uint64_t MaxBytesOf(std::string_view name)
{
    if (name == kCatalogueFileName)
        return kMaxCatalogueFileBytes;
    if (name.starts_with(kPicturesEntry) && IsPictureFileName(name.substr(kPicturesEntry.size())))
        return kMaxQuizPictureBytes;
    return 0;
}

// A path as the quiz opens it ("./pics/Elch.jpg") as it stands in the
// catalogue folder ("pics/Elch.jpg").
std::string_view InFolder(std::string_view path)
{
    while (path.starts_with("./"))
        path.remove_prefix(2);
    return path;
}

}  // namespace

// The function try block also covers the construction of archive_, so its EZipError leaves as
// EInOutError too. The pointers and views gathered here refer to the archive's entries, which must
// stay in place while this object is used.
TQuizFile::TQuizFile(const std::string& path) try : archive_(path, TZipLimits{kMaxQuizFileEntries, kMaxQuizFileBytes}) {
    const std::vector<TZipEntry>& entries = archive_.Entries();
    top_ = CatalogueFolder(entries, path);
    std::unordered_set<std::string_view> names;  // views of the entries' names
    names.reserve(entries.size());
    std::uint64_t total = 0;
    const TZipEntry* catalogue = nullptr;
    for (const TZipEntry& entry : entries) {
        // Tested before the folder is compared, so a link anywhere in the archive refuses it.
        if (!entry.regular && !entry.folder)
            Refuse(path, "der Eintrag „" + entry.name + "“ ist keine gewöhnliche Datei (ein Verweis oder ein Gerät)");
        if (!entry.name.starts_with(top_))
            continue;
        const std::string_view name = std::string_view(entry.name).substr(top_.size());
        // A folder loses its closing slash first, so a file "pics" and a folder "pics/" count as
        // the same name.
        if (!names.insert(entry.folder && name.ends_with('/') ? name.substr(0, name.size() - 1) : name).second)
            Refuse(path, "der Eintrag „" + entry.name + "“ steht zweimal darin");
        const std::uint64_t maxBytes = MaxBytesOf(name);
        // An entry the quiz does not read passes here with any size and method, and stays out of
        // `total`.
        if (maxBytes == 0 || entry.folder)
            continue;
        if (entry.size > maxBytes)
            Refuse(path, "„" + entry.name + "“ ist größer als " + Megabytes(maxBytes));
        if (entry.method != kZipStored && entry.method != kZipDeflated)
            Refuse(path, "„" + entry.name + "“ ist mit einem Verfahren gepackt, das Wildrix nicht kennt (Nummer " +
                             std::to_string(entry.method) + ")");
        total += entry.size;
        if (name == kCatalogueFileName)
            catalogue = &entry;
        else
            pictures_.push_back(&entry);
    }
    if (total > kMaxQuizFileBytes)
        Refuse(path, "sie entpackt zu mehr als " + Megabytes(kMaxQuizFileBytes));
    // An archive of 10,000 bytes may unpack to 1,000,000 + 1,048,576 = 2,048,576 bytes.
    if (total > archive_.FileBytes() * kMaxQuizCompressionRatio + kQuizCompressionAllowance)
        Refuse(path, "sie entpackt zu mehr als dem " + std::to_string(kMaxQuizCompressionRatio) +
                         "-Fachen ihrer Größe (eine Archivbombe?)");
    // CatalogueFolder matches by name alone; an entry of that name marked as a folder was skipped
    // above and leaves `catalogue` null.
    if (!catalogue)
        Refuse(path, std::string("sie enthält keinen Katalog „") + kCatalogueFileName + "“");
    catalogueEntry_ = catalogue;
    // A large catalogue is tested now and read from the archive as the quiz
    // reads it, so that its bytes are not held beside its animals.
    if (catalogue->size <= kHeldCatalogueBytes) {
        catalogue_ = archive_.Read(*catalogue);
    } else {
        archive_.Check(*catalogue);
        // Here the flag means never held; it sends later reads to the archive all the same.
        catalogueTaken_ = true;
    }
    byPath_.reserve(pictures_.size());
    // The keys drop the top folder: "Quiz/pics/Elch.jpg" is found as "pics/Elch.jpg".
    for (const TZipEntry* picture : pictures_)
        byPath_.emplace(std::string_view(picture->name).substr(top_.size()), picture);
} catch (const EZipError& error) {
    throw EInOutError(error.what());
}

std::vector<std::string> TQuizFile::Files() const
{
    std::vector<std::string> files{kCatalogueFileName};
    for (const TZipEntry* picture : pictures_)
        files.push_back(picture->name.substr(top_.size()));
    return files;
}

// Knows the accepted pictures only and gives null for the catalogue, so callers deal with that
// name first.
const TZipEntry* TQuizFile::Find(std::string_view file) const
{
    const auto found = byPath_.find(InFolder(file));
    return found == byPath_.end() ? nullptr : found->second;
}

std::string TQuizFile::CatalogueBytes() const
{
    return catalogueTaken_ ? Read(kCatalogueFileName) : catalogue_;
}

std::optional<std::uint64_t> TQuizFile::Size(std::string_view file) const
{
    const TZipEntry* entry = InFolder(file) == kCatalogueFileName ? catalogueEntry_ : Find(file);
    return entry ? std::optional<std::uint64_t>(entry->size) : std::nullopt;
}

std::string TQuizFile::TakeCatalogueBytes()
{
    std::string bytes = catalogueTaken_ ? Read(kCatalogueFileName) : std::move(catalogue_);
    // The string has been moved from, so without the flag later reads would be served what is left
    // of it. A second call reads the archive again.
    catalogueTaken_ = true;
    return bytes;
}

bool TQuizFile::Holds(std::string_view file) const
{
    return InFolder(file) == kCatalogueFileName || Find(file);
}

std::vector<std::string> TQuizFile::PicturesOfNoAnimal() const
{
    // The pictures, less those the animals have, record by record: a large
    // catalogue is not held for it.
    std::unordered_set<std::string_view> unclaimed;
    const std::string pictures = top_ + std::string(kPicturesEntry);
    // Goes through all entries, not pictures_, which lacks the names that IsPictureFileName
    // rejects.
    for (const TZipEntry& entry : archive_.Entries()) {
        if (entry.regular && entry.name.starts_with(pictures) && entry.name.ends_with(".jpg"))
            unclaimed.insert(std::string_view(entry.name).substr(top_.size()));
    }
    if (unclaimed.empty())
        return {};
    if (const TFileHandle catalogue = Open(kCatalogueFileName)) {
        TQuizAnimal animal;
        // Stops early once every picture is claimed; an incomplete last record makes fread return
        // 0 and ends the loop too.
        while (!unclaimed.empty() && std::fread(&animal, kQuizAnimalRecordSize, 1, catalogue.get()) == 1) {
            // A blank name would make "pics/.jpg" and claim an entry so named. The temporary path
            // outlives the erase, so the view of it holds.
            if (!TrimPictureName(animal.Name.Text()).empty())
                unclaimed.erase(InFolder(PicturePath(animal.Name.Text())));
        }
    }
    std::vector<std::string> unused;
    // A second pass brings back the archive's order, which the hash set does not keep, and gives
    // the names with their top folder.
    for (const TZipEntry& entry : archive_.Entries()) {
        if (entry.name.starts_with(pictures) && unclaimed.contains(std::string_view(entry.name).substr(top_.size())))
            unused.push_back(entry.name);
    }
    return unused;
}

std::string TQuizFile::Read(const std::string& file) const
{
    if (InFolder(file) == kCatalogueFileName && !catalogueTaken_)
        return catalogue_;
    const TZipEntry* entry = InFolder(file) == kCatalogueFileName ? catalogueEntry_ : Find(file);
    if (!entry)
        Refuse(archive_.Path(), "sie enthält „" + file + "“ nicht");
    try {
        return archive_.Read(*entry);
    } catch (const EZipError& error) {
        // A failed read of an entry carries EIO, whereas a file the quiz does not hold is reported
        // with number 0.
        throw EInOutError(error.what(), EIO);
    }
}

TFileHandle TQuizFile::Open(const char* path) const
{
    // The stream reads catalogue_'s own buffer, so it must be closed before TakeCatalogueBytes
    // moves that string away or this object ends.
    if (InFolder(path) == kCatalogueFileName && !catalogueTaken_)
        return TFileHandle(fmemopen(const_cast<char*>(catalogue_.data()), catalogue_.size(), "rb"));
    if (InFolder(path) == kCatalogueFileName)
        return archive_.OpenSequential(*catalogueEntry_);
    const TZipEntry* entry = Find(path);
    if (!entry) {
        // Fails as a missing file on disk does, so a caller can treat both alike.
        errno = ENOENT;
        return nullptr;
    }
    return archive_.Open(*entry);
}

std::string QuizFileBeyondBounds(std::uint64_t catalogueBytes, const std::vector<TQuizFilePicture>& pictures)
{
    // The catalogue is an entry too: 19,999 pictures just fit the bound of 20,000.
    if (pictures.size() + 1 > kMaxQuizFileEntries)
        return "sie hätte " + std::to_string(pictures.size() + 1) + " Einträge, das Quiz spielt höchstens " +
               std::to_string(kMaxQuizFileEntries);
    if (catalogueBytes > kMaxCatalogueFileBytes)
        return std::string("„") + kCatalogueFileName + "“ ist größer als " + Megabytes(kMaxCatalogueFileBytes);
    // An entry's headers in the archive: two of 30 and 46 bytes with its
    // name, and what a writer adds (times, sizes, a data descriptor).
    constexpr std::uint64_t kEntryHeaders = 30 + 46 + 256;
    std::uint64_t total = catalogueBytes + kEntryHeaders + 2 * std::string_view(kCatalogueFileName).size();
    for (const TQuizFilePicture& picture : pictures) {
        if (picture.bytes > kMaxQuizPictureBytes)
            return "„" + picture.path + "“ ist größer als " + Megabytes(kMaxQuizPictureBytes);
        // The name counts twice, once for each header: "pics/Elch.jpg" with 13 bytes adds 332 + 26
        // = 358 to the picture's size. Pictures are stored unpacked, so their full size is what
        // they take.
        total += picture.bytes + kEntryHeaders + 2 * picture.path.size();
    }
    if (total > kMaxQuizFileBytes)
        return "sie wäre größer als " + Megabytes(kMaxQuizFileBytes) + ", mehr als das Quiz spielt";
    return {};
}

// Tests no bounds itself; QuizFileBeyondBounds has to be asked beforehand. Entry names carry no
// top folder, so the constructor finds the catalogue at the root.
void WriteQuizFile(int fd, const std::string& fileName, const std::string& folder,
                   const std::vector<std::string>& pictures)
{
    try {
        TZipWriter writer(fd, fileName);
        writer.AddFile(kCatalogueFileName, folder + "/" + kCatalogueFileName, TZipWriter::TMethod::Deflate);
        for (const std::string& picture : pictures)
            writer.AddFile(picture, folder + "/" + picture, TZipWriter::TMethod::Store);
        // A ZIP ends with its central directory, which needs every entry in place, so this comes
        // last.
        writer.Finish();
    } catch (const EZipError& error) {
        throw EInOutError(error.what());
    }
}
