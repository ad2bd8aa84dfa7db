// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue_file.h"

#include "files/regular_file.h"
#include "io_error.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>

std::string TCatalogueFile::Bytes() const
{
    std::string bytes(reinterpret_cast<const char*>(records.data()),
                      records.size() * sizeof(TQuizAnimal));
    bytes += trailing;
    return bytes;
}

TCatalogueFile ReadCatalogueFile(const std::string& path)
{
    TFileHandle file(OpenRegularFile(path.c_str()));
    if (!file)
        throw CatalogueOpenError(errno);
    struct stat status;
    if (fstat(fileno(file.get()), &status) != 0)
        throw EInOutError("Disk read error", errno);
    if (static_cast<unsigned long long>(status.st_size) > kMaxCatalogueFileBytes)
        throw EInOutError("File too large", EFBIG);

    // Read to the end rather than trust the size: the file may change.
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, file.get());
        bytes.append(buffer, got);
        if (bytes.size() > kMaxCatalogueFileBytes)
            throw EInOutError("File too large", EFBIG);
        if (got < sizeof buffer) {
            if (std::ferror(file.get()))
                throw EInOutError("Disk read error", errno != 0 ? errno : EIO);
            break;
        }
    }

    TCatalogueFile catalogue;
    const std::size_t whole = bytes.size() / kQuizAnimalRecordSize;
    catalogue.records.resize(whole);
    if (whole > 0)  // an empty vector's data() may be null, which memcpy must not get
        std::memcpy(catalogue.records.data(), bytes.data(), whole * kQuizAnimalRecordSize);
    catalogue.trailing = bytes.substr(whole * kQuizAnimalRecordSize);
    return catalogue;
}
