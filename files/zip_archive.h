// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "regular_file.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// A ZIP archive from an untrusted source, read where it lies: its central
// directory when it is opened, an entry's data only when it is asked for,
// all through the one descriptor opened first, so that what was checked is
// what is read. Every error is a German text naming the archive and the
// reason.

struct TZipEntry {
    // From the central directory, in UTF-8: names without the UTF-8 flag
    // that are not valid UTF-8 are read as CP437, as the ZIP format says.
    // Folders separated by "/".
    std::string name;
    std::uint64_t size = 0;  // uncompressed, as the directory declares it
    std::uint64_t compressedSize = 0;
    std::uint64_t localHeader = 0;  // offset in the file
    std::uint32_t crc = 0;
    std::uint16_t method = 0;  // 0 stored, 8 deflated
    bool regular = false;  // a plain file: no folder, link or device
    bool folder = false;
};

inline constexpr std::uint16_t kZipStored = 0;
inline constexpr std::uint16_t kZipDeflated = 8;

struct TZipLimits {
    std::size_t maxEntries = 0;
    std::uint64_t maxArchiveBytes = 0;
    std::size_t maxNameBytes = 1024;  // far beyond a path any archive needs
};

class EZipError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TZipArchive {
public:
    // Opens the archive at `path` and reads its central directory, without
    // reading any entry's data. Refuses, with EZipError, a file that is no
    // complete ZIP archive, beyond a limit, with an encrypted entry, or a
    // name that is absolute, has a ".." component or a NUL: whatever an
    // archive holds, its names can then be joined to a folder without
    // leaving it.
    TZipArchive(const std::string& path, const TZipLimits& limits);
    ~TZipArchive();
    TZipArchive(const TZipArchive&) = delete;
    TZipArchive& operator=(const TZipArchive&) = delete;

    const std::string& Path() const { return path_; }
    std::uint64_t FileBytes() const { return fileBytes_; }
    const std::vector<TZipEntry>& Entries() const { return entries_; }

    // The data of an entry of Entries(), whole: exactly its declared size,
    // its check sum tested. Raises EZipError, also for a local header that
    // names another entry, and for a method other than stored or deflated.
    std::string Read(const TZipEntry& entry) const;

    // The data of an entry as a stream, for readers that read as they go: a
    // stored entry straight from its place in the archive (its check sum is
    // then not tested, as nothing reads it whole), a deflated one inflated
    // whole into memory first and tested. Null with errno set (EIO for
    // damaged data) where Read would raise. Safe on several threads.
    TFileHandle Open(const TZipEntry& entry) const;

    // Reads an entry through and tests it, keeping none of its data. Raises
    // EZipError as Read does.
    void Check(const TZipEntry& entry) const;
    // The data as a stream read front to back, for an entry too large to
    // hold: a deflated one inflated as it is read, and tested at its end
    // (a read error then). It cannot seek.
    TFileHandle OpenSequential(const TZipEntry& entry) const;

    class TEntryData;

private:
    void CheckMethod(const TZipEntry& entry) const;
    std::uint64_t DataOffset(const TZipEntry& entry) const;
    void ReadAt(std::uint64_t offset, void* bytes, std::size_t count) const;

    struct TDescriptor {
        int fd = -1;
        ~TDescriptor();
    };

    std::string path_;
    TDescriptor fd_;
    std::uint64_t fileBytes_ = 0;
    std::uint64_t directoryStart_ = 0;  // where entries' data must end
    std::vector<TZipEntry> entries_;
};
