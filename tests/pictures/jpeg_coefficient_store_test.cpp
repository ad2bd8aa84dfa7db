// SPDX-License-Identifier: GPL-3.0-or-later
// The decoder's own coefficient store against libjpeg's whole-image buffer:
// every multi-scan picture must decode to the same pixels, or fail alike.
#include "pictures/jpeg_region_decoder.h"
#include "pictures/pixel_buffer.h"
#include "tests/fixtures/jpeg_writer.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using TScan = TJpegRecipe::TScan;

struct TStoreCase {
    std::string name;
    TJpegRecipe recipe;
    int viewportWidth, viewportHeight;
    int fit = 0;  // a whole decode shrunk to fit this box, in place of the viewport
};

void PrintTo(const TStoreCase& c, std::ostream* out) { *out << c.name; }

struct TOutcome {
    TJpegResult result;
    TPixelBuffer pixels;
};

TOutcome Decode(const std::string& jpeg, const TStoreCase& c, bool library)
{
    TJpegOptions options;
    options.viewportWidth = c.viewportWidth;
    options.viewportHeight = c.viewportHeight;
    options.fitWidth = options.fitHeight = c.fit;
    options.libraryCoefficientBuffer = library;
    TOutcome outcome;
    outcome.result = DecodeJpeg(reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size(), options,
                                outcome.pixels);
    return outcome;
}

// Decodes through both and says how they differ, empty when they do not.
std::string Difference(const std::string& jpeg, const TStoreCase& c)
{
    const TOutcome ours = Decode(jpeg, c, false);
    const TOutcome library = Decode(jpeg, c, true);
    if (ours.result != library.result)
        return ours.result == TJpegResult::Decoded ? "only ours decodes" : "only libjpeg's decodes";
    if (ours.result != TJpegResult::Decoded)
        return {};
    const TPicturePlacement& a = ours.pixels.place;
    const TPicturePlacement& b = library.pixels.place;
    if (std::tie(a.pictureWidth, a.pictureHeight, a.sourceLeft, a.sourceTop, a.width, a.height) !=
        std::tie(b.pictureWidth, b.pictureHeight, b.sourceLeft, b.sourceTop, b.width, b.height))
        return "placed differently";
    int mismatches = 0;
    for (std::size_t i = 0; i < ours.pixels.pixels.size(); ++i)
        mismatches += ours.pixels.pixels[i] != library.pixels.pixels[i];
    return mismatches == 0 ? std::string() : std::to_string(mismatches) + " pixels differ";
}

// The picture with other dimensions in its frame header.
std::string WithDimensions(std::string jpeg, int width, int height)
{
    for (std::size_t i = 0; i + 8 < jpeg.size(); ++i) {
        const auto marker = static_cast<unsigned char>(jpeg[i + 1]);
        if (static_cast<unsigned char>(jpeg[i]) == 0xFF && (marker == 0xC2 || marker == 0xCA)) {
            jpeg[i + 5] = static_cast<char>(height >> 8), jpeg[i + 6] = static_cast<char>(height & 0xFF);
            jpeg[i + 7] = static_cast<char>(width >> 8), jpeg[i + 8] = static_cast<char>(width & 0xFF);
            break;
        }
    }
    return jpeg;
}

TJpegRecipe Progressive(int width, int height, int h, int v)
{
    TJpegRecipe recipe;
    recipe.width = width, recipe.height = height, recipe.hSampling = h, recipe.vSampling = v;
    recipe.progressive = true;
    return recipe;
}

TJpegRecipe Gray(TJpegRecipe recipe) { return recipe.colors = TJpegRecipe::TColors::Gray, recipe; }
TJpegRecipe Cmyk(TJpegRecipe recipe) { return recipe.colors = TJpegRecipe::TColors::Cmyk, recipe; }
TJpegRecipe Restarts(TJpegRecipe recipe) { return recipe.restartRows = 1, recipe; }
TJpegRecipe Arithmetic(TJpegRecipe recipe) { return recipe.arithmetic = true, recipe; }
TJpegRecipe Script(TJpegRecipe recipe, std::vector<TScan> script) { return recipe.script = std::move(script), recipe; }
// Stops after `scans` scans, before the last bits of most coefficients: the
// output then goes through libjpeg's block smoothing.
TJpegRecipe Partial(TJpegRecipe recipe, int scans) { return recipe.scans = scans, recipe; }

// The successive approximation of libjpeg's own progression, written out.
const std::vector<TScan> kApproximation = {
    {{0, 1, 2}, 0, 0, 0, 1}, {{0}, 1, 5, 0, 2},  {{2}, 1, 63, 0, 1}, {{1}, 1, 63, 0, 1},
    {{0}, 6, 63, 0, 2},      {{0}, 1, 63, 2, 1}, {{0, 1, 2}, 0, 0, 1, 0}, {{2}, 1, 63, 1, 0},
    {{1}, 1, 63, 1, 0},      {{0}, 1, 63, 1, 0}};
// Each component's DC alone, and the AC bands in odd pieces.
const std::vector<TScan> kBands = {
    {{0}, 0, 0, 0, 0},  {{2}, 0, 0, 0, 0},  {{1}, 0, 0, 0, 0},  {{0}, 1, 2, 0, 0},  {{1}, 1, 63, 0, 0},
    {{0}, 3, 17, 0, 0}, {{2}, 1, 9, 0, 0},  {{0}, 18, 63, 0, 1}, {{2}, 10, 63, 0, 0}, {{0}, 18, 63, 1, 0}};
// Sequential, one component a scan.
const std::vector<TScan> kSequential = {{{0}, 0, 63, 0, 0}, {{1}, 0, 63, 0, 0}, {{2}, 0, 63, 0, 0}};

const TStoreCase kCases[] = {
    // Samplings, 4:4:4 to 4:1:1 and grey, with odd offsets of the region.
    {"444", Progressive(1203, 907, 1, 1), 400, 400},
    {"422", Progressive(1203, 907, 2, 1), 400, 400},
    {"440", Progressive(1203, 907, 1, 2), 400, 400},
    {"420", Progressive(1203, 907, 2, 2), 400, 400},
    {"411", Progressive(1203, 907, 4, 1), 400, 400},
    {"Gray", Gray(Progressive(1203, 907, 1, 1)), 400, 400},
    {"Cmyk", Cmyk(Progressive(1203, 907, 1, 1)), 400, 400},
    // Regions: reaching into the corners, small, whole width, whole picture.
    {"420NearlyWhole", Progressive(1203, 907, 2, 2), 1201, 903},
    {"411Small", Progressive(1203, 907, 4, 1), 37, 53},
    {"440WholeWidth", Progressive(1203, 907, 1, 2), 1300, 77},
    {"444WholeHeight", Progressive(1203, 907, 1, 1), 91, 1000},
    {"422WholePicture", Progressive(1203, 907, 2, 1), 1300, 1000},
    {"GrayWholePicture", Gray(Progressive(333, 257, 1, 1)), 400, 400},
    // Scan scripts.
    {"420Approximation", Script(Progressive(1203, 907, 2, 2), kApproximation), 400, 400},
    {"444Bands", Script(Progressive(1203, 907, 1, 1), kBands), 400, 400},
    {"422Sequential", Script(Progressive(1203, 907, 2, 1), kSequential), 400, 400},
    {"420Smoothed", Partial(Progressive(1203, 907, 2, 2), 12), 400, 400},
    {"444Smoothed", Partial(Progressive(1203, 907, 1, 1), 30), 37, 53},
    {"GraySmoothed", Partial(Gray(Progressive(1203, 907, 1, 1)), 9), 400, 400},
    // Block smoothing at the edges of what is kept. Two iMCU rows: libjpeg
    // reads two block rows past the rows it asks for. The visible part
    // starting on an iMCU: its edge pixels take chroma from the block
    // before, which smoothing computes from the two blocks before that.
    {"420SmoothedTwoIMCURows", Partial(Progressive(300, 32, 2, 2), 12), 400, 400},
    {"420SmoothedFromAnIMCUEdge", Partial(Progressive(1232, 912, 2, 2), 12), 400, 400},
    // Restart intervals and arithmetic coding.
    {"420Restarts", Restarts(Progressive(1203, 907, 2, 2)), 400, 400},
    {"444Arithmetic", Arithmetic(Progressive(1203, 907, 1, 1)), 400, 400},
    {"420ArithmeticRestarts", Arithmetic(Restarts(Progressive(1203, 907, 2, 2))), 400, 400},
    {"411ArithmeticSmoothed", Partial(Arithmetic(Progressive(1203, 907, 4, 1)), 15), 400, 400},
    // Whole decodes shrunk by 1/8, 1/4, 1/2 and not at all.
    {"444Eighth", Progressive(1700, 1300, 1, 1), 0, 0, 200},
    {"422Eighth", Progressive(1700, 1300, 2, 1), 0, 0, 200},
    {"440Eighth", Progressive(1700, 1300, 1, 2), 0, 0, 200},
    {"420Eighth", Progressive(1700, 1300, 2, 2), 0, 0, 200},
    {"411Eighth", Progressive(1700, 1300, 4, 1), 0, 0, 200},
    {"GrayEighth", Gray(Progressive(1700, 1300, 1, 1)), 0, 0, 200},
    {"CmykEighth", Cmyk(Progressive(1700, 1300, 1, 1)), 0, 0, 200},
    {"420EighthSmoothed", Partial(Progressive(1700, 1300, 2, 2), 12), 0, 0, 200},
    {"420EighthArithmetic", Arithmetic(Restarts(Progressive(1700, 1300, 2, 2))), 0, 0, 200},
    {"422Quarter", Progressive(1203, 907, 2, 1), 0, 0, 300},
    {"420QuarterSmoothed", Partial(Progressive(1203, 907, 2, 2), 14), 0, 0, 300},
    {"420Half", Script(Progressive(1203, 907, 2, 2), kBands), 0, 0, 600},
    {"411Whole", Progressive(613, 411, 4, 1), 0, 0, 1000},
};

class CoefficientStore : public testing::TestWithParam<TStoreCase> {};

TEST_P(CoefficientStore, DecodesAsLibjpegsOwnBuffer)
{
    const TStoreCase& c = GetParam();
    const std::string jpeg = EncodeTestJpeg(c.recipe);
    ASSERT_EQ(Decode(jpeg, c, false).result, TJpegResult::Decoded);
    EXPECT_EQ(Difference(jpeg, c), "");
}

INSTANTIATE_TEST_SUITE_P(Pictures, CoefficientStore, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<TStoreCase>& info) { return info.param.name; });

// Cut short or with bytes changed anywhere in its data, a picture fails in
// both or shows the same pixels in both.
class DamagedCoefficientStore : public testing::TestWithParam<TStoreCase> {};

TEST_P(DamagedCoefficientStore, DecodesAsLibjpegsOwnBuffer)
{
    const TStoreCase& c = GetParam();
    const std::string jpeg = EncodeTestJpeg(c.recipe);
    constexpr int kPlaces = 24;
    for (int i = 1; i < kPlaces; ++i) {
        const std::size_t at = jpeg.size() * static_cast<std::size_t>(i) / kPlaces;
        EXPECT_EQ(Difference(jpeg.substr(0, at), c), "") << "cut at " << at;
        std::string changed = jpeg;
        changed[at] = static_cast<char>(changed[at] ^ 0x5A);
        changed[at + 1] = static_cast<char>(changed[at + 1] + 1);
        EXPECT_EQ(Difference(changed, c), "") << "changed at " << at;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, DamagedCoefficientStore,
    testing::Values(TStoreCase{"420", Progressive(803, 611, 2, 2), 400, 400},
                    TStoreCase{"444Bands", Script(Progressive(803, 611, 1, 1), kBands), 37, 53},
                    TStoreCase{"422Restarts", Restarts(Progressive(803, 611, 2, 1)), 400, 400},
                    TStoreCase{"420Arithmetic", Arithmetic(Progressive(803, 611, 2, 2)), 400, 400},
                    TStoreCase{"420Eighth", Progressive(1700, 1300, 2, 2), 0, 0, 200},
                    TStoreCase{"GrayEighthArithmetic", Arithmetic(Gray(Progressive(1700, 1300, 1, 1))), 0, 0,
                               200}),
    [](const testing::TestParamInfo<TStoreCase>& info) { return info.param.name; });

}  // namespace

namespace {

std::uint32_t Gradient(int x, int y)
{
    return 0xFF000000u | static_cast<std::uint32_t>(x / 32 % 256) << 16 | static_cast<std::uint32_t>(y / 24 % 256) << 8;
}

// libjpeg's own buffer for an 8000 × 6000 progressive 4:4:4 photo takes
// 283 MB: more than a fixed limit of 256 MB, well within one that follows
// a machine of 4 GB or more.
TEST(JpegMemoryLimit, FollowsTheMachineSoThatLibjpegsBufferForA48MegapixelPhotoFits)
{
    EXPECT_GE(JpegMemoryLimit(), kJpegMinMemoryLimit);
    EXPECT_LE(JpegMemoryLimit(), kJpegMaxMemoryLimit);
    if (sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE) < 4LL * 1024 * 1024 * 1024)
        GTEST_SKIP() << "less than 4 GB of memory";
    TJpegRecipe photo = Progressive(8000, 6000, 1, 1);
    photo.pixel = Gradient;
    const std::string jpeg = EncodeTestJpeg(photo);
    const TStoreCase whole{"Large", photo, 400, 400};
    EXPECT_EQ(Decode(jpeg, whole, true).result, TJpegResult::Decoded);
    EXPECT_EQ(Difference(jpeg, whole), "");
}

}  // namespace

namespace {

// The resident memory of a child process that runs `work`, in kB.
long ChildPeakKilobytes(const std::function<void()>& work)
{
    const pid_t child = fork();
    if (child == 0) {
        alarm(60);  // a decode that hangs fails the test instead of blocking it
        work();
        _exit(0);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    return WIFEXITED(status) ? usage.ru_maxrss : -1;
}

// Its declared size gives a progressive picture's store gigabytes of
// masks; the first scan's first row refuses it, before they are touched.
TEST(CoefficientStoreMemory, PictureRefusedForItsSizeTouchesLittleOfItsStore)
{
    const std::string jpeg = WithDimensions(EncodeTestJpeg(Progressive(64, 64, 1, 1)), 60000, 45000);
    const TStoreCase huge{"Huge", {}, 400, 400};
    const long empty = ChildPeakKilobytes([] {});
    const long refused = ChildPeakKilobytes([&] {
        if (Decode(jpeg, huge, false).result != TJpegResult::Unreadable)
            _exit(1);
    });
    ASSERT_GT(refused, 0);
    EXPECT_LT(refused - empty, 64 * 1024);
}

}  // namespace
