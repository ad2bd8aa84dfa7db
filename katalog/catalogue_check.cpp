/*
 * Walks the records of a catalogue once and gathers German finding texts in record order, then
 * adds the levels that no animal is in. For each record CheckCatalogue looks at the length bytes,
 * the levels, the name and the picture path, and opens the picture only when asked to and when its
 * path stays in the folder. PictureProblem decodes into a target that throws the pixels away, so
 * the result alone matters. An empty result means no findings.
 */
#include "catalogue_check.h"

#include "catalogue/picture_path.h"
#include "files/regular_file.h"
#include "pictures/jpeg_region_decoder.h"

#include <cstdio>
#include <map>
#include <memory>

namespace {

// Accepts any picture; only readability is checked.
class TDiscardingTarget : public TPixelTarget {
public:
    std::uint32_t* Allocate(const TPicturePlacement& placement, std::size_t& strideBytes) noexcept override
    {
        // Holds the whole picture, not one row: 400 × 400 takes 160000 pixels with a stride of
        // 1600 bytes. The cast comes first so that the product is computed as std::size_t.
        row_.assign(static_cast<std::size_t>(placement.width) * placement.height, 0);
        strideBytes = static_cast<std::size_t>(placement.width) * 4;
        return row_.data();
    }

private:
    std::vector<std::uint32_t> row_;
};

std::string Record(int number, const TQuizAnimal& animal)
{
    return "Datensatz " + std::to_string(number) + " (\"" + std::string(animal.Name.Text()) + "\"): ";
}

void CheckLengths(int number, const TQuizAnimal& animal, std::vector<std::string>& findings)
{
    // The stored length byte is compared as it is, since it can exceed what its field has room
    // for.
    const struct {
        const char* field;
        unsigned length;
        std::size_t capacity;
    } fields[] = {{"Name", animal.Name.length, kNameCapacity},
                  {"Kurzname", animal.ShortName.length, kNameCapacity},
                  {"Level", animal.Levels.length, kLevelsCapacity}};
    for (const auto& f : fields) {
        if (f.length > f.capacity)
            findings.push_back(Record(number, animal) + "Längenbyte " + std::to_string(f.length) +
                               " des Felds " + f.field + " ist größer als " +
                               std::to_string(f.capacity));
    }
}

std::string PictureProblem(const std::filesystem::path& folder, const std::string& path)
{
    TFileHandle file(OpenRegularFile((folder / path).c_str()));
    if (!file)
        return "Bild \"" + path + "\" fehlt";
    TDiscardingTarget target;
    if (DecodeVisibleJpeg(file.get(), 400, 400, target) != TJpegResult::Decoded)
        return "Bild \"" + path + "\" ist kein lesbares JPEG";
    return {};
}

}  // namespace

std::vector<std::string> CheckCatalogue(const TQuizAnimals& records,
                                        const std::filesystem::path& folder, bool checkPictures)
{
    std::vector<std::string> findings;
    std::map<std::string, int> firstWithName;
    // Indexed by the level digit itself, 1 to 4; slot 0 stays unused.
    int animalsInLevel[5] = {};
    int number = 0;
    for (const TQuizAnimal& animal : records) {
        ++number;
        CheckLengths(number, animal, findings);

        bool inSomeLevel = false;
        // Each level is looked up once, so Levels "113" counts the animal once in level 1 and once
        // in level 3.
        for (char level = '1'; level <= '4'; ++level) {
            if (animal.Levels.Text().find(level) != std::string_view::npos) {
                ++animalsInLevel[level - '0'];
                inSomeLevel = true;
            }
        }
        if (!inSomeLevel)
            findings.push_back(Record(number, animal) + "in keinem Level");

        const std::string name(animal.Name.Text());
        // emplace leaves an existing entry alone, so a third animal of the same name is also
        // reported against the first.
        if (const auto [at, fresh] = firstWithName.emplace(name, number); !fresh)
            findings.push_back(Record(number, animal) + "derselbe Name wie Datensatz " +
                               std::to_string(at->second));

        const std::string path = PicturePath(name);
        // A path that leads out of the folder is reported and never opened.
        if (!StaysInPicturesFolder(path)) {
            findings.push_back(Record(number, animal) + "Bildpfad \"" + path +
                               "\" führt aus pics/ hinaus");
        } else if (checkPictures) {
            if (std::string problem = PictureProblem(folder, path); !problem.empty())
                findings.push_back(Record(number, animal) + problem);
        }
    }
    // A catalogue without records ends up here with four findings.
    for (int level = 1; level <= 4; ++level) {
        if (animalsInLevel[level] == 0)
            findings.push_back("Level " + std::to_string(level) + " hat keine Huftiere");
    }
    return findings;
}
