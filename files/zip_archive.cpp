// SPDX-License-Identifier: GPL-3.0-or-later
#include "zip_archive.h"
#include "german_system_error.h"

#include "relative_path.h"
#include "zip_names.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads ZIP archives. The constructor finds the end record at the tail of the file, then walks the
// central directory into entries_, raising EZipError for what it refuses. To reach an entry's
// data, DataOffset compares its local header with the directory, and TEntryData reads, inflates
// and tests the bytes. Read, Check and OpenSequential take that path after CheckMethod; Open gives
// a stored entry as a window on the archive's descriptor and passes others through Read. The
// archive must outlive the streams that read from it.
constexpr std::size_t kReadPiece = 64 * 1024;
constexpr std::size_t kEndRecordSize = 22;
constexpr std::size_t kEndSearch = kEndRecordSize + 0xFFFF;  // the comment: at most 64 kB
constexpr std::size_t kZip64LocatorSize = 20;
constexpr std::size_t kZip64EndRecordSize = 56;
// This size and the next count only the fixed part of a record; the name and the extra field
// follow it, with their lengths given inside.
constexpr std::size_t kDirectoryEntrySize = 46;
constexpr std::size_t kLocalHeaderSize = 30;

// The signatures are written as Little reads them: 0x06054b50 stands in the file as the bytes 50
// 4B 05 06.
constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kZip64LocatorSignature = 0x07064b50;
constexpr std::uint32_t kZip64EndSignature = 0x06064b50;
constexpr std::uint32_t kDirectorySignature = 0x02014b50;
constexpr std::uint32_t kLocalSignature = 0x04034b50;

constexpr std::uint16_t kFlagEncrypted = 1u << 0;
constexpr std::uint16_t kFlagStrongEncryption = 1u << 6;
constexpr std::uint16_t kFlagUtf8 = 1u << 11;

[[noreturn]] void Refuse(const std::string& path, const std::string& reason)
{
    throw EZipError("„" + path + "“ lässt sich nicht öffnen: " + reason + ".");
}

[[noreturn]] void RefuseIncomplete(const std::string& path)
{
    Refuse(path, "die Datei ist keine ZIP-Datei, oder sie ist unvollständig");
}

// Reads a little-endian number of up to 8 bytes, from its last and highest byte down: 34 12 gives
// 0x12 first, then 0x1234. Going byte by byte, it works at any alignment and on any host.
std::uint64_t Little(const unsigned char* bytes, int count)
{
    std::uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | bytes[i];
    return value;
}

// A name as a message shows it: a NUL would cut the text.
std::string Quoted(std::string_view name)
{
    std::string shown;
    for (const char c : name)
        shown += c == '\0' ? std::string("\\0") : std::string(1, c);
    return "„" + shown + "“";
}

// A name that could reach outside the folder it is joined to.
bool LeavesFolder(std::string_view name)
{
    // The colon test catches drive names such as "C:x"; it refuses a plain "a:b" too.
    return name.empty() || name.front() == '/' || name.front() == '\\' ||
           (name.size() >= 2 && name[1] == ':') || HasParentComponent(name);
}

// Reads the central directory in pieces, front to back: however large it
// is, it costs no more memory than one piece and the longest field.
class TDirectoryReader {
public:
    TDirectoryReader(const TZipArchive& archive, std::uint64_t start, std::uint64_t size,
                     void (TZipArchive::*readAt)(std::uint64_t, void*, std::size_t) const)
        : archive_(archive), readAt_(readAt), next_(start), left_(size)
    {
    }

    // The next `count` bytes, or null once the directory has fewer.
    const unsigned char* Take(std::size_t count)
    {
        // Counts what is unread in the file and what is still buffered, so a wrong length in a
        // record ends in null and not in a read past the directory.
        if (count > left_ + (buffer_.size() - at_))
            return nullptr;
        if (buffer_.size() - at_ < count) {
            // Dropping the used front keeps the buffer from growing with the directory.
            buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(at_));
            at_ = 0;
            const std::size_t more = static_cast<std::size_t>(
                std::min<std::uint64_t>(left_, std::max(kReadPiece, count - buffer_.size())));
            // With 10 bytes left over and 46 asked for, a full piece is added to the 10, or less
            // where the directory ends sooner. The test at the top makes sure that even then the
            // 46 are there.
            const std::size_t had = buffer_.size();
            buffer_.resize(had + more);
            (archive_.*readAt_)(next_, buffer_.data() + had, more);
            next_ += more;
            left_ -= more;
        }
        const unsigned char* taken = buffer_.data() + at_;
        at_ += count;
        return taken;
    }

    bool AtEnd() const { return left_ == 0 && at_ == buffer_.size(); }

private:
    const TZipArchive& archive_;
    void (TZipArchive::*readAt_)(std::uint64_t, void*, std::size_t) const;
    std::uint64_t next_;
    std::uint64_t left_;
    std::vector<unsigned char> buffer_;
    std::size_t at_ = 0;
};

// The 64-bit values of a ZIP64 extra field, for those fields whose 32-bit
// value in the directory is all ones, in the order the format gives.
bool ReadZip64Extra(const unsigned char* extra, std::size_t size, std::uint64_t* const fields[], int count)
{
    // The extra field is a chain of blocks, each with a 2-byte id, a 2-byte length and its data.
    // Blocks with other ids are skipped, and a rest of fewer than 4 bytes is ignored.
    while (size >= 4) {
        const auto id = static_cast<unsigned>(Little(extra, 2));
        const auto length = static_cast<std::size_t>(Little(extra + 2, 2));
        if (length > size - 4)
            return false;
        if (id == 0x0001) {
            std::size_t at = 0;
            for (int i = 0; i < count; ++i) {
                // Only a field that is all ones has a value in the block, so the position moves on
                // for those alone. If the size is ordinary and the other two are all ones, the
                // first 8 bytes are the compressed size and the next 8 the header's offset.
                if (*fields[i] != 0xFFFFFFFFu)
                    continue;
                if (at + 8 > length)
                    return false;
                *fields[i] = Little(extra + 4 + at, 8);
                at += 8;
            }
            return true;
        }
        extra += 4 + length;
        size -= 4 + length;
    }
    // Without a ZIP64 block, a field of all ones has no real value, so the entry is refused.
    for (int i = 0; i < count; ++i) {
        if (*fields[i] == 0xFFFFFFFFu)
            return false;
    }
    return true;
}

// What a stream made by StreamOf keeps between its callbacks. The data lie either behind fd or in
// bytes, as inMemory tells; size and position mean the same for both. The descriptor is borrowed
// from the archive, and closing the stream leaves it open.
struct TStreamCookie {
    int fd = -1;             // a stored entry's data in the archive,
    std::uint64_t start = 0;
    std::uint64_t size = 0;
    std::string bytes;       // or an inflated one's in memory
    bool inMemory = false;
    std::uint64_t position = 0;
};

ssize_t ReadCookie(void* cookie, char* buffer, std::size_t count)
{
    auto* stream = static_cast<TStreamCookie*>(cookie);
    // At the end this is 0, and the callback's 0 is what stdio takes for the end of the file.
    const std::uint64_t left = stream->position < stream->size ? stream->size - stream->position : 0;
    const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(left, count));
    if (want == 0)
        return 0;
    if (stream->inMemory) {
        std::memcpy(buffer, stream->bytes.data() + stream->position, want);
        stream->position += want;
        return static_cast<ssize_t>(want);
    }
    // Position 5 of data that start at 100 is read at offset 105. pread leaves the descriptor's
    // own offset alone, so several streams can share it. A short read is fine, since position
    // moves by what came.
    ssize_t got;
    do
        got = pread(stream->fd, buffer, want, static_cast<off_t>(stream->start + stream->position));
    while (got < 0 && errno == EINTR);
    if (got > 0)
        stream->position += static_cast<std::uint64_t>(got);
    return got;
}

int SeekCookie(void* cookie, off64_t* offset, int whence)
{
    auto* stream = static_cast<TStreamCookie*>(cookie);
    const auto base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<off64_t>(stream->position)
                                                                  : static_cast<off64_t>(stream->size);
    // From the end, an offset of -4 in 10 bytes gives 6. The end itself is a valid target; beyond
    // it the seek fails and the position stays.
    const off64_t target = base + *offset;
    if (target < 0 || static_cast<std::uint64_t>(target) > stream->size) {
        errno = EINVAL;
        return -1;
    }
    stream->position = static_cast<std::uint64_t>(target);
    *offset = target;
    return 0;
}

int CloseCookie(void* cookie)
{
    delete static_cast<TStreamCookie*>(cookie);
    return 0;
}

TFileHandle StreamOf(std::unique_ptr<TStreamCookie> cookie)
{
    std::FILE* file = fopencookie(cookie.get(), "rb", {ReadCookie, nullptr, SeekCookie, CloseCookie});
    if (!file)
        return nullptr;
    // The stream owns the cookie from here on and frees it in CloseCookie. Had fopencookie failed,
    // the unique_ptr would still free it.
    cookie.release();
    return TFileHandle(file);
}

}  // namespace

// An entry's data read front to back from the archive in pieces, inflated
// where they are deflated; at their end, their size and check sum tested.
class TZipArchive::TEntryData {
public:
    TEntryData(const TZipArchive& archive, const TZipEntry& entry, std::uint64_t offset)
        : archive_(archive), entry_(entry), next_(offset), left_(entry.compressedSize)
    {
        if (entry.method == kZipDeflated) {
            // Negative window bits mean raw deflate data, without the zlib header and trailer,
            // which is how a ZIP file holds them.
            if (inflateInit2(&stream_, -MAX_WBITS) != Z_OK)
                Damaged("nicht zu entpacken (zlib)");
            // Set only after success, so that the destructor ends just a stream that was begun.
            inflating_ = true;
            piece_.resize(kReadPiece);
        }
    }
    ~TEntryData()
    {
        if (inflating_)
            inflateEnd(&stream_);
    }
    // zlib's inner state points back to its z_stream, so a copied one would not work.
    TEntryData(const TEntryData&) = delete;
    TEntryData& operator=(const TEntryData&) = delete;

    // Up to `count` bytes into `into`; 0 once all are read. Raises EZipError
    // for data that are damaged, cut, or larger than declared.
    std::size_t Next(unsigned char* into, std::size_t count);

private:
    [[noreturn]] void Damaged(const std::string& how) const
    {
        Refuse(archive_.path_, "die Daten von " + Quoted(entry_.name) + " sind " + how);
    }

    const TZipArchive& archive_;
    // Held by reference like the archive, so the entry must live as long as this object, also
    // behind a stream from OpenSequential.
    const TZipEntry& entry_;
    std::uint64_t next_;
    std::uint64_t left_;  // compressed bytes not yet read
    std::uint64_t total_ = 0;
    std::uint32_t crc_ = 0;
    bool inflating_ = false;
    bool ended_ = false;
    // Zeroed, so that zlib uses its own allocators and starts without input.
    z_stream stream_{};
    std::vector<unsigned char> piece_;
};

std::size_t TZipArchive::TEntryData::Next(unsigned char* into, std::size_t count)
{
    // The tests at the end run once; later calls just report the end again.
    if (ended_)
        return 0;
    std::size_t got = 0;
    bool finished = false;
    if (!inflating_) {
        got = static_cast<std::size_t>(std::min<std::uint64_t>(left_, count));
        archive_.ReadAt(next_, into, got);
        next_ += got;
        left_ -= got;
        // An empty stored entry finishes here in its first call, so its check sum is tested too.
        finished = left_ == 0;
    } else {
        // A byte of room beyond the declared size tells data that are larger.
        unsigned char beyond = 0;
        // With 100 bytes declared, 80 given out and 64 asked for, room is 20. The inner min keeps
        // the subtraction from wrapping, and the cap of 1 << 30 keeps room within zlib's uInt.
        const std::uint64_t room = std::min<std::uint64_t>({count, entry_.size - std::min(total_, entry_.size), 1u << 30});
        // All declared bytes may be out before zlib has seen the end mark. With no room left, one
        // spare byte lets inflate go on to that mark without writing into the caller's buffer.
        stream_.next_out = room > 0 ? into : &beyond;
        stream_.avail_out = room > 0 ? static_cast<uInt>(room) : 1;
        int result = Z_OK;
        // Runs until the output is full or the stream ends, so a deflated entry gives 0 only at
        // its end, or when there was no room.
        while (stream_.avail_out > 0 && result != Z_STREAM_END) {
            if (stream_.avail_in == 0) {
                // The compressed bytes are used up, but the end mark has not come.
                if (left_ == 0)
                    Damaged("unvollständig");
                const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(left_, piece_.size()));
                archive_.ReadAt(next_, piece_.data(), want);
                next_ += want;
                left_ -= want;
                stream_.next_in = piece_.data();
                stream_.avail_in = static_cast<uInt>(want);
            }
            result = inflate(&stream_, Z_NO_FLUSH);
            // inflate has both input and room in each call, so it can get on, and any other result
            // means bad data.
            if (result != Z_OK && result != Z_STREAM_END)
                Damaged("beschädigt (" + std::string(stream_.msg ? stream_.msg : "zlib") + ")");
        }
        if (room == 0 && stream_.next_out != &beyond)
            Damaged("größer, als das Archiv angibt");
        got = room > 0 ? static_cast<std::size_t>(stream_.next_out - into) : 0;
        finished = result == Z_STREAM_END;
    }
    total_ += got;
    // For a null buffer crc32_z returns its start value and not the running sum, so a call that
    // gave nothing leaves crc_ alone.
    if (got > 0)
        crc_ = static_cast<std::uint32_t>(crc32_z(crc_, into, got));
    if (finished) {
        // Only too few bytes are possible here: room stops deflated data at the declared size, and
        // CheckMethod has a stored entry's two sizes agree.
        if (total_ < entry_.size)
            Damaged("unvollständig");
        if (crc_ != entry_.crc)
            Damaged("beschädigt");
        ended_ = true;
    }
    return got;
}

TZipArchive::TZipArchive(const std::string& path, const TZipLimits& limits) : path_(path)
{
    fd_.fd = OpenRegularDescriptor(path.c_str());
    if (fd_.fd < 0)
        Refuse(path, GermanSystemError(errno));
    struct stat status;
    if (fstat(fd_.fd, &status) != 0)
        Refuse(path, GermanSystemError(errno));
    fileBytes_ = static_cast<std::uint64_t>(status.st_size);
    if (fileBytes_ > limits.maxArchiveBytes)
        Refuse(path, "die Datei ist größer als " + std::to_string(limits.maxArchiveBytes >> 20) + " MB");

    // The end record: the last one whose comment reaches exactly to the end.
    const std::size_t tail = static_cast<std::size_t>(std::min<std::uint64_t>(fileBytes_, kEndSearch));
    std::vector<unsigned char> bytes(tail);
    ReadAt(fileBytes_ - tail, bytes.data(), tail);
    // One above the last possible place, because the loop counts down before it looks: with a tail
    // of 100 bytes it starts at 79 and first tests 78, where 22 bytes just fit.
    std::size_t at = tail >= kEndRecordSize ? tail - kEndRecordSize + 1 : 0;
    while (at-- > 0) {
        // The signature may also turn up inside the comment, so the length field has to fit as
        // well: at 70 in a tail of 100, it must say 8.
        if (Little(bytes.data() + at, 4) == kEndSignature &&
            at + kEndRecordSize + Little(bytes.data() + at + 20, 2) == tail)
            break;
    }
    // A search without a match leaves the unsigned counter wrapped round to its largest value. A
    // file shorter than an end record comes here at once.
    if (at == static_cast<std::size_t>(-1))
        RefuseIncomplete(path);
    const unsigned char* end = bytes.data() + at;
    // The directory has to end before this point, which moves forward to the ZIP64 end record
    // where there is one.
    std::uint64_t directoryEnd = fileBytes_ - tail + at;
    std::uint64_t disk = Little(end + 4, 2), directoryDisk = Little(end + 6, 2);
    std::uint64_t onDisk = Little(end + 8, 2), count = Little(end + 10, 2);
    std::uint64_t directorySize = Little(end + 12, 4), directoryOffset = Little(end + 16, 4);
    // A ZIP64 locator lies right before the end record and names the offset of a larger record,
    // whose values replace all those read above.
    if (at >= kZip64LocatorSize && Little(end - kZip64LocatorSize, 4) == kZip64LocatorSignature) {
        const std::uint64_t recordOffset = Little(end - kZip64LocatorSize + 8, 8);
        if (recordOffset > directoryEnd - kZip64LocatorSize - kZip64EndRecordSize)
            RefuseIncomplete(path);
        unsigned char record[kZip64EndRecordSize];
        ReadAt(recordOffset, record, sizeof record);
        if (Little(record, 4) != kZip64EndSignature)
            RefuseIncomplete(path);
        directoryEnd = recordOffset;
        disk = Little(record + 16, 4);
        directoryDisk = Little(record + 20, 4);
        onDisk = Little(record + 24, 8);
        count = Little(record + 32, 8);
        directorySize = Little(record + 40, 8);
        directoryOffset = Little(record + 48, 8);
    }
    if (disk != 0 || directoryDisk != 0 || onDisk != count)
        Refuse(path, "das Archiv ist auf mehrere Dateien verteilt");
    // Bounded before anything is allocated for the entries: a small file
    // may claim millions.
    if (count > limits.maxEntries)
        Refuse(path, "das Archiv hat mehr als " + std::to_string(limits.maxEntries) + " Einträge");
    // The size is compared with the space left after the offset, because the sum of two 64-bit
    // values from the file could wrap.
    if (directoryOffset > directoryEnd || directorySize > directoryEnd - directoryOffset)
        RefuseIncomplete(path);
    const auto damaged = [&] { Refuse(path, "das Inhaltsverzeichnis des Archivs ist beschädigt"); };
    // Each entry takes at least its fixed 46 bytes, so 3 entries need 138. This ties the count to
    // real bytes before memory is reserved for it.
    if (directorySize < count * kDirectoryEntrySize)
        damaged();
    // Entry data must lie before this offset; DataOffset measures against it.
    directoryStart_ = directoryOffset;

    entries_.reserve(static_cast<std::size_t>(count));
    TDirectoryReader directory(*this, directoryOffset, directorySize, &TZipArchive::ReadAt);
    for (std::uint64_t i = 0; i < count; ++i) {
        const unsigned char* record = directory.Take(kDirectoryEntrySize);
        if (!record || Little(record, 4) != kDirectorySignature)
            damaged();
        const auto madeBy = static_cast<unsigned>(Little(record + 4, 2));
        const auto flags = static_cast<std::uint16_t>(Little(record + 8, 2));
        TZipEntry entry;
        entry.method = static_cast<std::uint16_t>(Little(record + 10, 2));
        entry.crc = static_cast<std::uint32_t>(Little(record + 16, 4));
        entry.compressedSize = Little(record + 20, 4);
        entry.size = Little(record + 24, 4);
        const auto nameBytes = static_cast<std::size_t>(Little(record + 28, 2));
        const auto extraBytes = static_cast<std::size_t>(Little(record + 30, 2));
        const auto commentBytes = static_cast<std::size_t>(Little(record + 32, 2));
        const auto external = static_cast<std::uint32_t>(Little(record + 38, 4));
        entry.localHeader = Little(record + 42, 4);
        // Tested before the name is taken, so an overlong one is not read.
        if (nameBytes > limits.maxNameBytes)
            Refuse(path, "ein Eintrag hat einen Namen von mehr als " + std::to_string(limits.maxNameBytes) + " Bytes");
        const unsigned char* name = directory.Take(nameBytes);
        if (!name)
            damaged();
        const std::string_view raw(reinterpret_cast<const char*>(name), nameBytes);
        if (raw.find('\0') != std::string_view::npos)
            Refuse(path, "der Name des Eintrags " + Quoted(raw) + " enthält ein Nullzeichen");
        // The decoded name is what entries_ keeps and what DataOffset compares with, so both
        // places must decode in the same way.
        const auto decoded = ZipNameAsUtf8(raw, (flags & kFlagUtf8) != 0);
        if (!decoded)
            Refuse(path, "ein Eintrag hat einen Namen, der sich nicht lesen lässt");
        entry.name = *decoded;
        const unsigned char* extra = directory.Take(extraBytes);
        if (!extra || !directory.Take(commentBytes))
            damaged();
        std::uint64_t* const wide[] = {&entry.size, &entry.compressedSize, &entry.localHeader};
        if (!ReadZip64Extra(extra, extraBytes, wide, 3))
            damaged();

        // Tests the decoded name, the one that callers get to see.
        if (LeavesFolder(entry.name))
            Refuse(path, "der Eintrag " + Quoted(entry.name) + " führt aus dem Ordner hinaus");
        if (flags & (kFlagEncrypted | kFlagStrongEncryption))
            Refuse(path, "der Eintrag " + Quoted(entry.name) + " ist verschlüsselt");
        // The type from the Unix mode, where a Unix archiver gave one. A
        // pipe's mode is taken for a plain file's: only its bytes are read.
        const unsigned type = (madeBy >> 8) == 3 ? (external >> 16) & 0170000u : 0;
        // A Unix mode of 040755 leaves 0040000 after the mask, a folder. With no type given, a
        // slash at the end of the name or the DOS folder bit 0x10 decides.
        entry.folder = type == 0040000 || (type == 0 && (entry.name.ends_with('/') || (external & 0x10) != 0));
        // Symbolic links, devices and sockets are neither folder nor regular; they stay in the
        // list with both flags false.
        entry.regular = !entry.folder && (type == 0 || type == 0100000 || type == 0010000);
        // A first, coarse bound; DataOffset makes the exact one, with the lengths from the local
        // header.
        if (entry.localHeader > directoryStart_ || entry.compressedSize > directoryStart_)
            damaged();
        entries_.push_back(std::move(entry));
    }
    // Bytes left over mean that the count and the directory's size contradict each other.
    if (!directory.AtEnd())
        damaged();
}

TZipArchive::~TZipArchive() = default;

// The descriptor has an owner of its own, so it is closed also when the archive's constructor
// throws and ~TZipArchive does not run.
TZipArchive::TDescriptor::~TDescriptor()
{
    if (fd >= 0)
        close(fd);
}

// Reads exactly `count` bytes or raises EZipError, so callers need not look at a length. It keeps
// no position, which lets entries be read in any order and by turns.
void TZipArchive::ReadAt(std::uint64_t offset, void* bytes, std::size_t count) const
{
    auto* into = static_cast<unsigned char*>(bytes);
    while (count > 0) {
        const ssize_t got = pread(fd_.fd, into, count, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            Refuse(path_, "die Datei lässt sich nicht lesen: " + GermanSystemError(errno));
        // The file ends before the bytes asked for, as when it was shortened after it was opened.
        if (got == 0)
            RefuseIncomplete(path_);
        into += got;
        offset += static_cast<std::uint64_t>(got);
        count -= static_cast<std::size_t>(got);
    }
}

// Where the entry's data begin, after its local header, which must name the
// same entry as the central directory does: readers that go by the local
// headers would otherwise see another archive than this one.
std::uint64_t TZipArchive::DataOffset(const TZipEntry& entry) const
{
    const auto damaged = [&] { Refuse(path_, "die Daten von " + Quoted(entry.name) + " sind beschädigt"); };
    // The first test keeps the subtraction in the second from wrapping.
    if (entry.localHeader > directoryStart_ || directoryStart_ - entry.localHeader < kLocalHeaderSize)
        damaged();
    unsigned char header[kLocalHeaderSize];
    ReadAt(entry.localHeader, header, sizeof header);
    if (Little(header, 4) != kLocalSignature)
        damaged();
    const auto flags = static_cast<std::uint16_t>(Little(header + 6, 2));
    const auto nameBytes = static_cast<std::size_t>(Little(header + 26, 2));
    const auto extraBytes = Little(header + 28, 2);
    // The lengths come from the local header, whose extra field may differ from the directory's. A
    // header at 100 with a name of 5 and an extra field of 4 bytes puts the data at 139.
    const std::uint64_t data = entry.localHeader + kLocalHeaderSize + nameBytes + extraBytes;
    // The data must end before the directory starts; again the space left is compared, not a sum.
    if (data > directoryStart_ || entry.compressedSize > directoryStart_ - data)
        damaged();
    std::string name(nameBytes, '\0');
    ReadAt(entry.localHeader + kLocalHeaderSize, name.data(), nameBytes);
    // The local name is decoded by the local header's own flag. One that cannot be decoded is an
    // empty optional, which equals no name and is refused too.
    if (ZipNameAsUtf8(name, (flags & kFlagUtf8) != 0) != entry.name)
        Refuse(path_, "der Eintrag " + Quoted(entry.name) + " nennt sich in seinen Daten anders");
    return data;
}

void TZipArchive::CheckMethod(const TZipEntry& entry) const
{
    if (entry.method != kZipStored && entry.method != kZipDeflated)
        Refuse(path_, Quoted(entry.name) + " ist mit einem Verfahren gepackt, das Wildrix nicht kennt (" +
                          std::to_string(entry.method) + ")");
    // Stored data are copied as they are, so two different sizes cannot both be true.
    if (entry.method == kZipStored && entry.compressedSize != entry.size)
        Refuse(path_, "die Daten von " + Quoted(entry.name) + " sind beschädigt");
}

std::string TZipArchive::Read(const TZipEntry& entry) const
{
    CheckMethod(entry);
    std::string out(static_cast<std::size_t>(entry.size), '\0');
    TEntryData data(*this, entry, DataOffset(entry));
    std::size_t got = 0;
    // Once `out` is full, the call asks for 0 bytes, which makes Next go on to the end mark: an
    // entry of 10 bytes gives 10, then 0.
    while (const std::size_t more = data.Next(reinterpret_cast<unsigned char*>(out.data()) + got, out.size() - got))
        got += more;
    data.Next(nullptr, 0);  // to the end, for its tests
    return out;
}

void TZipArchive::Check(const TZipEntry& entry) const
{
    CheckMethod(entry);
    TEntryData data(*this, entry, DataOffset(entry));
    std::vector<unsigned char> piece(kReadPiece);
    // Each piece overwrites the last, so an entry of any size needs the same memory. The tests run
    // inside Next, and a failure leaves as EZipError.
    while (data.Next(piece.data(), piece.size()) > 0) {
    }
}

namespace {

struct TSequentialCookie {
    std::unique_ptr<TZipArchive::TEntryData> data;
};

ssize_t ReadSequential(void* cookie, char* buffer, std::size_t count)
{
    // stdio calls this from C code, which an exception must not cross. EZipError becomes a read
    // error with EIO, and its message is lost.
    try {
        return static_cast<ssize_t>(
            static_cast<TSequentialCookie*>(cookie)->data->Next(reinterpret_cast<unsigned char*>(buffer), count));
    } catch (const EZipError&) {
        errno = EIO;
        return -1;
    }
}

int CloseSequential(void* cookie)
{
    delete static_cast<TSequentialCookie*>(cookie);
    return 0;
}

}  // namespace

TFileHandle TZipArchive::OpenSequential(const TZipEntry& entry) const
{
    auto cookie = std::make_unique<TSequentialCookie>();
    try {
        CheckMethod(entry);
        // A bad header or an unknown method shows at once, as null with EIO; damage in the data
        // shows only later, as a read error of the stream.
        cookie->data = std::make_unique<TEntryData>(*this, entry, DataOffset(entry));
    } catch (const EZipError&) {
        errno = EIO;
        return nullptr;
    }
    // Without a seek callback the stream goes forward only, since inflating cannot step back. In
    // return it never holds the whole entry in memory.
    std::FILE* file = fopencookie(cookie.get(), "rb", {ReadSequential, nullptr, nullptr, CloseSequential});
    if (!file)
        return nullptr;
    cookie.release();
    return TFileHandle(file);
}

TFileHandle TZipArchive::Open(const TZipEntry& entry) const
{
    auto cookie = std::make_unique<TStreamCookie>();
    try {
        // Stored bytes are fetched from the archive when they are asked for, without TEntryData
        // and its check sum.
        if (entry.method == kZipStored && entry.size == entry.compressedSize) {
            cookie->fd = fd_.fd;
            cookie->start = DataOffset(entry);
            cookie->size = entry.size;
        } else {
            // Deflated data are inflated whole into memory, so that the stream can seek. A stored
            // entry whose sizes differ comes here as well, and CheckMethod refuses it.
            cookie->bytes = Read(entry);
            cookie->size = cookie->bytes.size();
            cookie->inMemory = true;
        }
    } catch (const EZipError&) {
        errno = EIO;
        return nullptr;
    }
    return StreamOf(std::move(cookie));
}
