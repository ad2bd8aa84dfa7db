// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue_file.h"

#include "files/regular_file.h"
#include "io_error.h"

#include <cerrno>
#include <cstring>

// Splits a catalogue's bytes into whole 67-byte records and a remainder, and joins them again
// unchanged: ReadCatalogueFile loads a bounded file and hands it to CatalogueFromBytes, whose
// inverse is Bytes, as both copy the records as raw memory.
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
    std::string bytes;
    if (const int error = ReadWholeFile(file.get(), kMaxCatalogueFileBytes, bytes); error != 0)
        throw EInOutError(error == EFBIG ? "File too large" : "Disk read error", error);
    return CatalogueFromBytes(bytes);
}

TCatalogueFile CatalogueFromBytes(std::string_view bytes)
{
    TCatalogueFile catalogue;
    const std::size_t whole = bytes.size() / kQuizAnimalRecordSize;
    catalogue.records.resize(whole);
    if (whole > 0)  // an empty vector's data() may be null, which memcpy must not get
        std::memcpy(catalogue.records.data(), bytes.data(), whole * kQuizAnimalRecordSize);
    // 140 bytes give two records and 6 trailing bytes. Empty input gives neither, since substr
    // accepts a start equal to the size.
    catalogue.trailing = std::string(bytes.substr(whole * kQuizAnimalRecordSize));
    return catalogue;
}
