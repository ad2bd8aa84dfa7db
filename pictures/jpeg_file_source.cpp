// SPDX-License-Identifier: GPL-3.0-or-later
#include "jpeg_file_source.h"

namespace {

// Feeds a libjpeg decompressor from a stdio stream through one buffer. The last function installs
// the callbacks; libjpeg then calls them to refill the buffer when it runs dry and to pass over
// data it does not need. Their shared state is reached by casting cinfo->src.
constexpr std::size_t kReadBytes = 64 * 1024;

struct TFileSource {
    jpeg_source_mgr pub;  // first, so that cinfo->src points to the whole
    std::FILE* file;
    JOCTET* buffer;
    // Whether any bytes have arrived: tells an empty file, an error, from one that ends early, a
    // warning.
    bool started;
};

void InitSource(j_decompress_ptr cinfo)
{
    reinterpret_cast<TFileSource*>(cinfo->src)->started = false;
}

// Returns TRUE or leaves through the error manager, so decoding never suspends for lack of input.
boolean FillInputBuffer(j_decompress_ptr cinfo)
{
    auto* source = reinterpret_cast<TFileSource*>(cinfo->src);
    std::size_t got = std::fread(source->buffer, 1, kReadBytes, source->file);
    if (got == 0) {
        if (!source->started)
            ERREXIT(cinfo, JERR_INPUT_EMPTY);
        // Ends the data with an EOI marker, as libjpeg's own sources do; the
        // warning tells the caller that the data ended without it.
        WARNMS(cinfo, JWRN_JPEG_EOF);
        source->buffer[0] = 0xFF;
        source->buffer[1] = JPEG_EOI;
        got = 2;
    }
    source->pub.next_input_byte = source->buffer;
    source->pub.bytes_in_buffer = got;
    source->started = true;
    return TRUE;
}

// Reads through the skipped bytes instead of seeking. With 100 bytes buffered and 150 to skip, one
// refill leaves 50 to step over in the new data. Past the end of the file each refill supplies two
// bytes, so the loop still ends.
void SkipInputData(j_decompress_ptr cinfo, long count)
{
    jpeg_source_mgr* source = cinfo->src;
    if (count <= 0)
        return;
    while (count > static_cast<long>(source->bytes_in_buffer)) {
        count -= static_cast<long>(source->bytes_in_buffer);
        FillInputBuffer(cinfo);
    }
    source->next_input_byte += count;
    source->bytes_in_buffer -= static_cast<std::size_t>(count);
}

// The stream stays open, and may stand beyond the image's end because of read-ahead.
void TermSource(j_decompress_ptr) {}

}  // namespace

void UseJpegFileSource(j_decompress_ptr cinfo, std::FILE* file)
{
    auto* source = static_cast<TFileSource*>((*cinfo->mem->alloc_small)(
        reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, sizeof(TFileSource)));
    source->buffer = static_cast<JOCTET*>((*cinfo->mem->alloc_large)(
        reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, kReadBytes));
    source->file = file;
    source->started = false;
    source->pub.init_source = InitSource;
    source->pub.fill_input_buffer = FillInputBuffer;
    source->pub.skip_input_data = SkipInputData;
    source->pub.resync_to_restart = jpeg_resync_to_restart;
    source->pub.term_source = TermSource;
    // An empty buffer makes libjpeg's first read call FillInputBuffer.
    source->pub.bytes_in_buffer = 0;
    source->pub.next_input_byte = nullptr;
    cinfo->src = &source->pub;
}
