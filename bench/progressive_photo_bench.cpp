// SPDX-License-Identifier: GPL-3.0-or-later
// Progressive photos, which libjpeg reads whole before their first row:
// shown in the quiz against a plain libjpeg crop decode of the same file, and
// imported as a quiz picture against a plain 1/8-scaled decode, the floor of
// an import, which holds no more than the import did with libjpeg's buffer.
// Peak memory is the resident memory that one decode adds, in a child
// process (VmHWM after a first decode, less VmRSS before the second).
#include "bench_report.h"
#include "camera_photo.h"
#include "plain_jpeg_decode.h"
#include "pictures/picture_import.h"
#include "pictures/picture_loader.h"
#include "tests/fixtures/jpeg_writer.h"
#include "tests/fixtures/temp_folder.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct TPhoto {
    const char* name;
    int width, height, hSampling, vSampling;
    std::string path;
};

TPhoto gPhoto444{"6000x4000 4:4:4", 6000, 4000, 1, 1, {}};
TPhoto gPhoto420{"6000x4000 4:2:0", 6000, 4000, 2, 2, {}};
TPhoto gLarge444{"8000x6000 4:4:4", 8000, 6000, 1, 1, {}};
std::string gSmall;

// Either fails by raising, which fails its target.
void ShowPicture(const void* path)
{
    const TVisiblePicture picture = LoadVisiblePicture(*static_cast<const std::string*>(path), 400, 400);
    Require(!picture.pixels.isNull(), "no picture shown");
}

void ImportPicture(const void* path)
{
    Require(!ImportPictureAsJpeg(*static_cast<const std::string*>(path), 400, 400).empty(), "no JPEG imported");
}

void PlainCrop(const void* path) { PlainJpegCropDecode(*static_cast<const std::string*>(path), 400, 400); }
void PlainEighth(const void* path) { PlainJpegDecode(*static_cast<const std::string*>(path), 8); }

struct TPeaks {
    long shown, plainCrop, imported, plainEighth;
};

// A decode that fails ends the child; its peak then reads as -1.
TPeaks MeasurePeaks(const TPhoto& photo)
{
    const TPeaks peaks{PeakKilobytesOf(ShowPicture, &photo.path), PeakKilobytesOf(PlainCrop, &photo.path),
                       PeakKilobytesOf(ImportPicture, &photo.path), PeakKilobytesOf(PlainEighth, &photo.path)};
    std::printf("Peak memory, %s progressive: shown %ld kB (plain crop decode %ld kB), imported %ld kB "
                "(plain 1/8 decode %ld kB)\n",
                photo.name, peaks.shown, peaks.plainCrop, peaks.imported, peaks.plainEighth);
    return peaks;
}

// Not measured where either side failed, which fails a target.
double PeakRatio(long ours, long base)
{
    return ours > 0 && base > 0 ? static_cast<double>(ours) / base : kNotMeasured;
}

}  // namespace

int main()
{
    TTempFolder folder;
    for (TPhoto* photo : {&gPhoto444, &gPhoto420, &gLarge444}) {
        TJpegRecipe recipe;
        recipe.width = photo->width, recipe.height = photo->height, recipe.quality = 92;
        recipe.hSampling = photo->hSampling, recipe.vSampling = photo->vSampling;
        recipe.pixel = CameraPixel, recipe.progressive = true;
        const std::string file = std::to_string(photo->width) + "_" + std::to_string(photo->hSampling) + ".jpg";
        photo->path = (folder / file).string();
        const std::string bytes = EncodeTestJpeg(recipe);
        folder.Write(file, bytes);
        std::printf("Progressive camera photo %s: %.1f MB\n", photo->name, bytes.size() / 1e6);
    }
    gSmall = (folder / "small.jpg").string();
    TJpegRecipe small;
    small.width = 400, small.height = 400, small.quality = 90;
    folder.Write("small.jpg", EncodeTestJpeg(small));

    const TPeaks p444 = MeasurePeaks(gPhoto444);
    const TPeaks p420 = MeasurePeaks(gPhoto420);
    const TPeaks large = MeasurePeaks(gLarge444);
    const long smallPeak = PeakKilobytesOf(ShowPicture, &gSmall);
    std::printf("Peak memory, 400x400 picture shown: %ld kB\n\n", smallPeak);

    // All of it is the processor's work on this one thread. A decode takes
    // about 0.4 s: fewer pairs than usual.
    TPairing pairing;
    pairing.pairs = 11;
    const auto show = [](const TPhoto& photo) { return [&photo] { ShowPicture(&photo.path); }; };
    const auto import = [](const TPhoto& photo) { return [&photo] { ImportPicture(&photo.path); }; };
    const auto crop = [](const TPhoto& photo) { return [&photo] { PlainCrop(&photo.path); }; };
    const auto eighth = [](const TPhoto& photo) { return [&photo] { PlainEighth(&photo.path); }; };
    const std::vector<TTarget> targets = {
        {"P1. 6000x4000 progressive 4:4:4 shown: peak / plain crop decode's", PeakRatio(p444.shown, p444.plainCrop),
         0.125},
        PairedTarget("P1. its time / plain crop decode's", 1.0, show(gPhoto444), crop(gPhoto444), pairing),
        {"P2. the same photo imported: peak / plain 1/8 decode's", PeakRatio(p444.imported, p444.plainEighth),
         0.125},
        PairedTarget("P2. its time / plain 1/8 decode's", 1.1, import(gPhoto444), eighth(gPhoto444), pairing),
        {"P3. 8000x6000 progressive 4:4:4 shown: peak / (400x400 peak + 40 MB)",
         PeakRatio(large.shown, smallPeak + 40L * 1024), 1.0},
        {"P3. the same photo imported: peak / plain 1/8 decode's", PeakRatio(large.imported, large.plainEighth),
         0.125},
    };
    // 4:2:0 for comparison, without targets: libjpeg's buffer is half as
    // large there, while the masks of non-zero coefficients stay 8 bytes a
    // luma block, and at 1/8 the chroma blocks shrink to 2 x 2 pixels,
    // whose inverse DCT reads 25 coefficients, not one.
    std::printf("\n4:2:0: shown, peak %.3f of a plain crop decode's; imported, peak %.3f of a plain 1/8 decode's\n",
                PeakRatio(p420.shown, p420.plainCrop), PeakRatio(p420.imported, p420.plainEighth));
    PrintPaired("4:2:0 shown / plain crop decode", show(gPhoto420), crop(gPhoto420), pairing);
    PrintPaired("4:2:0 imported / plain 1/8 decode", import(gPhoto420), eighth(gPhoto420), pairing);
    return PrintTargets(targets);
}
