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

void ShowPicture(const void* path)
{
    const TVisiblePicture picture = LoadVisiblePicture(*static_cast<const std::string*>(path), 400, 400);
    benchmark::DoNotOptimize(picture.pixels.constBits());
}

void ImportPicture(const void* path)
{
    benchmark::DoNotOptimize(ImportPictureAsJpeg(*static_cast<const std::string*>(path), 400, 400));
}

void PlainCrop(const void* path) { PlainJpegCropDecode(*static_cast<const std::string*>(path), 400, 400); }
void PlainEighth(const void* path) { PlainJpegScaledDecode(*static_cast<const std::string*>(path), 8); }

void BM_ShowPicture(benchmark::State& state, const std::string* path)
{
    for (auto _ : state)
        ShowPicture(path);
}

void BM_ImportPicture(benchmark::State& state, const std::string* path)
{
    for (auto _ : state)
        ImportPicture(path);
}

BENCHMARK_CAPTURE(BM_PlainJpegCrop400x400, Progressive444, &gPhoto444.path)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShowPicture, Progressive444, &gPhoto444.path)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlainJpegCrop400x400, Progressive420, &gPhoto420.path)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShowPicture, Progressive420, &gPhoto420.path)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlainJpegEighthDecode, Progressive444, &gPhoto444.path)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportPicture, Progressive444, &gPhoto444.path)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlainJpegEighthDecode, Progressive420, &gPhoto420.path)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportPicture, Progressive420, &gPhoto420.path)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShowPicture, Large444, &gLarge444.path)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportPicture, Large444, &gLarge444.path)->Unit(benchmark::kMillisecond);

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

// 0 where either side failed, which fails a target.
double PeakRatio(long ours, long base) { return ours > 0 && base > 0 ? static_cast<double>(ours) / base : 0; }

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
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
    std::printf("Peak memory, 400x400 picture shown: %ld kB\n", smallPeak);

    TTargetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // 4:2:0 for comparison, without targets: libjpeg's buffer is half as
    // large there, while the masks of non-zero coefficients stay 8 bytes a
    // luma block, and at 1/8 the chroma blocks shrink to 2 x 2 pixels,
    // whose inverse DCT reads 25 coefficients, not one.
    std::printf("\n4:2:0: shown, peak %.3f and time %.3f of a plain crop decode's; imported, peak %.3f and "
                "time %.3f of a plain 1/8 decode's\n",
                PeakRatio(p420.shown, p420.plainCrop),
                reporter.Ratio("BM_ShowPicture/Progressive420", "BM_PlainJpegCrop400x400/Progressive420"),
                PeakRatio(p420.imported, p420.plainEighth),
                reporter.Ratio("BM_ImportPicture/Progressive420", "BM_PlainJpegEighthDecode/Progressive420"));
    constexpr long kFortyMegabytes = 40L * 1024;
    return PrintTargets({
        {"P1. 6000x4000 progressive 4:4:4 shown: peak / plain crop decode's", PeakRatio(p444.shown, p444.plainCrop),
         0.125},
        {"P1. its time / plain crop decode's",
         reporter.Ratio("BM_ShowPicture/Progressive444", "BM_PlainJpegCrop400x400/Progressive444"), 1.0},
        {"P2. the same photo imported: peak / plain 1/8 decode's", PeakRatio(p444.imported, p444.plainEighth),
         0.125},
        {"P2. its time / plain 1/8 decode's",
         reporter.Ratio("BM_ImportPicture/Progressive444", "BM_PlainJpegEighthDecode/Progressive444"), 1.1},
        {"P3. 8000x6000 progressive 4:4:4 shown: peak / (400x400 peak + 40 MB)",
         PeakRatio(large.shown, smallPeak + kFortyMegabytes), 1.0},
        {"P3. the same photo imported: peak / plain 1/8 decode's", PeakRatio(large.imported, large.plainEighth),
         0.125},
    });
}
