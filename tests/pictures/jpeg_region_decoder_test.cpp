// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/jpeg_region_decoder.h"
#include "pictures/pixel_buffer.h"
#include "tests/fixtures/case_name.h"
#include "tests/fixtures/jpeg_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// Exercises a JPEG decoder that yields just the centred part of a picture that fits a viewport.
// Recipes describe a test picture, EncodeTestJpeg turns them into bytes, and the helpers here
// patch, cut or pad those bytes before Decode passes them on from memory or DecodeFile from a
// temporary file. What decodes is mostly compared with a second decode of the same picture, so no
// reference images are stored; what is damaged or would cost too much has to come back as
// Unreadable. Recipe helpers take and return recipes by value, so they nest freely in the case
// tables.
TJpegResult Decode(const std::string& jpeg, int viewportWidth, int viewportHeight, TPixelBuffer& target)
{
    return DecodeVisibleJpeg(reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size(),
                             viewportWidth, viewportHeight, target);
}

// Offset of the SOF marker's height field, for patching the dimensions:
// baseline, progressive, and both arithmetic-coded.
std::size_t FrameHeaderOffset(const std::string& jpeg)
{
    // Writing the bound as i + 1 < size keeps the look at the next byte inside the string and also
    // holds for an empty one, where size - 1 would wrap round.
    for (std::size_t i = 0; i + 1 < jpeg.size(); ++i) {
        const auto marker = static_cast<unsigned char>(jpeg[i + 1]);
        // From the 0xFF byte, two marker bytes, two length bytes and one precision byte come
        // before the height, hence i + 5. The first match wins, which is the frame header because
        // it precedes the scan data.
        if (static_cast<unsigned char>(jpeg[i]) == 0xFF &&
            (marker == 0xC0 || marker == 0xC2 || marker == 0xC9 || marker == 0xCA))
            return i + 5;
    }
    return std::string::npos;
}

// Changes only the declared size and leaves the scan data as it was, so the picture claims far
// more pixels than it has data for. The JPEG must have a frame header that FrameHeaderOffset
// finds, as the offset is used unchecked, and both sizes must fit in 16 bits.
std::string WithDimensions(std::string jpeg, int width, int height)
{
    const std::size_t at = FrameHeaderOffset(jpeg);
    // JPEG stores 16-bit numbers high byte first, height before width: 65000 is 0xFDE8 and becomes
    // the bytes FD E8.
    jpeg[at] = static_cast<char>(height >> 8), jpeg[at + 1] = static_cast<char>(height & 0xFF);
    jpeg[at + 2] = static_cast<char>(width >> 8), jpeg[at + 3] = static_cast<char>(width & 0xFF);
    return jpeg;
}

std::string SizeName(int width, int height)
{
    return std::to_string(width) + "x" + std::to_string(height);
}

// Picture size and the placement expected for it in a viewport of 400 x 400. The spare or excess
// pixels are halved and rounded down: 100 x 50 leaves 300 and 350 spare, so it starts at 150, 175
// in the target; 401 x 403 has 1 and 3 too many, so it is read from 0, 1.
struct TPlacementCase {
    int width, height;
    TPicturePlacement expected;
};

class Placement : public testing::TestWithParam<TPlacementCase> {};

TEST_P(Placement, CentresAtOwnSizeAndCutsAtTheEdges)
{
    const TPlacementCase& c = GetParam();
    const TPicturePlacement p = PlaceCentred(c.width, c.height, 400, 400);
    const TPicturePlacement& e = c.expected;
    // std::tie makes tuples of references, so one comparison covers the offsets and extents
    // together. An axis has a source offset if the picture is larger than the viewport, or a
    // target offset if it is smaller, never both.
    EXPECT_EQ(std::tie(p.sourceLeft, p.sourceTop, p.targetLeft, p.targetTop, p.width, p.height),
              std::tie(e.sourceLeft, e.sourceTop, e.targetLeft, e.targetTop, e.width, e.height));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Placement,
    testing::Values(TPlacementCase{100, 50, {100, 50, 0, 0, 150, 175, 100, 50}},
                    TPlacementCase{399, 400, {399, 400, 0, 0, 0, 0, 399, 400}},
                    TPlacementCase{401, 403, {401, 403, 0, 1, 0, 0, 400, 400}},
                    TPlacementCase{6000, 4000, {6000, 4000, 2800, 1800, 0, 0, 400, 400}}),
    [](const testing::TestParamInfo<TPlacementCase>& info) {
        // GoogleTest takes letters, digits and underscores in a case name, and names must differ
        // within a suite; the size alone is enough here.
        return SizeName(info.param.width, info.param.height) + "_in_400x400";
    });

struct TCropCase {
    TJpegRecipe recipe;
    int viewportWidth, viewportHeight;
};

class CroppedDecode : public testing::TestWithParam<TCropCase> {};

// Decodes the same bytes twice, once with a viewport as large as the picture and once with the
// case's own, and expects the cropped pixels to equal that part of the full decode exactly. The
// comparison leaves no tolerance, so colour smoothing at the edges of the crop has to come out as
// if the neighbouring pixels had been decoded too.
TEST_P(CroppedDecode, ShowsThePixelsOfAFullDecode)
{
    const TCropCase& c = GetParam();
    const std::string jpeg = EncodeTestJpeg(c.recipe);
    TPixelBuffer full, visible;
    ASSERT_EQ(Decode(jpeg, c.recipe.width, c.recipe.height, full), TJpegResult::Decoded);
    ASSERT_EQ(Decode(jpeg, c.viewportWidth, c.viewportHeight, visible), TJpegResult::Decoded);
    const TPicturePlacement& p = visible.place;
    // The extents are asserted before the loops because an empty placement would run through them
    // without a mismatch and pass, and a too large one would read outside the full picture.
    ASSERT_EQ(p.width, std::min(c.recipe.width, c.viewportWidth));
    ASSERT_EQ(p.height, std::min(c.recipe.height, c.viewportHeight));
    // Mismatches are counted and reported once; an expectation per pixel could print 160000
    // failures for a single 400 x 400 case.
    int mismatches = 0;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            // The visible buffer starts at the crop's own corner, the full one at the picture's.
            // For 640 x 480 in 400 x 400 the crop begins at 120, 40, so visible 0, 0 is compared
            // with full 120, 40.
            if (visible.At(x, y) != full.At(p.sourceLeft + x, p.sourceTop + y))
                ++mismatches;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TJpegRecipe Recipe(int width, int height, int h, int v)
{
    TJpegRecipe recipe;
    recipe.width = width, recipe.height = height, recipe.hSampling = h, recipe.vSampling = v;
    return recipe;
}

// The comma operator sets the field on the by-value parameter and then returns that copy, so the
// caller's recipe stays as it was. The helpers below work the same way and can be nested in any
// order, as each sets a different field.
TJpegRecipe Progressive(TJpegRecipe recipe) { return recipe.progressive = true, recipe; }
TJpegRecipe Restarts(TJpegRecipe recipe) { return recipe.restartRows = 1, recipe; }
TJpegRecipe Colors(TJpegRecipe recipe, TJpegRecipe::TColors colors) { return recipe.colors = colors, recipe; }
TJpegRecipe ArithmeticCoded(TJpegRecipe recipe) { return recipe.arithmetic = true, recipe; }

// Black below the first 300 rows: its data is the zeros that the encoder
// leaves out, so the decoder meets the end marker there.
std::uint32_t BlackBelowRow300(int x, int y) { return y < 300 ? TestPatternPixel(x, y) : 0xFF000000u; }
TJpegRecipe FlatEnd(TJpegRecipe recipe) { return recipe.pixel = BlackBelowRow300, recipe; }

// Sizes are chosen so that crops start inside coded blocks as well as on their edges: 333 x 333 in
// 37 x 53 starts at 148, 140, which is 4 and 12 pixels into a 16 x 16 block of 4:2:0. The 300 x
// 200 case is smaller than the viewport, so nothing is cropped there.
INSTANTIATE_TEST_SUITE_P(
    Cases, CroppedDecode,
    testing::Values(TCropCase{Recipe(640, 480, 2, 2), 400, 400},
                    TCropCase{Recipe(641, 487, 2, 2), 400, 400},
                    TCropCase{Recipe(700, 450, 2, 1), 400, 400},
                    TCropCase{Recipe(523, 611, 1, 1), 400, 400},
                    TCropCase{Recipe(333, 333, 2, 2), 37, 53},
                    TCropCase{Recipe(300, 200, 2, 2), 400, 400},
                    TCropCase{Progressive(Recipe(777, 555, 2, 2)), 400, 400},
                    TCropCase{Restarts(Recipe(613, 590, 2, 2)), 400, 400},
                    TCropCase{ArithmeticCoded(Restarts(Recipe(613, 590, 2, 2))), 400, 400},
                    TCropCase{ArithmeticCoded(FlatEnd(Recipe(1200, 1800, 2, 2))), 400, 400},
                    TCropCase{Progressive(ArithmeticCoded(Recipe(777, 555, 2, 2))), 400, 400},
                    TCropCase{Colors(Recipe(500, 500, 1, 1), TJpegRecipe::TColors::Gray), 400, 400},
                    TCropCase{Colors(Recipe(500, 450, 1, 1), TJpegRecipe::TColors::Cmyk), 400, 400}),
    [](const testing::TestParamInfo<TCropCase>& info) {
        const TCropCase& c = info.param;
        const TJpegRecipe& r = c.recipe;
        using TColors = TJpegRecipe::TColors;
        // Luma sampling 2 × 2 is 4:2:0, 2 × 1 is 4:2:2, 1 × 1 is 4:4:4.
        const std::string colors = r.colors == TColors::Gray   ? "gray"
                                   : r.colors == TColors::Cmyk ? "cmyk"
                                                             : r.hSampling == 1 ? "444"
                                                             : r.vSampling == 1 ? "422"
                                                                                : "420";
        // Each trait adds its own suffix, since two cases may share a size: 613 x 590 occurs with
        // and without arithmetic coding and would otherwise give the same name twice. A full name
        // reads 613x590_420_arithmetic_restarts_in_400x400.
        return SizeName(r.width, r.height) + "_" + colors + (r.progressive ? "_progressive" : "") +
               (r.arithmetic ? "_arithmetic" : "") + (r.pixel == BlackBelowRow300 ? "_flat_end" : "") +
               (r.restartRows ? "_restarts" : "") + "_in_" + SizeName(c.viewportWidth, c.viewportHeight);
    });

// Comparing two decodes would miss an error common to both, such as red and blue swapped, so here
// the decoded pixels are held against the pattern that was encoded. Full quality and 4:4:4
// sampling keep the loss small enough for a tight tolerance.
TEST(JpegDecode, ColoursAreThoseEncoded)
{
    TJpegRecipe recipe = Recipe(64, 64, 1, 1);
    recipe.quality = 100;
    TPixelBuffer target;
    ASSERT_EQ(Decode(EncodeTestJpeg(recipe), 400, 400, target), TJpegResult::Decoded);
    auto channelsClose = [](std::uint32_t a, std::uint32_t b) {
        for (int shift : {0, 8, 16}) {
            // Both channels are cast to int before subtracting, as an unsigned difference would
            // wrap when b is larger. A difference of 8 still passes, 9 does not.
            if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 8)
                return false;
        }
        // Alpha is checked on the decoded pixel alone and has to be exactly opaque, without
        // tolerance.
        return (a >> 24) == 0xFF;
    };
    EXPECT_PRED2(channelsClose, target.At(10, 20), TestPatternPixel(10, 20));
    EXPECT_PRED2(channelsClose, target.At(63, 0), TestPatternPixel(63, 0));
}

TEST(JpegDecode, RefusesWhatIsNoReadableJpeg)
{
    const std::string good = EncodeTestJpeg(Recipe(120, 90, 2, 2));
    std::string corruptHeader = good;
    corruptHeader[FrameHeaderOffset(good) + 5] = 9;  // nine components
    const std::vector<std::pair<const char*, std::string>> cases{
        {"empty", ""},
        {"not a JPEG", "GIF89a this is no picture at all"},
        {"only the start marker", good.substr(0, 2)},
        {"truncated", good.substr(0, good.size() / 2)},
        {"corrupt header", corruptHeader},
    };
    // Each case gets a fresh target, so nothing from an earlier decode carries over, and the label
    // names the failing input.
    for (const auto& [label, bytes] : cases) {
        TPixelBuffer target;
        EXPECT_EQ(Decode(bytes, 400, 400, target), TJpegResult::Unreadable) << label;
    }
}

// A caller that bounds its memory learns the size from the decoder's own
// header read, before any pixel is decoded: once for a picture, not at all
// for what is no JPEG.
TEST(JpegDecode, TellsTheSizeFromTheHeaderBeforeDecoding)
{
    struct TTold {
        int width, height;
        bool before;
    };
    std::vector<TTold> told;
    TPixelBuffer target;
    // The callback notes whether the target was still empty when it ran, which is how the test
    // sees that the size came before any pixels. The options hold only a pointer to this function
    // object, so it must outlive the decodes that use them.
    const std::function<void(int, int)> headerRead = [&](int width, int height) {
        told.push_back({width, height, target.pixels.empty()});
    };
    TJpegOptions options;
    options.headerRead = &headerRead;
    const std::string jpeg = EncodeTestJpeg(Recipe(120, 90, 2, 2));
    ASSERT_EQ(DecodeJpeg(reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size(), options, target),
              TJpegResult::Decoded);
    // An assertion rather than an expectation, because told[0] below would be out of bounds if the
    // callback had not run.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].width, 120);
    EXPECT_EQ(told[0].height, 90);
    EXPECT_TRUE(told[0].before);
    // Without clearing, the entry from the first decode would make the check on the GIF fail.
    told.clear();
    const std::string gif = "GIF89a this is no picture at all";
    EXPECT_EQ(DecodeJpeg(reinterpret_cast<const unsigned char*>(gif.data()), gif.size(), options, target),
              TJpegResult::Unreadable);
    EXPECT_TRUE(told.empty());
}

// Runs the FILE* overload on the same bytes that Decode takes from memory. The default viewport is
// the size of the pictures in the JpegFileDecode tests, so those are decoded whole.
TJpegResult DecodeFile(const std::string& jpeg, TPixelBuffer& target, int viewportWidth = 1200,
                       int viewportHeight = 900)
{
    std::FILE* file = std::tmpfile();
    std::fwrite(jpeg.data(), 1, jpeg.size(), file);
    // After writing, the position is at the end of the file. Going back to the start lets the
    // decoder read from the first byte, and C also requires repositioning between writing to a
    // stream and reading from it.
    std::rewind(file);
    const TJpegResult result = DecodeVisibleJpeg(file, viewportWidth, viewportHeight, target);
    std::fclose(file);
    return result;
}

// Many cameras and downloads end without the end-of-image marker; a picture
// whose data stops early is refused. The outcome is the same whether the
// viewport shows the whole picture or only its middle, and whether the data
// comes from memory or from a file.
struct TEndCase {
    const char* label;
    TJpegRecipe recipe;
    // GoogleTest finds this friend by argument lookup and prints the label instead of the raw
    // bytes of the case.
    friend void PrintTo(const TEndCase& c, std::ostream* out) { *out << c.label; }
};

class DataEnd : public testing::TestWithParam<TEndCase> {};

TEST_P(DataEnd, WithoutEndMarkerIsShownAndCutShortIsRefused)
{
    const std::string jpeg = EncodeTestJpeg(GetParam().recipe);
    // Makes sure that the two bytes removed next are the end marker and nothing of the picture,
    // otherwise the refusal of a cut picture and the acceptance of one without its marker could
    // not be told apart.
    ASSERT_EQ(jpeg.substr(jpeg.size() - 2), "\xFF\xD9");
    const std::string withoutEnd = jpeg.substr(0, jpeg.size() - 2);
    TPixelBuffer whole, fromMemory, fromFile;
    ASSERT_EQ(Decode(jpeg, 400, 400, whole), TJpegResult::Decoded);
    ASSERT_EQ(Decode(withoutEnd, 400, 400, fromMemory), TJpegResult::Decoded);
    ASSERT_EQ(DecodeFile(withoutEnd, fromFile, 400, 400), TJpegResult::Decoded);
    EXPECT_EQ(fromMemory.pixels, whole.pixels);
    EXPECT_EQ(fromFile.pixels, whole.pixels);

    // The cuts lose the end marker too, but they also lose picture data, and that is what must
    // decide. The late ones matter for 1200 x 1800: the viewport shows rows 700 to 1099, so the
    // missing data lies below what is visible and must still be noticed.
    for (const double kept : {0.5, 0.95, 0.995}) {
        const std::string cut = jpeg.substr(0, static_cast<std::size_t>(jpeg.size() * kept));
        TPixelBuffer target;
        EXPECT_EQ(Decode(cut, 400, 400, target), TJpegResult::Unreadable) << kept;
        EXPECT_EQ(DecodeFile(cut, target, 400, 400), TJpegResult::Unreadable) << kept;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, DataEnd,
    testing::Values(TEndCase{"Baseline300x200", Recipe(300, 200, 2, 2)},
                    TEndCase{"Baseline1200x1800", Recipe(1200, 1800, 2, 2)},
                    TEndCase{"Progressive300x200", Progressive(Recipe(300, 200, 2, 2))},
                    TEndCase{"Progressive1200x1800", Progressive(Recipe(1200, 1800, 2, 2))},
                    TEndCase{"Restarts1200x1800", Restarts(Recipe(1200, 1800, 2, 2))}),
    LabelOfCase<TEndCase>);

// The arithmetic decoder pads missing data without a warning, so whether
// the data is whole cannot be told: running out of input is refused there.
TEST(JpegDecode, ArithmeticCodedPictureIsRefusedWhenItsInputRunsOut)
{
    TJpegRecipe recipe = Recipe(1200, 1800, 2, 2);
    recipe.arithmetic = true;
    const std::string jpeg = EncodeTestJpeg(recipe);
    TPixelBuffer target;
    ASSERT_EQ(Decode(jpeg, 400, 400, target), TJpegResult::Decoded);
    // The second size drops just the two bytes of the end marker. The other coding accepts that in
    // the DataEnd cases, while here it has to be refused like the real cut at 95 percent.
    for (const std::size_t size : {jpeg.size() * 95 / 100, jpeg.size() - 2}) {
        EXPECT_EQ(Decode(jpeg.substr(0, size), 400, 400, target), TJpegResult::Unreadable) << size;
        EXPECT_EQ(DecodeFile(jpeg.substr(0, size), target, 400, 400), TJpegResult::Unreadable) << size;
    }
}

// Cut before any scan after the first, a progressive picture lacks
// coefficients: those of a band never sent as well as the last bits of
// those still to be refined.
TEST(JpegDecode, ProgressiveCutBetweenTwoScansIsRefused)
{
    TJpegRecipe bandsOnly = Recipe(300, 200, 2, 2);
    // The first scan carries coefficient 0 of all three components, the next two the bands 1 to 5
    // and 6 to 63 of the first component, the last two the band 1 to 63 of the others. Together
    // they cover all 64 coefficients, so leaving out any scan leaves a gap.
    bandsOnly.script = {{{0, 1, 2}, 0, 0, 0, 0}, {{0}, 1, 5, 0, 0}, {{0}, 6, 63, 0, 0},
                        {{1}, 1, 63, 0, 0},      {{2}, 1, 63, 0, 0}};
    const struct {
        const char* label;
        TJpegRecipe recipe;
        int scans;
    } cases[] = {
        {"libjpeg's own script, refining bits", Progressive(Recipe(300, 200, 2, 2)), 10},
        {"bands only, no bit refined", bandsOnly, 5},
    };
    for (const auto& c : cases) {
        const std::string jpeg = EncodeTestJpeg(c.recipe);
        TPixelBuffer whole;
        ASSERT_EQ(Decode(jpeg, 400, 400, whole), TJpegResult::Decoded) << c.label;
        // Every start of a scan after the first, and of the tables before
        // it: the data before it is whole scans.
        int scans = 0;
        // Searching for marker bytes works because JPEG puts a zero after any 0xFF within scan
        // data, so FF DA (start of scan) and FF C4 (Huffman tables) do not turn up there by
        // chance.
        for (std::size_t i = 0; i + 1 < jpeg.size(); ++i) {
            const bool startOfScan = static_cast<unsigned char>(jpeg[i]) == 0xFF &&
                                     (static_cast<unsigned char>(jpeg[i + 1]) == 0xDA ||
                                      static_cast<unsigned char>(jpeg[i + 1]) == 0xC4);
            scans += static_cast<unsigned char>(jpeg[i]) == 0xFF && static_cast<unsigned char>(jpeg[i + 1]) == 0xDA;
            // Positions up to and including the first start of scan are passed over, as the rule
            // under test concerns pictures that have at least one whole scan.
            if (!startOfScan || jpeg.find("\xFF\xDA") >= i)
                continue;
            TPixelBuffer target;
            EXPECT_EQ(Decode(jpeg.substr(0, i), 400, 400, target), TJpegResult::Unreadable)
                << c.label << ": cut at " << i;
        }
        // Proves that the encoder wrote the expected scans; with a single scan the loop would have
        // made no cuts and the test would pass without checking anything.
        EXPECT_EQ(scans, c.scans) << c.label;
    }
}

// 65000 x 65000 is 4.2 billion pixels, almost 17 GB at four bytes each. The baseline picture can
// be decoded row by row, while a progressive one needs its coefficients kept for the whole
// picture, so both ways are tried. The target may hold no more than the viewport's 160000 pixels
// even after a failure.
TEST(JpegDecode, HugeDimensionsFailInsteadOfTakingGigabytes)
{
    const std::string baseline = WithDimensions(EncodeTestJpeg(Recipe(64, 64, 2, 2)), 65000, 65000);
    TJpegRecipe progressive = Progressive(Recipe(64, 64, 1, 1));
    const std::string multiScan = WithDimensions(EncodeTestJpeg(progressive), 65000, 65000);
    for (const std::string& jpeg : {baseline, multiScan}) {
        TPixelBuffer target;
        EXPECT_EQ(Decode(jpeg, 400, 400, target), TJpegResult::Unreadable);
        EXPECT_LE(target.pixels.size(), 400u * 400u);
    }
}

// Decoding takes time by the declared size, whatever data there is. The
// arithmetic decoder, its data ended before the end marker, goes on from
// zeros as fast or as slowly as the data before has taught it, and each
// scan of a progressive picture passes over all its pixels. Pictures with
// their data show; a few kilobytes that would keep the quiz busy for
// seconds are refused.
struct TWorkCase {
    const char* label;
    TJpegRecipe recipe;
    int declaredWidth, declaredHeight;  // 0: as encoded
    TJpegResult expected;
    friend void PrintTo(const TWorkCase& c, std::ostream* out) { *out << c.label; }
};

class DeclaredWork : public testing::TestWithParam<TWorkCase> {};

TEST_P(DeclaredWork, BoundsTheDecodeWhateverTheData)
{
    const TWorkCase& c = GetParam();
    std::string jpeg = EncodeTestJpeg(c.recipe);
    // The width alone decides whether the header is patched; the height is used only together with
    // it.
    if (c.declaredWidth > 0)
        jpeg = WithDimensions(jpeg, c.declaredWidth, c.declaredHeight);
    TPixelBuffer target;
    EXPECT_EQ(Decode(jpeg, 400, 400, target), c.expected);
}

// Sample value 0x80 is 128, which JPEG's level shift turns into 0, so the blocks have nothing but
// zero coefficients and take next to no data.
std::uint32_t FlatGrey(int, int) { return 0xFF808080u; }

// Taught by noise, zeros decode as dense blocks: the slowest there are.
std::uint32_t Noise(int x, int y)
{
    // Hashes the position, so neighbouring pixels are unrelated but each run encodes the same
    // picture. Unsigned arithmetic makes the overflow well defined.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
    h ^= h >> 13, h *= 0x5bd1e995u, h ^= h >> 15;
    return 0xFF000000u | (h & 0xFFFFFF);
}

// Unlike ArithmeticCoded, also sets the pixels and full quality, whose fine quantisation keeps the
// noise in the data from which the decoder adapts.
TJpegRecipe Arithmetic(TJpegRecipe recipe, std::uint32_t (*pixel)(int, int))
{
    recipe.arithmetic = true;
    recipe.pixel = pixel;
    recipe.quality = 100;
    return recipe;
}

TJpegRecipe Scans(TJpegRecipe recipe, int scans)
{
    recipe.pixel = FlatGrey;
    recipe.scans = scans;
    return recipe;
}

TJpegRecipe Gray(int width, int height) { return Colors(Recipe(width, height, 1, 1), TJpegRecipe::TColors::Gray); }

// The refused cases really hold 64 x 64 pixels, 4096 in all, but declare from 24 million up to
// more than a billion. The last keeps its true size of 250000 pixels and uses exactly
// kJpegMaxScans scans, so the limit itself must still decode.
INSTANTIATE_TEST_SUITE_P(
    Pictures, DeclaredWork,
    testing::Values(
        TWorkCase{"FlatArithmetic16605x65328", Arithmetic(Gray(64, 64), FlatGrey), 16605, 65328,
                  TJpegResult::Unreadable},
        TWorkCase{"NoiseArithmetic6000x4000", Arithmetic(Gray(64, 64), Noise), 6000, 4000,
                  TJpegResult::Unreadable},
        TWorkCase{"NoiseArithmeticProgressive6000x6000",
                  Progressive(Arithmetic(Recipe(64, 64, 1, 1), Noise)), 6000, 6000, TJpegResult::Unreadable},
        TWorkCase{"FiveHundredScansOf500x500", Scans(Gray(500, 500), kJpegMaxScans), 0, 0,
                  TJpegResult::Decoded}),
    LabelOfCase<TWorkCase>);

// Files are read in pieces of 64 kB: whatever spans several pieces decodes
// as it does from memory, and a file cut short or empty is refused.

// Largest APP15 segments after the start marker, which the decoder skips
// unread. They are full of end markers: read instead of skipped, they end
// the picture before it begins.
std::string WithSkippedSegments(const std::string& jpeg, int count)
{
    std::string filling;
    while (filling.size() < 0xFFFF - 2)
        filling += "\xFF\xD9";
    // The loop adds two bytes at a time and ends at 65534, one too many. The length field 0xFFFF
    // counts its own two bytes, which leaves 65533 for the filling.
    filling.resize(0xFFFF - 2);
    std::string segments;
    for (int i = 0; i < count; ++i)
        segments += std::string("\xFF\xEF\xFF\xFF", 4) + filling;
    // The segments go right behind the two-byte start marker, which has to stay first. Each takes
    // 65537 bytes with its marker and length, one more than a piece of 64 kB, so skipping one
    // always crosses into another piece.
    return jpeg.substr(0, 2) + segments + jpeg.substr(2);
}

TEST(JpegFileDecode, SeveralPiecesDecodeAsFromMemory)
{
    const std::string photo = EncodeTestJpeg(Recipe(1200, 900, 2, 2));
    // Guards the premise of the test: a photo that fitted into one piece would never make the
    // decoder refill its input.
    ASSERT_GT(photo.size(), 3u * 64 * 1024);
    const std::vector<std::pair<const char*, std::string>> cases{
        {"baseline", photo},
        {"progressive", EncodeTestJpeg(Progressive(Recipe(1200, 900, 2, 2)))},
        {"segments skipped across pieces", WithSkippedSegments(photo, 3)},
    };
    for (const auto& [label, bytes] : cases) {
        TPixelBuffer fromFile, fromMemory;
        ASSERT_EQ(DecodeFile(bytes, fromFile), TJpegResult::Decoded) << label;
        ASSERT_EQ(Decode(bytes, 1200, 900, fromMemory), TJpegResult::Decoded) << label;
        EXPECT_TRUE(fromFile.pixels == fromMemory.pixels) << label;
    }
}

TEST(JpegFileDecode, RefusesAFileCutShortOrEmpty)
{
    const std::string photo = EncodeTestJpeg(Recipe(1200, 900, 2, 2));
    // The cut at 102400 bytes lies between 65536 and 131072, so in the second piece. With segments
    // of 65537 bytes it falls inside the second one. Taking off three bytes removes the end marker
    // and one byte of picture data.
    const std::vector<std::pair<const char*, std::string>> cases{
        {"empty", ""},
        {"cut in the second piece", photo.substr(0, 100 * 1024)},
        {"cut one byte short", photo.substr(0, photo.size() - 3)},
        {"cut inside a skipped segment", WithSkippedSegments(photo, 2).substr(0, 100 * 1024)},
    };
    for (const auto& [label, bytes] : cases) {
        TPixelBuffer target;
        EXPECT_EQ(DecodeFile(bytes, target), TJpegResult::Unreadable) << label;
    }
}

}  // namespace
