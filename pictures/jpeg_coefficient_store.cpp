// SPDX-License-Identifier: GPL-3.0-or-later
#include "jpeg_coefficient_store.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <utility>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// One component's coefficients. Masks: bit n is set where the coefficient
// at natural-order position n (1..63) is non-zero.
struct TStoredArray {
    TStoredArray* next;
    JDIMENSION blocksPerRow, rows, maxAccess;
    JDIMENSION windowLeft, windowTop, windowRight, windowBottom;  // in blocks, half-open
    std::uint64_t keptPositions;                                  // bit n: position n is kept
    int keptCount;
    unsigned char kept[DCTSIZE2];  // the kept positions, ascending
    std::uint64_t* masks;          // rows × blocksPerRow
    JCOEF* values;                 // window blocks × keptCount, row by row
    // Whether a row's masks and values are zeroed yet: a row is zeroed when
    // first used, so that a picture refused after its first rows (its
    // declared size beyond the decode's bounds) touches little memory.
    bool* rowZeroed;
    // The rows handed out last. At the second iMCU row libjpeg 2.1's block
    // smoothing asks for the rows from the first one on, but reads as far as
    // if it had asked for one iMCU row more: up to v_samp_factor block rows
    // past its request, two in a 4:2:0 picture of two iMCU rows. So for
    // output `readAhead`, one iMCU row, more come along.
    JDIMENSION readAhead, capacity;
    JBLOCKROW* stripRows;          // capacity rows of blocksPerRow blocks
    JBLOCKARRAY handedOut;         // capacity pointers into stripRows
    JDIMENSION stripStart, stripCount;
    bool stripWritable;
    std::uint64_t stripBand;       // the AC positions the scan that has the strip may change
};

namespace {

constexpr std::uint64_t kAcPositions = ~std::uint64_t{1};

TCoefficientStore& StoreOf(j_common_ptr cinfo)
{
    return *static_cast<TCoefficientStore*>(cinfo->client_data);
}

// The coefficients that libjpeg's inverse DCT reads for blocks that shrink
// to `size` pixels a side: the 1×1 DCT reads the DC coefficient, the 2×2
// rows and columns 0, 1, 3, 5 and 7, the 4×4 all but row and column 4.
std::uint64_t PositionsRead(int size)
{
    auto used = [size](int index) {
        return size == 1 ? index == 0 : size == 2 ? index == 0 || index % 2 == 1 : size != 4 || index != 4;
    };
    std::uint64_t positions = 0;
    for (int n = 0; n < DCTSIZE2; ++n) {
        if (used(n / DCTSIZE) && used(n % DCTSIZE))
            positions |= std::uint64_t{1} << n;
    }
    return positions;
}

// The positions that the current scan may change: none of the AC
// coefficients in a DC scan, but all of them in an AC scan. Damaged data
// makes libjpeg write past the last coefficient of the scan's band.
std::uint64_t ScanBand(j_common_ptr cinfo)
{
    return reinterpret_cast<j_decompress_ptr>(cinfo)->Se == 0 ? 0 : kAcPositions;
}

JDIMENSION Clamped(unsigned long long value, JDIMENSION limit)
{
    return static_cast<JDIMENSION>(std::min<unsigned long long>(value, limit));
}

bool InWindow(const TStoredArray& a, JDIMENSION row, JDIMENSION column)
{
    return row >= a.windowTop && row < a.windowBottom && column >= a.windowLeft && column < a.windowRight;
}

JCOEF* ValuesOf(const TStoredArray& a, JDIMENSION row, JDIMENSION column)
{
    const std::size_t width = a.windowRight - a.windowLeft;
    return a.values + ((row - a.windowTop) * width + (column - a.windowLeft)) * a.keptCount;
}

// A block of ones where `positions` has its bits, zeros elsewhere.
void ExpandPositions(std::uint64_t positions, JCOEF* block)
{
#ifdef __SSE2__
    const __m128i bits = _mm_setr_epi16(1, 2, 4, 8, 16, 32, 64, 128);
    for (int i = 0; i < DCTSIZE2 / 8; ++i, positions >>= 8) {
        const __m128i byte = _mm_set1_epi16(static_cast<short>(positions & 0xFF));
        const __m128i set = _mm_cmpeq_epi16(_mm_and_si128(byte, bits), bits);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(block + 8 * i), _mm_srli_epi16(set, 15));
    }
#else
    for (int n = 0; n < DCTSIZE2; ++n)
        block[n] = static_cast<JCOEF>(positions >> n & 1);
#endif
}

// How many kept values of a block an access moves: all, but none where an
// AC scan meets a block that keeps its DC coefficient alone.
int ValuesMoved(const TStoredArray& a, bool input, std::uint64_t band)
{
    return a.keptCount == 1 && input && band != 0 ? 0 : a.keptCount;
}

// The positions of a 2×2 inverse DCT, spelt out so that copies of them
// unroll: most components of a 4:2:0 photo shrunk by 1/8 keep these.
constexpr unsigned char kTwoByTwo[] = {0,  1,  3,  5,  7,  8,  9,  11, 13, 15, 24, 25, 27,
                                       29, 31, 40, 41, 43, 45, 47, 56, 57, 59, 61, 63};

template <bool kToBlock, std::size_t... kIndex>
void MoveTwoByTwo(JCOEF* block, JCOEF* values, std::index_sequence<kIndex...>)
{
    if constexpr (kToBlock)
        ((block[kTwoByTwo[kIndex]] = values[kIndex]), ...);
    else
        ((values[kIndex] = block[kTwoByTwo[kIndex]]), ...);
}

template <bool kToBlock>
void MoveValues(const TStoredArray& a, JCOEF* block, JCOEF* values)
{
    auto move = [&](int i, int position) {
        if constexpr (kToBlock)
            block[position] = values[i];
        else
            values[i] = block[position];
    };
    if (a.keptCount == DCTSIZE2) {
        kToBlock ? std::memcpy(block, values, sizeof(JBLOCK)) : std::memcpy(values, block, sizeof(JBLOCK));
    } else if (a.keptCount == static_cast<int>(std::size(kTwoByTwo))) {
        MoveTwoByTwo<kToBlock>(block, values, std::make_index_sequence<std::size(kTwoByTwo)>());
    } else {
        for (int i = 0; i < a.keptCount; ++i)
            move(i, a.kept[i]);
    }
}

void ZeroRow(TStoredArray& a, JDIMENSION row)
{
    std::memset(a.masks + static_cast<std::size_t>(row) * a.blocksPerRow, 0, a.blocksPerRow * sizeof(std::uint64_t));
    if (row >= a.windowTop && row < a.windowBottom)
        std::memset(ValuesOf(a, row, a.windowLeft), 0,
                    static_cast<std::size_t>(a.windowRight - a.windowLeft) * a.keptCount * sizeof(JCOEF));
    a.rowZeroed[row] = true;
}

// Blocks as the scan that comes expects them: kept coefficients as they
// were; elsewhere, for the input of an AC scan, any non-zero value where
// one was non-zero. DC scans neither read nor change the AC coefficients,
// so there the blocks keep whatever AC coefficients they held.
void Load(TStoredArray& a, JDIMENSION row, JBLOCKROW out, bool input, std::uint64_t band)
{
    if (!a.rowZeroed[row])
        ZeroRow(a, row);
    const std::uint64_t* masks = a.masks + static_cast<std::size_t>(row) * a.blocksPerRow;
    if (input && band != 0) {
        for (JDIMENSION b = 0; b < a.blocksPerRow; ++b)
            ExpandPositions(masks[b] & (InWindow(a, row, b) ? band & ~a.keptPositions : band), out[b]);
    } else if (!input) {
        std::memset(out, 0, a.blocksPerRow * sizeof(JBLOCK));
    }
    if (row < a.windowTop || row >= a.windowBottom)
        return;
    for (JDIMENSION b = a.windowLeft; ValuesMoved(a, input, band) > 0 && b < a.windowRight; ++b)
        MoveValues<true>(a, out[b], ValuesOf(a, row, b));
}

// Bit n set where coefficient n is not zero. Every block of every AC scan
// comes through here: SSE2 compares eight coefficients at a time.
std::uint64_t NonZeroPositions(const JCOEF* block)
{
#ifdef __SSE2__
    static_assert(sizeof(JCOEF) == 2);
    const __m128i zero = _mm_setzero_si128();
    std::uint64_t zeros = 0;
    for (int i = 0; i < 4; ++i) {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * i));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * i + 8));
        const __m128i bytes = _mm_packs_epi16(_mm_cmpeq_epi16(low, zero), _mm_cmpeq_epi16(high, zero));
        zeros |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(bytes))) << (16 * i);
    }
    return ~zeros;
#else
    std::uint64_t nonZero = 0;
    for (int n = 0; n < DCTSIZE2; ++n)
        nonZero |= static_cast<std::uint64_t>(block[n] != 0) << n;
    return nonZero;
#endif
}

void Save(TStoredArray& a, JDIMENSION row, const JBLOCKROW in, std::uint64_t band)
{
    std::uint64_t* masks = a.masks + static_cast<std::size_t>(row) * a.blocksPerRow;
    for (JDIMENSION b = 0; band != 0 && b < a.blocksPerRow; ++b)
        masks[b] = (masks[b] & ~band) | (NonZeroPositions(in[b]) & band);
    if (row < a.windowTop || row >= a.windowBottom)
        return;
    for (JDIMENSION b = a.windowLeft; ValuesMoved(a, true, band) > 0 && b < a.windowRight; ++b)
        MoveValues<false>(a, in[b], ValuesOf(a, row, b));
}

jvirt_barray_ptr RequestBlocks(j_common_ptr cinfo, int pool, boolean, JDIMENSION blocksPerRow, JDIMENSION rows,
                               JDIMENSION maxAccess)
{
    TCoefficientStore& store = StoreOf(cinfo);
    const auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
    // Only the coefficient controller asks, once for each component in order.
    if (pool != JPOOL_IMAGE || store.requested >= d->num_components)
        ERREXIT(cinfo, JERR_BAD_VIRTUAL_ACCESS);
    const jpeg_component_info& component = d->comp_info[store.requested++];
    auto* a = static_cast<TStoredArray*>((*cinfo->mem->alloc_small)(cinfo, JPOOL_IMAGE, sizeof(TStoredArray)));
    std::memset(a, 0, sizeof *a);
    a->blocksPerRow = blocksPerRow;
    a->rows = rows;
    a->maxAccess = maxAccess;
    const auto h = static_cast<unsigned long long>(component.h_samp_factor);
    const auto v = static_cast<unsigned long long>(component.v_samp_factor);
    a->windowLeft = Clamped(store.left * h, blocksPerRow);
    a->windowRight = Clamped(store.right * h, blocksPerRow);
    a->windowTop = Clamped(store.top * v, rows);
    a->windowBottom = Clamped(store.bottom * v, rows);
    if (a->windowLeft >= a->windowRight || a->windowTop >= a->windowBottom)
        a->windowLeft = a->windowRight = a->windowTop = a->windowBottom = 0;
    a->keptPositions = store.onlyWhatScalingReads ? PositionsRead(component.DCT_scaled_size) : ~std::uint64_t{0};
    for (int n = 0; n < DCTSIZE2; ++n) {
        if (a->keptPositions >> n & 1)
            a->kept[a->keptCount++] = static_cast<unsigned char>(n);
    }
    a->readAhead = static_cast<JDIMENSION>(v);
    a->capacity = maxAccess + a->readAhead;
    a->next = store.arrays;
    store.arrays = a;
    return reinterpret_cast<jvirt_barray_ptr>(a);
}

// `zeroed`: as libjpeg's pre-zeroed arrays, touching every page at once.
void* AllocateLarge(j_common_ptr cinfo, unsigned long long bytes, bool zeroed)
{
    TCoefficientStore& store = StoreOf(cinfo);
    store.bytes += static_cast<long long>(bytes);
    if (store.bytes > cinfo->mem->max_memory_to_use)
        ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 1);
    void* memory = (*cinfo->mem->alloc_large)(cinfo, JPOOL_IMAGE, static_cast<std::size_t>(bytes));
    if (zeroed)
        std::memset(memory, 0, static_cast<std::size_t>(bytes));
    return memory;
}

void RealizeArrays(j_common_ptr cinfo)
{
    TCoefficientStore& store = StoreOf(cinfo);
    store.libraryRealize(cinfo);  // those of other modules, if any
    for (TStoredArray* a = store.arrays; a; a = a->next) {
        if (a->masks)
            continue;
        const unsigned long long blocks = static_cast<unsigned long long>(a->rows) * a->blocksPerRow;
        const unsigned long long windowBlocks = static_cast<unsigned long long>(a->windowRight - a->windowLeft) *
                                                (a->windowBottom - a->windowTop);
        a->masks = static_cast<std::uint64_t*>(AllocateLarge(cinfo, blocks * sizeof(std::uint64_t), false));
        if (windowBlocks > 0)
            a->values =
                static_cast<JCOEF*>(AllocateLarge(cinfo, windowBlocks * a->keptCount * sizeof(JCOEF), false));
        a->rowZeroed = static_cast<bool*>(AllocateLarge(cinfo, a->rows * sizeof(bool), true));
        auto* strip = static_cast<JBLOCKROW>(AllocateLarge(
            cinfo, static_cast<unsigned long long>(a->capacity) * a->blocksPerRow * sizeof(JBLOCK), true));
        a->stripRows = static_cast<JBLOCKROW*>(AllocateLarge(cinfo, a->capacity * sizeof(JBLOCKROW), true));
        a->handedOut = static_cast<JBLOCKARRAY>(AllocateLarge(cinfo, a->capacity * sizeof(JBLOCKROW), true));
        for (JDIMENSION i = 0; i < a->capacity; ++i)
            a->stripRows[i] = strip + static_cast<std::size_t>(i) * a->blocksPerRow;
    }
}

JBLOCKARRAY AccessBlocks(j_common_ptr cinfo, jvirt_barray_ptr array, JDIMENSION start, JDIMENSION count,
                         boolean writable)
{
    auto& a = *reinterpret_cast<TStoredArray*>(array);
    if (a.masks == nullptr || count == 0 || count > a.maxAccess || start >= a.rows || count > a.rows - start)
        ERREXIT(cinfo, JERR_BAD_VIRTUAL_ACCESS);
    if (a.stripWritable) {
        for (JDIMENSION i = 0; i < a.stripCount; ++i)
            Save(a, a.stripStart + i, a.stripRows[i], a.stripBand);
    }
    const JDIMENSION loaded = std::min(a.rows - start, writable ? count : count + a.readAhead);
    const std::uint64_t band = writable ? ScanBand(cinfo) : 0;
    for (JDIMENSION i = 0; i < loaded; ++i)
        Load(a, start + i, a.stripRows[i], writable, band);
    for (JDIMENSION i = 0; i < a.capacity; ++i)
        a.handedOut[i] = a.stripRows[std::min(i, loaded - 1)];
    a.stripStart = start;
    a.stripCount = writable ? count : 0;
    a.stripWritable = writable;
    a.stripBand = band;
    return a.handedOut;
}

}  // namespace

void UseCoefficientStore(j_decompress_ptr cinfo, TCoefficientStore& store)
{
    store.libraryRealize = cinfo->mem->realize_virt_arrays;
    cinfo->mem->request_virt_barray = RequestBlocks;
    cinfo->mem->realize_virt_arrays = RealizeArrays;
    cinfo->mem->access_virt_barray = AccessBlocks;
}
