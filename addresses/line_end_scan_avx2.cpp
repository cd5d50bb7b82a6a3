// Built with -mavx2 and called only where the processor has it; nothing else may live here.
#include "line_end_scan_vectors.h"

#include <immintrin.h>

namespace addresses::line_end_scan_detail {
namespace {

// Works on 32 bytes at a time: 32 lanes for char, 16 for std::uint16_t. kBytes picks the byte or
// the 16-bit instruction at compile time.
template <class UnitType>
struct Avx2Vector {
    using Unit = UnitType;
    using Bytes = __m256i;
    static constexpr bool kBytes = sizeof(Unit) == 1;
    static constexpr std::size_t kWidth = sizeof(Bytes) / sizeof(Unit);
    static Bytes splat(Unit unit)
    {
        return kBytes ? _mm256_set1_epi8(static_cast<char>(unit)) : _mm256_set1_epi16(static_cast<short>(unit));
    }
    // Unaligned, since a search may start anywhere in a block, as LineReader's does after each
    // line.
    static Bytes load(const char *p) { return _mm256_loadu_si256(reinterpret_cast<const Bytes *>(p)); }
    static Bytes equal(Bytes a, Bytes b) { return kBytes ? _mm256_cmpeq_epi8(a, b) : _mm256_cmpeq_epi16(a, b); }
    static Bytes either(Bytes a, Bytes b) { return _mm256_or_si256(a, b); }
    // An equal 16-bit unit sets two bits, so the lowest set bit, which findLineEndByVectors takes
    // as a position, is a unit index for bytes only.
    static std::uint32_t mask(Bytes a) { return static_cast<std::uint32_t>(_mm256_movemask_epi8(a)); }
    // An equal lane is all ones, which is -1, so subtracting it adds one to that lane's count.
    static Bytes subtractOnes(Bytes count, Bytes equal)
    {
        return kBytes ? _mm256_sub_epi8(count, equal) : _mm256_sub_epi16(count, equal);
    }
    static std::size_t sumLanes(Bytes count)
    {
        if constexpr (kBytes) {
            // Sums each group of eight byte lanes, read as unsigned, into a 64-bit lane, so a
            // count of 255 is still taken whole.
            const Bytes quarters = _mm256_sad_epu8(count, _mm256_setzero_si256());
            const __m128i halves = _mm_add_epi64(_mm256_castsi256_si128(quarters), _mm256_extracti128_si256(quarters, 1));
            return static_cast<std::size_t>(_mm_cvtsi128_si64(_mm_add_epi64(halves, _mm_unpackhi_epi64(halves, halves))));
        } else {
            // Adds neighbouring lanes into 32-bit ones. The multiply is signed, which suits counts
            // of at most 255: a pair gives 510 at most.
            const Bytes pairs = _mm256_madd_epi16(count, _mm256_set1_epi16(1));
            const __m128i quads = _mm_add_epi32(_mm256_castsi256_si128(pairs), _mm256_extracti128_si256(pairs, 1));
            const __m128i halves = _mm_add_epi32(quads, _mm_shuffle_epi32(quads, _MM_SHUFFLE(1, 0, 3, 2)));
            const __m128i sum = _mm_add_epi32(halves, _mm_shuffle_epi32(halves, _MM_SHUFFLE(2, 3, 0, 1)));
            return static_cast<std::size_t>(_mm_cvtsi128_si32(sum));
        }
    }
};

} // namespace

BlockTally tallyAvx2(const char *data, std::size_t size)
{
    return tallyByVectors<Avx2Vector<char>>(data, size, kEightBitStops.cr, kEightBitStops.ctrlZ);
}

// The size passed in and the one returned count 16-bit units, not bytes.
BlockTally tallyUtf16Avx2(const char *data, std::size_t units, const LineStops<std::uint16_t> &stops)
{
    return tallyByVectors<Avx2Vector<std::uint16_t>>(data, units, stops.cr, stops.ctrlZ);
}

std::size_t findLineEndAvx2(const char *data, std::size_t size)
{
    return findLineEndByVectors<Avx2Vector<char>>(data, size);
}

} // namespace addresses::line_end_scan_detail
