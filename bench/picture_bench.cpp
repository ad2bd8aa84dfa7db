// SPDX-License-Identifier: GPL-3.0-or-later
// Showing pictures: a 6000 × 4000 photo and a 400 × 400 picture, through the
// quiz's image control, against plain libjpeg decodes of what they show:
// the photo's visible middle as `djpeg -crop` decodes it, the small picture
// whole.
#include "bench_report.h"
#include "plain_jpeg_decode.h"
#include "platform/application.h"
#include "platform/form.h"
#include "pictures/picture_loader.h"
#include "tests/fixtures/jpeg_writer.h"
#include "tests/fixtures/temp_folder.h"

#include <QWidget>

#include <cstdio>

namespace {

std::string gPhoto, gSmall;

// The image control's load of a picture, as the quiz shows it.
class TImageHost : public TForm {
public:
    TImageHost() : TForm({{0, 0, 420, 420}, 25, 17, false}) { image = CreateImage({10, 10, 400, 400}); }
    TImage* image;
};
TImageHost* gHost;

// A load that fails raises, and fails its target.
void LoadInControl(const std::string& path)
{
    gHost->image->LoadFromFile(path);
    Require(gHost->image->HasPicture(), "no picture shown from " + path);
}

void ShowPicture(const void* path)
{
    const TVisiblePicture picture = LoadVisiblePicture(*static_cast<const std::string*>(path), 400, 400);
    benchmark::DoNotOptimize(picture.pixels.constBits());
}

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    TApplication application(argc, argv);

    TTempFolder folder;
    gPhoto = (folder / "photo.jpg").string();
    gSmall = (folder / "small.jpg").string();
    TJpegRecipe photo;
    photo.width = 6000, photo.height = 4000, photo.quality = 90;
    folder.Write("photo.jpg", EncodeTestJpeg(photo));
    TJpegRecipe small;
    small.width = 400, small.height = 400, small.quality = 90;
    folder.Write("small.jpg", EncodeTestJpeg(small));
    TImageHost host;
    gHost = &host;

    const long photoPeak = PeakKilobytesOf(ShowPicture, &gPhoto);
    const long smallPeak = PeakKilobytesOf(ShowPicture, &gSmall);

    std::printf("Peak memory of showing a picture: 6000 x 4000 photo %ld kB, 400 x 400 picture %ld kB\n",
                photoPeak, smallPeak);

    // "A small constant": libjpeg's row buffers for a 6000-pixel-wide photo.
    constexpr long kSmallConstantKb = 2048;
    // Decoding is the processor's work on this one thread; the control only
    // keeps the pixels and asks for a paint, which comes later. The full
    // decode writes 72 MB and waits on memory that other programs share: a
    // few runs on each side of a pair keep one slow moment from deciding it.
    TPairing severalRuns;
    severalRuns.minSeconds = 0.25;
    return PrintTargets({
        PairedTarget("1. 6000x4000 photo shown / plain crop decode of the 400x400 it shows", 1.1,
                     [] { LoadInControl(gPhoto); }, [] { PlainJpegCropDecode(gPhoto, 400, 400); }, severalRuns),
        {"1. its peak memory / (400x400 peak + 2 MB)", static_cast<double>(photoPeak) / (smallPeak + kSmallConstantKb),
         1.0},
        PairedTarget("2. 400x400 picture shown / plain decode to RGB", 1.1, [] { LoadInControl(gSmall); },
                     [] { PlainJpegDecode(gSmall); }),
    });
}
