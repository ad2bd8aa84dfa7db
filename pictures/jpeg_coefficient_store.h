// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "jpeg_library.h"

// A multi-scan JPEG is read whole before its first row comes out, and
// libjpeg keeps every coefficient of every block for that: 128 bytes a block.
// The store keeps them whole only in a window of iMCUs that the output
// needs. Of every other block it keeps which AC coefficients are non-zero,
// all that a later scan's decode of it depends on: a refinement reads a
// correction bit for those alone. Outside the window the output is wrong,
// and must not be shown.
//
// libjpeg reaches the whole-image coefficient arrays only through
// request_virt_barray, realize_virt_arrays and access_virt_barray of its
// memory manager, which the store replaces. That is no documented extension
// point: tests compare the store's decodes with libjpeg's own.
struct TStoredArray;

struct TCoefficientStore {
    // The window in iMCU columns and rows, half-open; far larger is allowed.
    JDIMENSION left = 0, top = 0, right = 0, bottom = 0;
    // Inside the window only the coefficients that libjpeg's scaled
    // inverse DCT reads: at 1/8 the DC coefficient alone. For whole decodes
    // shrunk by DCT scaling; a region decode keeps them all.
    bool onlyWhatScalingReads = false;

    // Filled by the decode.
    TStoredArray* arrays = nullptr;
    int requested = 0;
    long long bytes = 0;  // what the store allocated, all from the image pool
    void (*libraryRealize)(j_common_ptr) = nullptr;
};

// Replaces the three methods after jpeg_calc_output_dimensions and before
// jpeg_start_decompress. The store's allocations come from the image pool,
// so jpeg_destroy_decompress frees them on every path; more than the memory
// manager's max_memory_to_use in all is refused as a libjpeg error.
// cinfo->client_data must point to `store` or to a standard-layout struct
// whose first member it is.
void UseCoefficientStore(j_decompress_ptr cinfo, TCoefficientStore& store);
