// SPDX-License-Identifier: GPL-3.0-or-later
#include "load_animals.h"

#include "animal_naming.h"
#include "files/regular_file.h"
#include "io_error.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include <sys/stat.h>

namespace {

constexpr std::size_t kRecordsPerRead = 4096;

// Runs `read`, then applies the short-name rule to every record read whole.
// After a failed read the last element is the one whose read failed: it stays
// as read, zero-filled where the read did not reach.
template <class TRead>
void ReadWithShortNameRule(TQuizAnimals& Animals, TRead read)
{
    auto applyRule = [&Animals](std::size_t count) {
        for (std::size_t i = 0; i < count; ++i)
            ApplyShortNameRule(Animals[i]);
    };
    try {
        read();
    } catch (const EInOutError&) {
        applyRule(Animals.empty() ? 0 : Animals.size() - 1);
        throw;
    }
    applyRule(Animals.size());
}

}  // namespace

void ApplyShortNameRule(TQuizAnimal& animal)
{
    if (MeansNoShortName(animal.ShortName.Text()))
        animal.ShortName.Assign(animal.Name.Text());
}

void LoadAnimals(TQuizAnimals& Animals)
{
    LoadAnimalsFrom(kCatalogueFileName, Animals);
}

void LoadAnimalsFrom(const std::string& path, TQuizAnimals& Animals)
{
    ReadWithShortNameRule(Animals, [&] { ReadCatalogueRecords(path, Animals); });
}

void LoadAnimalsFromStream(std::FILE* file, TQuizAnimals& Animals)
{
    ReadWithShortNameRule(Animals, [&] { ReadCatalogueStream(file, Animals); });
}

void ReadCatalogueRecords(const std::string& path, TQuizAnimals& Animals)
{
    Animals.clear();
    // Read-only, so that a catalogue on read-only media loads.
    TFileHandle file(OpenRegularFile(path.c_str()));
    if (!file)
        throw CatalogueOpenError(errno);
    struct stat status;
    if (fstat(fileno(file.get()), &status) == 0 && status.st_size > 0)
        Animals.reserve(static_cast<std::size_t>(status.st_size) / kQuizAnimalRecordSize + kRecordsPerRead);
    ReadCatalogueStream(file.get(), Animals);
}

void ReadCatalogueStream(std::FILE* file, TQuizAnimals& Animals)
{
    Animals.clear();
    for (;;) {
        const std::size_t first = Animals.size();
        Animals.resize(first + kRecordsPerRead);
        auto* target = reinterpret_cast<unsigned char*>(Animals.data() + first);
        const std::size_t wanted = kRecordsPerRead * kQuizAnimalRecordSize;
        const std::size_t got = std::fread(target, 1, wanted, file);
        const std::size_t whole = got / kQuizAnimalRecordSize;

        if (got < wanted && std::ferror(file)) {
            // Keep what was read, and the record that failed, zero-filled
            // where the read did not reach.
            const std::size_t partial = got % kQuizAnimalRecordSize;
            Animals.resize(first + whole + 1);
            std::memset(target + whole * kQuizAnimalRecordSize + partial, 0,
                        kQuizAnimalRecordSize - partial);
            throw EInOutError("Disk read error");
        }
        // Bytes after the last whole record are ignored.
        Animals.resize(first + whole);
        if (got < wanted)
            break;
    }
}
