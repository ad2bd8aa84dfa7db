// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>

struct archive;

// Writes a ZIP archive to an open file descriptor with libarchive, entry by
// entry, reading each file in pieces. Names are stored as UTF-8. Every error
// is raised as EZipError with a German text naming the file and the reason.
class TZipWriter {
public:
    TZipWriter(int fd, const std::string& archiveName);
    ~TZipWriter();
    TZipWriter(const TZipWriter&) = delete;
    TZipWriter& operator=(const TZipWriter&) = delete;

    enum class TMethod { Store, Deflate };

    // Adds the regular file at `sourcePath` as `name`.
    void AddFile(const std::string& name, const std::string& sourcePath, TMethod method);

    // Writes the central directory; the archive is whole only after this.
    void Finish();

private:
    std::string archiveName_;
    archive* archive_;
};
