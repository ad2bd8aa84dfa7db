// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

// A ZIP archive from an untrusted source, read with libarchive. Every error
// is a German text that names the archive and the reason.

struct TZipEntry {
    std::string name;  // as stored, entries' folders separated by "/"
    std::uint64_t size = 0;  // the uncompressed size the archive declares
    bool regular = false;  // a plain file: no folder, link or device
    bool folder = false;
};

struct TZipLimits {
    std::size_t maxEntries = 0;
    std::uint64_t maxArchiveBytes = 0;
    std::size_t maxNameBytes = 1024;  // far beyond a path any archive needs
};

class EZipError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The entries of the archive at `path` from its central directory, without
// reading their data. Refuses, with EZipError, a file that is no complete
// ZIP archive, beyond a limit, with an encrypted entry, an absolute name or
// one with a ".." component: whatever an archive holds, its names can then
// be joined to a folder without leaving it.
std::vector<TZipEntry> ListZipEntries(const std::string& path, const TZipLimits& limits);

// Where the data of one chosen entry goes: a new file `target` (a path
// relative to the folder given to ExtractZipEntries, whose folders exist),
// holding at most the entry's declared size.
struct TZipExtraction {
    std::string entry;
    std::string target;
};

// Writes the data of each chosen entry to its target below `folder`, in the
// archive's order, creating each file anew (never through a link, never
// over a file), read in pieces so that memory stays small. After each file
// `written` is told its extraction; it returns false to stop there. An entry
// whose data is cut, fails its check sum, or is larger than its declared
// size raises EZipError and is removed again; the files written until then
// stay, for the caller to remove with the folder.
void ExtractZipEntries(const std::string& path, const std::string& folder,
                       const std::vector<TZipExtraction>& extractions,
                       const std::function<bool(const TZipExtraction&)>& written = {});
