// SPDX-License-Identifier: GPL-3.0-or-later
#include "zip_reader.h"
#include "german_system_error.h"

#include "regular_file.h"
#include "relative_path.h"

#include <archive.h>
#include <archive_entry.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <unordered_map>

#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Lists and unpacks ZIP archives with libarchive, in two separate passes that each open the path
// anew. Listing checks the file's size and end record, then walks the entry headers and applies
// the limits and name rules; extraction walks the headers again and copies out the data of the
// chosen names. Both set the thread's locale before opening the archive and keep it until the
// archive is freed, so a name reads the same in both passes and can link them. Refusals are thrown
// as EZipError, and local objects release the handles on the way out.
constexpr std::size_t kReadPiece = 64 * 1024;
// The end record is 22 bytes, followed by a comment of at most 64 kB.
constexpr std::size_t kEndRecordSize = 22;
// 22 + 65535 = 65557 bytes: an end record with the longest comment still lies wholly inside this
// tail.
constexpr std::size_t kEndSearch = kEndRecordSize + 0xFFFF;

[[noreturn]] void Refuse(const std::string& path, const std::string& reason)
{
    throw EZipError("„" + path + "“ lässt sich nicht öffnen: " + reason + ".");
}

std::string Quoted(const std::string& name) { return "„" + name + "“"; }

// Starts at the last byte, the most significant one: 50 4B 05 06 gives 0x06054b50. count may be at
// most 4, or the upper bytes are shifted out of a 32-bit unsigned.
unsigned ReadLittleEndian(const unsigned char* bytes, int count)
{
    unsigned value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | bytes[i];
    return value;
}

// libarchive indexes the whole central directory before the first entry:
// its entry count is bounded first from the end record, so that a small
// file declaring millions of entries costs no memory. An archive large
// enough for ZIP64 is beyond every bound here and refused as such.
void CheckEndRecord(std::FILE* file, const std::string& path, const TZipLimits& limits)
{
    struct stat status;
    if (fstat(fileno(file), &status) != 0)
        Refuse(path, GermanSystemError(errno));
    const auto size = static_cast<std::uint64_t>(status.st_size);
    if (size > limits.maxArchiveBytes)
        Refuse(path, "die Datei ist größer als " + std::to_string(limits.maxArchiveBytes >> 20) + " MB");
    // tail never exceeds size, so size - tail below cannot wrap. For a file of 100000 bytes the
    // tail is 65557 and reading starts at 34443; a shorter file than the tail is read whole.
    const std::size_t tail = size < kEndSearch ? static_cast<std::size_t>(size) : kEndSearch;
    std::vector<unsigned char> bytes(tail);
    if (fseeko(file, static_cast<off_t>(size - tail), SEEK_SET) != 0 ||
        std::fread(bytes.data(), 1, tail, file) != tail)
        Refuse(path, "die Datei lässt sich nicht lesen");
    // Goes backwards, so the signature nearest the end of the file decides. The start is one too
    // high because at-- lowers it before the body runs: a tail of 22 bytes starts at 1 and tests
    // offset 0. With fewer than 22 bytes the loop does not run and the file is refused.
    for (std::size_t at = tail >= kEndRecordSize ? tail - kEndRecordSize + 1 : 0; at-- > 0;) {
        const unsigned char* record = bytes.data() + at;
        if (ReadLittleEndian(record, 4) != 0x06054b50)
            continue;
        // The ZIP64 locator is 20 bytes long and stands directly before the end record; at >= 20
        // keeps the read inside the buffer.
        if (at >= 20 && ReadLittleEndian(record - 20, 4) == 0x07064b50)
            Refuse(path, "das Archiv ist im Format ZIP64, für mehr Einträge oder Daten als erlaubt");
        // Offset 10 holds the total number of entries as 16 bits. This is only what the file
        // declares, so ListZipEntries counts again as it goes.
        if (ReadLittleEndian(record + 10, 2) > limits.maxEntries)
            Refuse(path, "das Archiv hat mehr als " + std::to_string(limits.maxEntries) + " Einträge");
        return;
    }
    Refuse(path, "die Datei ist keine ZIP-Datei, oder sie ist unvollständig");
}

// A name that could reach outside the folder it is unpacked in.
bool LeavesFolder(std::string_view name)
{
    // The colon test catches drive names such as "C:x", and with them any other name whose second
    // byte is a colon.
    return name.empty() || name.front() == '/' || name.front() == '\\' ||
           (name.size() >= 2 && name[1] == ':') || name.find('\0') != std::string_view::npos ||
           HasParentComponent(name);
}

struct TFdCloser {
    int fd;
    ~TFdCloser() { close(fd); }
};

struct TArchiveFree {
    void operator()(archive* a) const { archive_read_free(a); }
};
using TArchive = std::unique_ptr<archive, TArchiveFree>;

// Names as UTF-8 whatever the program's locale: libarchive converts them
// to the thread's character set, which in the "C" locale is ASCII.
class TUtf8Names {
public:
    TUtf8Names()
        : locale_(newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0))),
          previous_(locale_ ? uselocale(locale_) : static_cast<locale_t>(0))
    {
    }
    // The previous locale goes back first, since a locale still in use by the thread must not be
    // freed. If newlocale failed, nothing was switched and nothing is undone.
    ~TUtf8Names()
    {
        if (locale_) {
            uselocale(previous_);
            freelocale(locale_);
        }
    }
    TUtf8Names(const TUtf8Names&) = delete;
    TUtf8Names& operator=(const TUtf8Names&) = delete;

private:
    // Must stay declared before previous_: members are initialised in this order, and previous_ is
    // computed from locale_.
    locale_t locale_;
    locale_t previous_;
};

// The archive reads through the descriptor of `file` without owning it, so `file` must outlive the
// result. Callers declare it first, which makes it the last to be destroyed.
TArchive OpenArchive(std::FILE* file, const std::string& path)
{
    TArchive a(archive_read_new());
    if (!a || archive_read_support_format_zip_seekable(a.get()) != ARCHIVE_OK)
        Refuse(path, "libarchive lässt sich nicht einrichten");
    // The descriptor, not the stream: libarchive seeks on it to the central
    // directory.
    if (archive_read_open_fd(a.get(), fileno(file), kReadPiece) != ARCHIVE_OK)
        Refuse(path, "die Datei ist keine ZIP-Datei, oder sie ist unvollständig");
    return a;
}

// The next entry, or null at the end.
archive_entry* NextEntry(archive* a, const std::string& path)
{
    archive_entry* entry = nullptr;
    const int result = archive_read_next_header(a, &entry);
    if (result == ARCHIVE_EOF)
        return nullptr;
    // A warning still delivers a usable header, so only worse results refuse the archive.
    if (result != ARCHIVE_OK && result != ARCHIVE_WARN)
        Refuse(path, std::string("das Archiv ist beschädigt (") + (archive_error_string(a) ? archive_error_string(a) : "?") + ")");
    // Null when the name cannot be converted to the thread's character set. Callers can use the
    // name unchecked after this. The entry belongs to the archive and is overwritten by the next
    // call, so what is needed longer must be copied.
    const char* name = archive_entry_pathname(entry);
    if (!name)
        Refuse(path, "ein Eintrag hat einen Namen, der sich nicht lesen lässt");
    return entry;
}

TFileHandle OpenZip(const std::string& path)
{
    TFileHandle file(OpenRegularFile(path.c_str()));
    if (!file)
        Refuse(path, GermanSystemError(errno));
    return file;
}

// Copies the current entry's data to `fd`: exactly its declared size.
void CopyData(archive* a, int fd, std::uint64_t declaredBytes, const std::string& path, const std::string& name)
{
    std::vector<char> buffer(kReadPiece);
    std::uint64_t total = 0;
    for (;;) {
        const la_ssize_t got = archive_read_data(a, buffer.data(), buffer.size());
        // Any negative result ends the copy, warnings included.
        if (got < 0)
            Refuse(path, "die Daten von " + Quoted(name) + " sind beschädigt (" +
                             (archive_error_string(a) ? archive_error_string(a) : "?") + ")");
        if (got == 0) {
            // Zero marks the end of the data, the one place where too little can be told from not
            // yet all.
            if (total != declaredBytes)
                Refuse(path, "die Daten von " + Quoted(name) + " sind unvollständig");
            return;
        }
        total += static_cast<std::uint64_t>(got);
        // Tested before the piece is written, so the target never grows beyond the declared size.
        // With 70000 declared, 65536 and 4464 bytes pass; one byte more is refused.
        if (total > declaredBytes)
            Refuse(path, "die Daten von " + Quoted(name) + " sind größer, als das Archiv angibt");
        // write may take only part of a piece; done keeps the place, and an interrupted call is
        // repeated from there.
        for (la_ssize_t done = 0; done < got;) {
            const ssize_t wrote = write(fd, buffer.data() + done, static_cast<std::size_t>(got - done));
            if (wrote < 0 && errno == EINTR)
                continue;
            // A write of 0 bytes sets no errno, so it is reported as a full disk; continuing would
            // loop forever.
            if (wrote <= 0)
                Refuse(path, Quoted(name) + " lässt sich nicht entpacken: " + GermanSystemError(wrote < 0 ? errno : ENOSPC));
            done += wrote;
        }
    }
}

}  // namespace

std::vector<TZipEntry> ListZipEntries(const std::string& path, const TZipLimits& limits)
{
    TFileHandle file = OpenZip(path);
    // Has to come before OpenArchive, which lets libarchive loose on the directory.
    CheckEndRecord(file.get(), path, limits);
    TUtf8Names utf8;
    TArchive a = OpenArchive(file.get(), path);
    std::vector<TZipEntry> entries;
    while (archive_entry* entry = NextEntry(a.get(), path)) {
        TZipEntry item;
        item.name = archive_entry_pathname(entry);
        // Tested before the entry is added: with maxEntries 2, the third header refuses the
        // archive.
        if (entries.size() == limits.maxEntries)
            Refuse(path, "das Archiv hat mehr als " + std::to_string(limits.maxEntries) + " Einträge");
        if (item.name.size() > limits.maxNameBytes)
            Refuse(path, "ein Eintrag hat einen Namen von mehr als " + std::to_string(limits.maxNameBytes) + " Bytes");
        if (LeavesFolder(item.name))
            Refuse(path, "der Eintrag " + Quoted(item.name) + " führt aus dem Ordner hinaus");
        if (archive_entry_is_encrypted(entry))
            Refuse(path, "der Eintrag " + Quoted(item.name) + " ist verschlüsselt");
        const auto type = archive_entry_filetype(entry);
        item.folder = type == AE_IFDIR;
        // A hard link can carry the type of a plain file, so the type alone does not settle it.
        item.regular = type == AE_IFREG && !archive_entry_hardlink(entry) && !archive_entry_symlink(entry);
        if (archive_entry_size_is_set(entry) && archive_entry_size(entry) >= 0)
            item.size = static_cast<std::uint64_t>(archive_entry_size(entry));
        else if (item.regular)
            Refuse(path, "der Eintrag " + Quoted(item.name) + " gibt seine Größe nicht an");
        entries.push_back(std::move(item));
    }
    return entries;
}

void ExtractZipEntries(const std::string& path, const std::string& folder,
                       const std::vector<TZipExtraction>& extractions,
                       const std::function<bool(const TZipExtraction&)>& written)
{
    // Holds pointers into `extractions`, which must not change during the call, `written`
    // included. If two extractions name the same entry, emplace keeps the first.
    std::unordered_map<std::string, const TZipExtraction*> chosen;
    for (const TZipExtraction& extraction : extractions)
        chosen.emplace(extraction.entry, &extraction);
    // Targets are opened relative to this descriptor, so they stay in the same folder even if its
    // path is renamed meanwhile.
    const int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0)
        Refuse(path, Quoted(folder) + " lässt sich nicht öffnen: " + GermanSystemError(errno));
    const TFdCloser folderCloser{folderFd};

    TFileHandle file = OpenZip(path);
    TUtf8Names utf8;
    TArchive a = OpenArchive(file.get(), path);
    while (archive_entry* entry = NextEntry(a.get(), path)) {
        const auto found = chosen.find(archive_entry_pathname(entry));
        if (found == chosen.end())
            continue;
        const TZipExtraction& extraction = *found->second;
        // Only the map's node goes; `extraction` refers to the caller's vector and stays valid.
        chosen.erase(found);  // a second entry of the same name is not taken
        {
            // O_EXCL makes an existing target an error. This open stands outside the try below, so
            // a file that was there before is never unlinked.
            const int fd = openat(folderFd, extraction.target.c_str(),
                                  O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (fd < 0)
                Refuse(path, Quoted(extraction.entry) + " lässt sich nicht entpacken: " + GermanSystemError(errno));
            const TFdCloser closer{fd};
            // Without a declared size the limit is 0, and CopyData refuses the entry at its first
            // byte of data.
            const auto declared = archive_entry_size_is_set(entry) && archive_entry_size(entry) >= 0
                                      ? static_cast<std::uint64_t>(archive_entry_size(entry))
                                      : 0;
            try {
                CopyData(a.get(), fd, declared, path, extraction.entry);
            } catch (const EZipError&) {
                unlinkat(folderFd, extraction.target.c_str(), 0);  // no half a file
                throw;
            }
        }
        // The inner block has ended, so the target is already closed when `written` sees it. An
        // empty function means go on.
        if (written && !written(extraction))
            return;
    }
}
