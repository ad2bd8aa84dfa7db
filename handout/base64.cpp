// SPDX-License-Identifier: GPL-3.0-or-later
#include "base64.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

constexpr char kBase64Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The two digits of every 12 bits: half the lookups of one digit at a time.
struct TDigitPairs {
    char pairs[4096][2];
    constexpr TDigitPairs() : pairs()
    {
        for (int i = 0; i < 4096; ++i) {
            pairs[i][0] = kBase64Digits[i >> 6];
            pairs[i][1] = kBase64Digits[i & 0x3F];
        }
    }
};
constexpr TDigitPairs kDigitPairs;

char* EncodeBase64Scalar(const unsigned char* from, std::size_t size, char* to)
{
    std::size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        const unsigned triple = (from[i] << 16) | (from[i + 1] << 8) | from[i + 2];
        const char* high = kDigitPairs.pairs[triple >> 12];
        const char* low = kDigitPairs.pairs[triple & 0xFFF];
        to[0] = high[0];
        to[1] = high[1];
        to[2] = low[0];
        to[3] = low[1];
        to += 4;
    }
    if (const std::size_t rest = size - i; rest > 0) {
        const unsigned triple = (from[i] << 16) | (rest == 2 ? from[i + 1] << 8 : 0);
        *to++ = kBase64Digits[triple >> 18];
        *to++ = kBase64Digits[(triple >> 12) & 0x3F];
        *to++ = rest == 2 ? kBase64Digits[(triple >> 6) & 0x3F] : '=';
        *to++ = '=';
    }
    return to;
}

#if defined(__x86_64__)
// A page is mostly its pictures in base64: 24 bytes to 32 digits at a time,
// with AVX2 where the processor has it. Each half of the register takes 12
// bytes; a 32-bit lane holds one group of three, whose four 6-bit values
// two multiplications move into bytes of their own, and a table of offsets
// turns each into its digit. Stops where fewer than 28 bytes are left, so
// that the second 16-byte load stays within `bytes`; returns how many bytes
// it took.
__attribute__((target("avx2"))) std::size_t EncodeBase64Avx2(const unsigned char* from, std::size_t size, char*& to)
{
    const __m256i spread = _mm256_setr_epi8(1, 0, 2, 1, 4, 3, 5, 4, 7, 6, 8, 7, 10, 9, 11, 10,  //
                                            1, 0, 2, 1, 4, 3, 5, 4, 7, 6, 8, 7, 10, 9, 11, 10);
    const __m256i offsets = _mm256_setr_epi8('a' - 26, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52,
                                             '0' - 52, '0' - 52, '0' - 52, '0' - 52, '+' - 62, '/' - 63, 'A', 0, 0,  //
                                             'a' - 26, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52,
                                             '0' - 52, '0' - 52, '0' - 52, '0' - 52, '+' - 62, '/' - 63, 'A', 0, 0);
    std::size_t i = 0;
    for (; i + 28 <= size; i += 24) {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i + 12));
        // Each lane: the bytes b1 b0 b2 b1 of its group b0 b1 b2.
        const __m256i groups = _mm256_shuffle_epi8(_mm256_set_m128i(high, low), spread);
        // The first and third values to the low bytes of their halves, the
        // second and fourth to the high bytes.
        const __m256i firstThird = _mm256_mulhi_epu16(_mm256_and_si256(groups, _mm256_set1_epi32(0x0fc0fc00)),
                                                      _mm256_set1_epi32(0x04000040));
        const __m256i secondFourth = _mm256_mullo_epi16(_mm256_and_si256(groups, _mm256_set1_epi32(0x003f03f0)),
                                                        _mm256_set1_epi32(0x01000010));
        const __m256i values = _mm256_or_si256(firstThird, secondFourth);
        // 0-25 to 13, 26-51 to 0, 52-61 to 1-10, 62 to 11, 63 to 12: the
        // place of each range's offset in the table.
        __m256i range = _mm256_subs_epu8(values, _mm256_set1_epi8(51));
        range = _mm256_or_si256(range, _mm256_and_si256(_mm256_cmpgt_epi8(_mm256_set1_epi8(26), values),
                                                        _mm256_set1_epi8(13)));
        const __m256i digits = _mm256_add_epi8(values, _mm256_shuffle_epi8(offsets, range));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), digits);
        to += 32;
    }
    return i;
}
#endif

}  // namespace

char* EncodeBase64(std::string_view bytes, char* to)
{
    const auto* from = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t done = 0;
#if defined(__x86_64__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2)
        done = EncodeBase64Avx2(from, bytes.size(), to);
#endif
    return EncodeBase64Scalar(from + done, bytes.size() - done, to);
}
