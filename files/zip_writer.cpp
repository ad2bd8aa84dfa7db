// SPDX-License-Identifier: GPL-3.0-or-later
#include "zip_writer.h"
#include "german_system_error.h"

#include "regular_file.h"
#include "zip_archive.h"

#include <archive.h>
#include <archive_entry.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <vector>

#include <sys/stat.h>

namespace {

// Writes a ZIP archive to a descriptor through libarchive, one entry after another. An entry comes
// either whole from a file on disk, or is announced with its size and then filled piece by piece.
// In the second case entryLeft_ counts the bytes still owed, and neither a new entry nor the end
// of the archive is accepted until it is 0. Finish must be called last, as it is what reports
// whether the archive was completed.
constexpr std::size_t kWritePiece = 64 * 1024;

struct TEntryFree {
    void operator()(archive_entry* entry) const { archive_entry_free(entry); }
};

// libarchive's reason, which it may not have.
std::string Reason(archive* archive)
{
    const char* reason = archive_error_string(archive);
    return reason ? reason : "libarchive";
}

}  // namespace

// The calls run in order and stop at the first failure, so a null archive_ reaches none of them.
// The format is chosen before its option is set, and block sizes before the archive is opened. A
// last block size of 1 keeps the end from being padded to a full block.
TZipWriter::TZipWriter(int fd, const std::string& archiveName, std::optional<std::size_t> writeBytes)
    : archiveName_(archiveName), archive_(archive_write_new())
{
    if (!archive_ || archive_write_set_format_zip(archive_) != ARCHIVE_OK ||
        (writeBytes && archive_write_set_bytes_per_block(archive_, static_cast<int>(*writeBytes)) != ARCHIVE_OK) ||
        archive_write_set_options(archive_, "zip:hdrcharset=UTF-8") != ARCHIVE_OK ||
        archive_write_set_bytes_in_last_block(archive_, 1) != ARCHIVE_OK ||
        archive_write_open_fd(archive_, fd) != ARCHIVE_OK)
        throw EZipError("„" + archiveName_ + "“ lässt sich nicht anlegen: " +
                        (archive_ && archive_error_string(archive_) ? archive_error_string(archive_) : "libarchive") + ".");
}

// Freeing also closes an archive that is still open, but the result is dropped here; only Finish
// turns a failed close into an error.
TZipWriter::~TZipWriter() { archive_write_free(archive_); }

void TZipWriter::AddFile(const std::string& name, const std::string& sourcePath, TMethod method)
{
    RequireWholeEntry();
    auto fail = [&](const std::string& reason) {
        throw EZipError("„" + archiveName_ + "“ lässt sich nicht schreiben: „" + sourcePath + "“ " + reason + ".");
    };
    TFileHandle source(OpenRegularFile(sourcePath.c_str()));
    // Taken from the open stream, not from the path, so size and time belong to the very file that
    // is read below.
    struct stat status;
    if (!source || fstat(fileno(source.get()), &status) != 0)
        fail(std::string("lässt sich nicht lesen: ") + GermanSystemError(errno));
    std::unique_ptr<archive_entry, TEntryFree> entry(archive_entry_new());
    archive_entry_set_pathname_utf8(entry.get(), name.c_str());
    archive_entry_set_filetype(entry.get(), AE_IFREG);
    archive_entry_set_perm(entry.get(), 0644);
    archive_entry_set_size(entry.get(), status.st_size);
    archive_entry_set_mtime(entry.get(), status.st_mtime, 0);
    // Set anew for each entry and before its header, because libarchive applies the method to the
    // entries that follow.
    if (method == TMethod::Store)
        archive_write_zip_set_compression_store(archive_);
    else
        archive_write_zip_set_compression_deflate(archive_);
    if (archive_write_header(archive_, entry.get()) != ARCHIVE_OK)
        fail(std::string("lässt sich nicht aufnehmen: ") + archive_error_string(archive_));
    // Exactly the size given in the header: a file that grows meanwhile is
    // cut, one that shrinks is refused.
    std::vector<char> buffer(kWritePiece);
    auto left = static_cast<std::uint64_t>(status.st_size);
    while (left > 0) {
        // A source of 150000 bytes goes in as 65536, 65536 and 18928. An empty one skips the loop
        // and leaves an entry without data.
        const std::size_t want = left < buffer.size() ? static_cast<std::size_t>(left) : buffer.size();
        const std::size_t got = std::fread(buffer.data(), 1, want, source.get());
        // A short but non-empty read is simply carried on; only 0 bytes with some still owed ends
        // in an error.
        if (got == 0)
            fail("ist beim Lesen kürzer geworden");
        if (archive_write_data(archive_, buffer.data(), got) != static_cast<la_ssize_t>(got))
            fail(std::string("lässt sich nicht aufnehmen: ") + archive_error_string(archive_));
        // got is at most want, and want at most left, so this cannot wrap.
        left -= got;
    }
}

// Announces an entry whose data follows through Write, in exactly `size` bytes altogether. Having
// no source file, it takes the current time as the entry's time.
void TZipWriter::Begin(const std::string& name, std::uint64_t size, TMethod method)
{
    RequireWholeEntry();
    std::unique_ptr<archive_entry, TEntryFree> entry(archive_entry_new());
    archive_entry_set_pathname_utf8(entry.get(), name.c_str());
    archive_entry_set_filetype(entry.get(), AE_IFREG);
    archive_entry_set_perm(entry.get(), 0644);
    archive_entry_set_size(entry.get(), static_cast<la_int64_t>(size));
    archive_entry_set_mtime(entry.get(), std::time(nullptr), 0);
    if (method == TMethod::Store)
        archive_write_zip_set_compression_store(archive_);
    else
        archive_write_zip_set_compression_deflate(archive_);
    if (archive_write_header(archive_, entry.get()) != ARCHIVE_OK)
        throw EZipError("„" + archiveName_ + "“ lässt sich nicht schreiben: „" + name + "“ lässt sich nicht aufnehmen: " +
                        Reason(archive_) + ".");
    // Recorded only once the header is accepted, so a refused entry leaves no bytes owed.
    entryName_ = name;
    entryLeft_ = size;
}

void TZipWriter::Write(std::string_view bytes)
{
    // Refused before anything is passed on: after Begin with 10 and a Write of 6, 4 are left, and
    // a Write of 5 throws with the count still at 4. This also keeps the subtraction below from
    // wrapping.
    if (bytes.size() > entryLeft_)
        throw EZipError("„" + archiveName_ + "“ lässt sich nicht schreiben: „" + entryName_ +
                        "“ ist länger als angekündigt.");
    // An empty piece is allowed and does nothing. A count other than the full piece is an error,
    // not a reason to try again.
    if (!bytes.empty() &&
        archive_write_data(archive_, bytes.data(), bytes.size()) != static_cast<la_ssize_t>(bytes.size()))
        throw EZipError("„" + archiveName_ + "“ lässt sich nicht schreiben: „" + entryName_ + "“ lässt sich nicht aufnehmen: " +
                        Reason(archive_) + ".");
    entryLeft_ -= bytes.size();
}

// The header already states the size, so an entry must be filled before another begins or the
// archive ends. One announced with size 0 is complete at once.
void TZipWriter::RequireWholeEntry()
{
    if (entryLeft_ != 0)
        throw EZipError("„" + archiveName_ + "“ lässt sich nicht schreiben: „" + entryName_ +
                        "“ ist kürzer als angekündigt.");
}

void TZipWriter::Finish()
{
    RequireWholeEntry();
    // Closing writes the central directory, without which the file is no complete ZIP archive.
    if (archive_write_close(archive_) != ARCHIVE_OK)
        throw EZipError("„" + archiveName_ + "“ lässt sich nicht schreiben: " +
                        (archive_error_string(archive_) ? archive_error_string(archive_) : "libarchive") + ".");
}
