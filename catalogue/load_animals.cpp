#include "load_animals.h"

#include "files/regular_file.h"
#include "io_error.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include <sys/stat.h>

namespace {

constexpr std::size_t kRecordsPerRead = 4096;

}  // namespace

void ApplyShortNameRule(TQuizAnimal& animal)
{
    const std::string_view shortName = animal.ShortName.Text();
    if (!shortName.empty() && shortName.front() == '-')
        animal.ShortName.Assign(animal.Name.Text());
}

void LoadAnimals(TQuizAnimals& Animals)
{
    LoadAnimalsFrom(kCatalogueFileName, Animals);
}

void LoadAnimalsFrom(const std::string& path, TQuizAnimals& Animals)
{
    auto applyRule = [&Animals] {
        for (TQuizAnimal& animal : Animals)
            ApplyShortNameRule(animal);
    };
    try {
        ReadCatalogueRecords(path, Animals);
    } catch (const EInOutError&) {
        applyRule();  // to the records read before the failure, which stay
        throw;
    }
    applyRule();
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
