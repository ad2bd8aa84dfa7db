// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue_checks.h"

#include "catalogue/picture_path.h"
#include "files/regular_file.h"
#include "german_text.h"
#include "pictures/jpeg_region_decoder.h"
#include "pictures/picture_import.h"
#include "pictures/pixel_buffer.h"
#include "pictures/quiz_picture_size.h"

#include <algorithm>
#include <cerrno>
#include <unordered_set>

namespace {

using TKind = TFinding::TKind;
namespace fs = std::filesystem;


}  // namespace

std::vector<TFinding> CheckPicture(int record, const TQuizAnimal& animal, const fs::path& folder)
{
    std::vector<TFinding> findings;
    const std::string_view name = animal.Name.Text();
    const std::string path = PicturePath(name);
    if (TrimPictureName(name).empty() || !StaysInPicturesFolder(path))
        return findings;
    const std::string label = RecordLabel(record, name) + ": Bild " + QuotedText(path);
    auto add = [&](TKind kind, const std::string& problem) {
        findings.push_back({kind, record, label + problem, std::string(name)});
    };
    // Set once the picture's size is known.
    bool beyondImport = false;
    auto addMendable = [&](TKind kind, const std::string& problem) {
        add(kind, problem);
        findings.back().beyondImport = beyondImport;
    };

    TFileHandle file(OpenRegularFile((folder / path).c_str()));
    if (!file) {
        if (errno == ENOENT)
            add(TKind::PictureMissing, " fehlt");
        else
            add(TKind::PictureUnreadable, " lässt sich nicht öffnen: " + GermanSystemError(errno));
        return findings;
    }
    TPixelBuffer target;  // the visible part, as the quiz would take it
    int orientation = 1;
    TJpegOptions options;
    options.viewportWidth = kQuizPictureWidth;
    options.viewportHeight = kQuizPictureHeight;
    options.orientation = &orientation;
    if (DecodeJpeg(file.get(), options, target) != TJpegResult::Decoded) {
        // A JPEG that failed here is broken, whatever its first bytes say.
        const std::string format = ImportablePictureFormat((folder / path).string());
        if (!format.empty() && format != "jpeg")
            add(TKind::PictureNotJpeg, " ist kein lesbares JPEG, sondern ein Bild im Format " + format);
        else
            add(TKind::PictureUnreadable, " ist kein lesbares JPEG");
        return findings;
    }
    const TPicturePlacement& place = target.place;
    beyondImport = !FitsWholeJpegDecode(place.pictureWidth, place.pictureHeight);
    if (place.pictureWidth > kQuizPictureWidth || place.pictureHeight > kQuizPictureHeight)
        addMendable(TKind::PictureTooLarge, " ist " + std::to_string(place.pictureWidth) + " × " +
                                        std::to_string(place.pictureHeight) +
                                        " Pixel groß; das Quiz zeigt davon nur die Mitte, " +
                                        std::to_string(kQuizPictureWidth) + " × " +
                                        std::to_string(kQuizPictureHeight));
    if (orientation != 1)
        addMendable(TKind::PictureTurned, " ist laut Exif gedreht oder gespiegelt gespeichert (Ausrichtung " +
                                      std::to_string(orientation) +
                                      "); das Quiz zeigt es so, wie es gespeichert ist");
    return findings;
}

std::vector<TFinding> CheckPictures(const TQuizAnimals& records, const fs::path& folder)
{
    std::vector<TFinding> findings;
    CheckPictures(records, folder, [&findings](TFinding&& f) { findings.push_back(std::move(f)); });
    return findings;
}

void CheckPictures(const TQuizAnimals& records, const fs::path& folder, const TFindingSink& sink)
{
    std::unordered_set<std::string> used;
    used.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        for (TFinding& finding : CheckPicture(static_cast<int>(i), records[i], folder))
            sink(std::move(finding));
        if (const std::string path = PicturePath(records[i].Name.Text()); StaysInPicturesFolder(path))
            used.insert((folder / path).lexically_normal().native());
    }

    std::vector<fs::path> unused;
    std::error_code error;
    const fs::path pictures = folder / "pics";
    for (fs::recursive_directory_iterator it(pictures, fs::directory_options::skip_permission_denied, error), end;
         !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error) && !used.count(it->path().lexically_normal().native()))
            unused.push_back(it->path().lexically_relative(folder));
    }
    std::sort(unused.begin(), unused.end());
    for (const fs::path& path : unused)
        sink({TKind::UnusedPicture, -1, "Bild " + QuotedText("./" + path.generic_string()) + " gehört zu keinem Huftier", {}});
}
