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
#include <optional>
#include <unordered_set>

namespace {

using TKind = TFinding::TKind;
namespace fs = std::filesystem;

}  // namespace

std::optional<fs::path> PictureFileToCheck(const TQuizAnimal& animal, const fs::path& folder)
{
    const std::string_view name = animal.Name.Text();
    const std::string path = PicturePath(name);
    if (TrimPictureName(name).empty() || !StaysInPicturesFolder(path))
        return std::nullopt;
    return folder / path;
}

TPictureState InspectPicture(const fs::path& file)
{
    TPictureState state;
    TFileHandle handle(OpenRegularFile(file.c_str()));
    if (!handle) {
        state.kind = errno == ENOENT ? TPictureState::TKind::Missing : TPictureState::TKind::CannotOpen;
        state.error = errno;
        return state;
    }
    TPixelBuffer target;  // the visible part, as the quiz would take it
    TJpegOptions options;
    options.viewportWidth = kQuizPictureWidth;
    options.viewportHeight = kQuizPictureHeight;
    options.orientation = &state.orientation;
    if (DecodeJpeg(handle.get(), options, target) != TJpegResult::Decoded) {
        // A JPEG that failed here is broken, whatever its first bytes say.
        state.format = ImportablePictureFormat(file.string());
        state.kind = !state.format.empty() && state.format != "jpeg" ? TPictureState::TKind::NotJpeg
                                                                     : TPictureState::TKind::Unreadable;
        return state;
    }
    state.kind = TPictureState::TKind::Decoded;
    state.width = target.place.pictureWidth;
    state.height = target.place.pictureHeight;
    return state;
}

void DescribePicture(int record, const TQuizAnimal& animal, const TPictureState& state, const TFindingSink& sink)
{
    const bool tooLarge = state.width > kQuizPictureWidth || state.height > kQuizPictureHeight;
    if (state.kind == TPictureState::TKind::Decoded && !tooLarge && state.orientation == 1)
        return;  // the usual case, without building a label
    const std::string_view name = animal.Name.Text();
    const std::string label = RecordLabel(record, name) + ": Bild " + QuotedText(PicturePath(name));
    auto add = [&](TKind kind, const std::string& problem) {
        sink({kind, record, label + problem, std::string(name)});
    };
    switch (state.kind) {
    case TPictureState::TKind::Missing: add(TKind::PictureMissing, " fehlt"); return;
    case TPictureState::TKind::CannotOpen:
        add(TKind::PictureUnreadable, " lässt sich nicht öffnen: " + GermanSystemError(state.error));
        return;
    case TPictureState::TKind::NotJpeg:
        add(TKind::PictureNotJpeg, " ist kein lesbares JPEG, sondern ein Bild im Format " + state.format);
        return;
    case TPictureState::TKind::Unreadable: add(TKind::PictureUnreadable, " ist kein lesbares JPEG"); return;
    case TPictureState::TKind::Decoded: break;
    }
    if (tooLarge)
        add(TKind::PictureTooLarge, " ist " + std::to_string(state.width) + " × " + std::to_string(state.height) +
                                        " Pixel groß; das Quiz zeigt davon nur die Mitte, " +
                                        std::to_string(kQuizPictureWidth) + " × " +
                                        std::to_string(kQuizPictureHeight));
    if (state.orientation != 1)
        add(TKind::PictureTurned, " ist laut Exif gedreht oder gespiegelt gespeichert (Ausrichtung " +
                                      std::to_string(state.orientation) +
                                      "); das Quiz zeigt es so, wie es gespeichert ist");
}

std::vector<TFinding> CheckPicture(int record, const TQuizAnimal& animal, const fs::path& folder)
{
    std::vector<TFinding> findings;
    if (const auto file = PictureFileToCheck(animal, folder))
        DescribePicture(record, animal, InspectPicture(*file),
                        [&findings](TFinding&& f) { findings.push_back(std::move(f)); });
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
    for (std::size_t i = 0; i < records.size(); ++i) {
        for (TFinding& finding : CheckPicture(static_cast<int>(i), records[i], folder))
            sink(std::move(finding));
    }
    FindUnusedPictures(records, folder, sink);
}

void FindUnusedPictures(const TQuizAnimals& records, const fs::path& folder, const TFindingSink& sink)
{
    // Names as the directory lists them, relative to the folder: no path
    // needs building or normalising for the usual file of pics/.
    std::unordered_set<std::string> used;
    used.reserve(records.size());
    for (const TQuizAnimal& animal : records) {
        if (const std::string path = PicturePath(animal.Name.Text()); StaysInPicturesFolder(path))
            used.insert(fs::path(path).lexically_normal().generic_string());
    }

    std::vector<fs::path> unused;
    std::error_code error;
    const fs::path pictures = folder / "pics";
    for (fs::recursive_directory_iterator it(pictures, fs::directory_options::skip_permission_denied, error), end;
         !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error))
            continue;
        fs::path relative = it->path().lexically_relative(folder);
        if (!used.count(relative.generic_string()))
            unused.push_back(std::move(relative));
    }
    std::sort(unused.begin(), unused.end());
    for (const fs::path& path : unused)
        sink({TKind::UnusedPicture, -1, "Bild " + QuotedText("./" + path.generic_string()) + " gehört zu keinem Huftier", {}});
}
