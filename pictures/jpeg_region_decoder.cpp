// SPDX-License-Identifier: GPL-3.0-or-later
#include "jpeg_region_decoder.h"

#include "exif_orientation.h"
#include "jpeg_coefficient_store.h"
#include "jpeg_file_source.h"
#include "jpeg_library.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include <unistd.h>

namespace {

// What the decode saw of its input. `reached`: libjpeg reports running out
// of data and goes on as if the end-of-image marker had come. The store
// comes first: its hooks find it through client_data.
struct TInputState {
    TCoefficientStore coefficients;
    bool reached = false;
    bool multiScan = false;
    long long paddedBlocks = 0;
};

static_assert(std::is_standard_layout_v<TInputState>, "the store's hooks reach it as client_data");

TInputState& StateOf(j_common_ptr cinfo)
{
    return *static_cast<TInputState*>(cinfo->client_data);
}

// A segment whose data runs out would show as grey: it is refused at once.
// Running out of input is common where only the end marker is missing, so
// the decode goes on and judges the data once it is decoded; but the
// arithmetic decoder, rare in practice, pads missing data without a word,
// so there it stays an error. Other warnings (stray bytes between markers)
// are common in camera files and do not stop the decode.
void OnMessage(j_common_ptr cinfo, int level)
{
    if (level >= 0)
        return;
    const int code = cinfo->err->msg_code;
    if (code == JWRN_HIT_MARKER)
        JumpBackFromJpeg(cinfo);
    if (code == JWRN_JPEG_EOF) {
        if (reinterpret_cast<j_decompress_ptr>(cinfo)->arith_code)
            JumpBackFromJpeg(cinfo);
        StateOf(cinfo).reached = true;
    }
}

long long DeclaredPixels(j_decompress_ptr cinfo)
{
    return static_cast<long long>(cinfo->image_width) * cinfo->image_height;
}

// Whether the arithmetic decoder has met a marker in the data of the
// current scan and decodes the coming iMCU row from zeros, its padding. A
// restart marker met within a row of its interval's end ends that
// interval's own data.
bool DecodesPadding(j_decompress_ptr cinfo)
{
    const int marker = cinfo->unread_marker;
    if (!cinfo->arith_code || marker == 0 || cinfo->input_iMCU_row >= cinfo->total_iMCU_rows)
        return false;
    if (marker < JPEG_RST0 || marker > JPEG_RST0 + 7 || cinfo->restart_interval == 0)
        return true;
    const unsigned long rowsPerIMCU =
        cinfo->comps_in_scan == 1 ? static_cast<unsigned long>(cinfo->cur_comp_info[0]->v_samp_factor) : 1;
    const unsigned long mcusPerIMCU = rowsPerIMCU * cinfo->MCUs_per_row;
    const unsigned long intoInterval = cinfo->input_iMCU_row * mcusPerIMCU % cinfo->restart_interval;
    return intoInterval != 0 && cinfo->restart_interval - intoInterval > mcusPerIMCU;
}

// Called before each iMCU row of the current scan is decoded.
void CountPaddedBlocks(j_decompress_ptr cinfo)
{
    if (!DecodesPadding(cinfo))
        return;
    TInputState& state = StateOf(reinterpret_cast<j_common_ptr>(cinfo));
    for (int i = 0; i < cinfo->comps_in_scan; ++i) {
        const jpeg_component_info* c = cinfo->cur_comp_info[i];
        state.paddedBlocks += static_cast<long long>(c->width_in_blocks) * c->v_samp_factor;
    }
    if (state.paddedBlocks > kJpegMaxPaddedBlocks)
        JumpBackFromJpeg(reinterpret_cast<j_common_ptr>(cinfo));
}

// Multi-scan input is read whole before the first row, an iMCU row at a
// time with a call here before each.
void OnProgress(j_common_ptr cinfo)
{
    auto* dinfo = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (dinfo->input_scan_number > kJpegMaxScans ||
        dinfo->input_scan_number * DeclaredPixels(dinfo) > kJpegMaxScanPixels)
        JumpBackFromJpeg(cinfo);
    if (StateOf(cinfo).multiScan)
        CountPaddedBlocks(dinfo);
}

JDIMENSION RowsPerIMCU(j_decompress_ptr cinfo)
{
    return static_cast<JDIMENSION>(cinfo->max_v_samp_factor * cinfo->min_DCT_scaled_size);
}

// Arithmetic-coded rows are skipped an iMCU row at a time, so that padding
// is counted as it comes.
void SkipRows(j_decompress_ptr cinfo, JDIMENSION count)
{
    const JDIMENSION end = cinfo->output_scanline + count;
    while (cinfo->output_scanline < end) {
        JDIMENSION rows = end - cinfo->output_scanline;
        if (cinfo->arith_code) {
            CountPaddedBlocks(cinfo);
            rows = std::min(rows, RowsPerIMCU(cinfo) - cinfo->output_scanline % RowsPerIMCU(cinfo));
        }
        if (jpeg_skip_scanlines(cinfo, rows) != rows)
            JumpBackFromJpeg(reinterpret_cast<j_common_ptr>(cinfo));
    }
}

// Adobe writes CMYK inverted, which is what libjpeg hands out.
void CmykToXrgb(const JSAMPLE* cmyk, std::uint32_t* out, int width)
{
    for (int x = 0; x < width; ++x, cmyk += 4) {
        const unsigned k = cmyk[3];
        const unsigned r = cmyk[0] * k / 255;
        const unsigned g = cmyk[1] * k / 255;
        const unsigned b = cmyk[2] * k / 255;
        out[x] = 0xFF000000u | (r << 16) | (g << 8) | b;
    }
}

// The pixels that the output needs, half-open: the visible part and the
// margin that keeps it equal to a full decode.
struct TOutputWindow {
    int left, right, top, bottom;
};

TOutputWindow WindowOf(j_decompress_ptr cinfo, const TPicturePlacement& place)
{
    // The upsampler smooths chroma across neighbouring blocks, so one iMCU of
    // context on each side keeps the visible pixels equal to a full decode.
    const int marginX = cinfo->max_h_samp_factor * DCTSIZE;
    const int marginY = cinfo->max_v_samp_factor * DCTSIZE;
    TOutputWindow window{0, place.pictureWidth, std::max(0, place.sourceTop - marginY),
                         std::min(place.pictureHeight, place.sourceTop + place.height + marginY)};
    if (place.width < place.pictureWidth) {
        window.left = std::max(0, place.sourceLeft - marginX);
        window.right = std::min(place.pictureWidth, place.sourceLeft + place.width + marginX);
    }
    return window;
}

// Keeps whole coefficients only for the iMCUs of the window and two more on
// every side: block smoothing reads the DC coefficients of two blocks on
// each side of each block it outputs, two iMCUs for a component of one
// block an iMCU, and the upsampler carries the window's edge blocks of
// chroma into the visible pixels.
void KeepCoefficientsFor(j_decompress_ptr cinfo, const TOutputWindow& window, bool whole, TCoefficientStore& store)
{
    if (whole) {
        store.right = store.bottom = ~JDIMENSION{0};
        store.onlyWhatScalingReads = true;
    } else {
        const int columnPixels = cinfo->max_h_samp_factor * cinfo->min_DCT_scaled_size;
        const int rowPixels = cinfo->max_v_samp_factor * cinfo->min_DCT_scaled_size;
        constexpr int kPad = 2;
        store.left = static_cast<JDIMENSION>(std::max(0, window.left / columnPixels - kPad));
        store.right = static_cast<JDIMENSION>((window.right + columnPixels - 1) / columnPixels + kPad);
        store.top = static_cast<JDIMENSION>(std::max(0, window.top / rowPixels - kPad));
        store.bottom = static_cast<JDIMENSION>((window.bottom + rowPixels - 1) / rowPixels + kPad);
    }
    UseCoefficientStore(cinfo, store);
}

struct TDecodeJob {
    std::FILE* file;
    const unsigned char* data;
    std::size_t size;
    TJpegOptions options;
    TPixelTarget* target;
    bool endsWithEndMarker = false;
};

bool IsEndMarker(const unsigned char* last2)
{
    return last2[0] == 0xFF && last2[1] == JPEG_EOI;
}

// Whether the file's last bytes are the end-of-image marker. The stream is
// left where it was; false where it cannot seek.
bool EndsWithEndMarker(std::FILE* file)
{
    const long start = std::ftell(file);
    if (start < 0 || std::fseek(file, -2, SEEK_END) != 0)
        return false;
    unsigned char last2[2];
    const bool marker = std::fread(last2, 1, 2, file) == 2 && IsEndMarker(last2);
    return std::fseek(file, start, SEEK_SET) == 0 && marker;
}

// After the input ran out: whether every component had its scan, and in a
// progressive picture every coefficient its last bit. A picture cut between
// two scans lacks some.
bool AllScansPresent(j_decompress_ptr cinfo)
{
    for (int c = 0; c < cinfo->num_components; ++c) {
        if (cinfo->comp_info[c].quant_table == nullptr)
            return false;  // no scan of this component was read
        for (int k = 0; cinfo->progressive_mode && k < DCTSIZE2; ++k) {
            if (cinfo->coef_bits[c][k] != 0)
                return false;
        }
    }
    return true;
}

// The largest DCT scaling denominator that keeps the picture at least as
// large as its fit into the box.
unsigned ShrinkDenominator(JDIMENSION width, JDIMENSION height, int fitWidth, int fitHeight)
{
    const double scale = std::min(1.0, std::min(static_cast<double>(fitWidth) / width,
                                                static_cast<double>(fitHeight) / height));
    unsigned denominator = 1;
    while (denominator < 8 && denominator * 2 * scale <= 1.0)
        denominator *= 2;
    return denominator;
}

int OrientationOf(j_decompress_ptr cinfo)
{
    for (jpeg_saved_marker_ptr m = cinfo->marker_list; m; m = m->next) {
        if (m->marker == JPEG_APP0 + 1)
            return ExifOrientation(m->data, m->data_length);
    }
    return 1;
}

// Only trivially destructible locals live here: a decode error longjmps back
// into this frame.
bool Decode(jpeg_decompress_struct* cinfo, TJpegErrorManager* errors, jpeg_progress_mgr* progress,
            TInputState* input, const TDecodeJob* job)
{
    cinfo->err = jpeg_std_error(&errors->pub);
    errors->pub.error_exit = JumpBackFromJpeg;
    errors->pub.emit_message = OnMessage;
    if (setjmp(errors->jump)) {
        jpeg_destroy_decompress(cinfo);
        return false;
    }
    jpeg_create_decompress(cinfo);
    cinfo->client_data = input;
    cinfo->mem->max_memory_to_use = JpegMemoryLimit();
    progress->progress_monitor = OnProgress;
    cinfo->progress = progress;
    if (job->file)
        UseJpegFileSource(cinfo, job->file);
    else
        jpeg_mem_src(cinfo, job->data, static_cast<unsigned long>(job->size));
    const TJpegOptions& options = job->options;
    if (options.orientation)
        jpeg_save_markers(cinfo, JPEG_APP0 + 1, 0xFFFF);

    if (jpeg_read_header(cinfo, TRUE) != JPEG_HEADER_OK)
        JumpBackFromJpeg(reinterpret_cast<j_common_ptr>(cinfo));
    if (options.orientation)
        *options.orientation = OrientationOf(cinfo);
    if (options.headerRead)
        (*options.headerRead)(static_cast<int>(cinfo->image_width), static_cast<int>(cinfo->image_height));
    const bool cmyk = cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK;
    cinfo->out_color_space = cmyk ? JCS_CMYK : kNativeXrgb;
    const bool whole = options.fitWidth > 0 && options.fitHeight > 0;
    if (whole) {
        if (cinfo->image_width > kJpegMaxWholeSide || cinfo->image_height > kJpegMaxWholeSide)
            JumpBackFromJpeg(reinterpret_cast<j_common_ptr>(cinfo));
        cinfo->scale_num = 1;
        cinfo->scale_denom = ShrinkDenominator(cinfo->image_width, cinfo->image_height,
                                               options.fitWidth, options.fitHeight);
    }
    jpeg_calc_output_dimensions(cinfo);
    // A whole decode's viewport is the whole shrunk picture.
    const int viewportWidth = whole ? static_cast<int>(cinfo->output_width) : options.viewportWidth;
    const int viewportHeight = whole ? static_cast<int>(cinfo->output_height) : options.viewportHeight;
    const TPicturePlacement place =
        PlaceCentred(static_cast<int>(cinfo->output_width), static_cast<int>(cinfo->output_height),
                     viewportWidth, viewportHeight);
    const TOutputWindow window = WindowOf(cinfo, place);
    input->multiScan = jpeg_has_multiple_scans(cinfo);
    if (input->multiScan && !options.libraryCoefficientBuffer)
        KeepCoefficientsFor(cinfo, window, whole, input->coefficients);
    jpeg_start_decompress(cinfo);

    JDIMENSION cropLeft = static_cast<JDIMENSION>(window.left);
    JDIMENSION cropWidth = static_cast<JDIMENSION>(window.right - window.left);
    if (cropWidth < cinfo->output_width)
        jpeg_crop_scanline(cinfo, &cropLeft, &cropWidth);  // aligns to iMCU columns
    const int columnInRow = place.sourceLeft - static_cast<int>(cropLeft);

    SkipRows(cinfo, static_cast<JDIMENSION>(window.top));

    std::size_t stride = 0;
    std::uint32_t* pixels = job->target->Allocate(place, stride);
    if (pixels == nullptr)
        JumpBackFromJpeg(reinterpret_cast<j_common_ptr>(cinfo));
    const int sampleBytes = cinfo->output_components;
    JSAMPARRAY scratch = (*cinfo->mem->alloc_sarray)(
        reinterpret_cast<j_common_ptr>(cinfo), JPOOL_IMAGE,
        cropWidth * static_cast<JDIMENSION>(sampleBytes), 1);

    const JDIMENSION endRow = static_cast<JDIMENSION>(place.sourceTop + place.height);
    const bool direct = !cmyk && columnInRow == 0 && cropWidth == static_cast<JDIMENSION>(place.width);
    while (cinfo->output_scanline < endRow) {
        const int row = static_cast<int>(cinfo->output_scanline) - place.sourceTop;
        auto* out = reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(pixels) +
                                                     static_cast<std::size_t>(std::max(row, 0)) * stride);
        JSAMPROW line = (row >= 0 && direct) ? reinterpret_cast<JSAMPROW>(out) : scratch[0];
        if (cinfo->output_scanline % RowsPerIMCU(cinfo) == 0)
            CountPaddedBlocks(cinfo);
        if (jpeg_read_scanlines(cinfo, &line, 1) != 1)
            JumpBackFromJpeg(reinterpret_cast<j_common_ptr>(cinfo));
        if (row < 0 || direct)
            continue;
        const JSAMPLE* visible = scratch[0] + static_cast<std::size_t>(columnInRow) * sampleBytes;
        if (cmyk)
            CmykToXrgb(visible, out, place.width);
        else
            std::memcpy(out, visible, static_cast<std::size_t>(place.width) * 4);
    }
    // The rows below the viewport are not decoded, unless the end marker is
    // missing: then the picture is shown only if the data of every row was
    // there, whatever its size, so their data is read without output.
    // Several scans were read whole before the first row.
    if ((input->reached || !job->endsWithEndMarker) && !input->multiScan) {
        const JDIMENSION lastRow = cinfo->output_height - 1;
        if (cinfo->output_scanline < lastRow)
            SkipRows(cinfo, lastRow - cinfo->output_scanline);
        if (cinfo->output_scanline == lastRow && jpeg_read_scanlines(cinfo, scratch, 1) != 1)
            JumpBackFromJpeg(reinterpret_cast<j_common_ptr>(cinfo));
    }
    if (input->reached && !AllScansPresent(cinfo))
        JumpBackFromJpeg(reinterpret_cast<j_common_ptr>(cinfo));
    jpeg_destroy_decompress(cinfo);
    return true;
}

TJpegResult Run(TDecodeJob job)
{
    job.endsWithEndMarker = job.file ? EndsWithEndMarker(job.file)
                                     : job.size >= 2 && IsEndMarker(job.data + job.size - 2);
    jpeg_decompress_struct cinfo;
    TJpegErrorManager errors;
    jpeg_progress_mgr progress;
    TInputState input;
    std::memset(&cinfo, 0, sizeof cinfo);
    std::memset(&errors, 0, sizeof errors);
    std::memset(&progress, 0, sizeof progress);
    return Decode(&cinfo, &errors, &progress, &input, &job) ? TJpegResult::Decoded
                                                            : TJpegResult::Unreadable;
}

}  // namespace

TPicturePlacement PlaceCentred(int pictureWidth, int pictureHeight, int viewportWidth,
                               int viewportHeight)
{
    TPicturePlacement place;
    place.pictureWidth = pictureWidth;
    place.pictureHeight = pictureHeight;
    // Integer division truncates toward zero, for a negative offset too.
    const int left = (viewportWidth - pictureWidth) / 2;
    const int top = (viewportHeight - pictureHeight) / 2;
    place.targetLeft = std::max(left, 0);
    place.targetTop = std::max(top, 0);
    place.sourceLeft = std::max(-left, 0);
    place.sourceTop = std::max(-top, 0);
    place.width = std::min(pictureWidth, viewportWidth);
    place.height = std::min(pictureHeight, viewportHeight);
    return place;
}

TJpegResult DecodeVisibleJpeg(std::FILE* file, int viewportWidth, int viewportHeight,
                              TPixelTarget& target)
{
    return Run({file, nullptr, 0, {viewportWidth, viewportHeight}, &target});
}

TJpegResult DecodeVisibleJpeg(const unsigned char* data, std::size_t size, int viewportWidth,
                              int viewportHeight, TPixelTarget& target)
{
    if (size == 0)
        return TJpegResult::Unreadable;  // jpeg_mem_src refuses an empty buffer fatally
    return Run({nullptr, data, size, {viewportWidth, viewportHeight}, &target});
}

TJpegResult DecodeJpeg(std::FILE* file, const TJpegOptions& options, TPixelTarget& target)
{
    return Run({file, nullptr, 0, options, &target});
}

TJpegResult DecodeJpeg(const unsigned char* data, std::size_t size, const TJpegOptions& options,
                       TPixelTarget& target)
{
    if (size == 0)
        return TJpegResult::Unreadable;
    return Run({nullptr, data, size, options, &target});
}

long JpegMemoryLimit()
{
    // An eighth of the machine's memory: a photo of 100 megapixels decodes
    // on a machine of 4 GB, and a hostile file takes no more.
    static const long limit = [] {
        const long pages = sysconf(_SC_PHYS_PAGES), pageBytes = sysconf(_SC_PAGESIZE);
        const long long physical = pages > 0 && pageBytes > 0 ? static_cast<long long>(pages) * pageBytes : 0;
        return static_cast<long>(std::clamp(physical / 8, kJpegMinMemoryLimit, kJpegMaxMemoryLimit));
    }();
    return limit;
}
