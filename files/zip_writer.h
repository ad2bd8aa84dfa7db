// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct archive;

// Writes a ZIP archive to an open file descriptor with libarchive, entry by
// entry, reading each file in pieces. Names are stored as UTF-8. Every error
// is raised as EZipError with a German text naming the file and the reason.
class TZipWriter {
public:
    // `writeBytes`, when given, is how much goes to the file in one write
    // (libarchive's own blocks otherwise): the system spends far less on
    // each byte of large writes, for a buffer of that size.
    TZipWriter(int fd, const std::string& archiveName, std::optional<std::size_t> writeBytes = std::nullopt);
    ~TZipWriter();
    TZipWriter(const TZipWriter&) = delete;
    TZipWriter& operator=(const TZipWriter&) = delete;

    enum class TMethod { Store, Deflate };

    // Adds the regular file at `sourcePath` as `name`.
    void AddFile(const std::string& name, const std::string& sourcePath, TMethod method);

    // Begins the entry `name` of exactly `size` bytes, made now, which
    // Write then takes in pieces.
    void Begin(const std::string& name, std::uint64_t size, TMethod method);
    void Write(std::string_view bytes);
    void AddBytes(const std::string& name, std::string_view bytes, TMethod method)
    {
        Begin(name, bytes.size(), method);
        Write(bytes);
    }

    // Writes the central directory; the archive is whole only after this.
    void Finish();

private:
    // The entry written with Begin and Write must be whole before the next.
    void RequireWholeEntry();

    std::string archiveName_;
    archive* archive_;
    std::string entryName_;
    std::uint64_t entryLeft_ = 0;
};
