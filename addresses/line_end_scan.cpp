/*
 * Finds line stops in a block and tallies CRs up to the first Ctrl-Z, through tables of functions
 * with one interface. Plain loops serve every processor; on x86-64 the vector templates get their
 * SSE2 operations from Sse2Vector, and an AVX2 table joins where the processor has it.
 * fastestLineEndScan hands out the last table that can run here.
 */
#include "line_end_scan.h"

#include "line_end_scan_vectors.h"

#include <cstring>

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace addresses {
namespace line_end_scan_detail {

namespace {

// Returns the CRs before the first Ctrl-Z and that Ctrl-Z's index, or units if there is none: "a",
// CR, "b", Ctrl-Z, CR gives 1 and 3.
template <class Unit>
BlockTally tallyEach(const char *data, std::size_t units, Unit cr, Unit ctrlZ)
{
    std::size_t carriageReturns = 0;
    for (std::size_t i = 0; i < units; ++i) {
        Unit unit;
        // Copied out because data is a char pointer that need not be aligned for a 16-bit unit.
        std::memcpy(&unit, data + sizeof(Unit) * i, sizeof(Unit));
        if (unit == ctrlZ)
            return {carriageReturns, i};
        carriageReturns += unit == cr ? 1 : 0;
    }
    return {carriageReturns, units};
}

} // namespace

BlockTally tallyUnitwise(const char *data, std::size_t units, char cr, char ctrlZ)
{
    return tallyEach(data, units, cr, ctrlZ);
}

BlockTally tallyUnitwise(const char *data, std::size_t units, std::uint16_t cr, std::uint16_t ctrlZ)
{
    return tallyEach(data, units, cr, ctrlZ);
}

std::size_t findLineEndBytewise(const char *data, std::size_t size)
{
    std::size_t i = 0;
    while (i < size && data[i] != '\r' && data[i] != kCtrlZ)
        ++i;
    return i;
}

} // namespace line_end_scan_detail

namespace {

using namespace line_end_scan_detail;

BlockTally tallyBytewise(const char *data, std::size_t size)
{
    return tallyUnitwise(data, size, kEightBitStops.cr, kEightBitStops.ctrlZ);
}

BlockTally tallyUtf16Unitwise(const char *data, std::size_t units, const LineStops<std::uint16_t> &stops)
{
    return tallyUnitwise(data, units, stops.cr, stops.ctrlZ);
}

constexpr LineEndScan kBytewise{"bytewise", tallyBytewise, tallyUtf16Unitwise, findLineEndBytewise};

#if defined(__x86_64__)
// SSE2 is part of x86-64, so every such processor runs it.
template <class UnitType>
struct Sse2Vector {
    using Unit = UnitType;
    using Bytes = __m128i;
    static constexpr bool kBytes = sizeof(Unit) == 1;
    static constexpr std::size_t kWidth = sizeof(Bytes) / sizeof(Unit);
    static Bytes splat(Unit unit)
    {
        return kBytes ? _mm_set1_epi8(static_cast<char>(unit)) : _mm_set1_epi16(static_cast<short>(unit));
    }
    static Bytes load(const char *p) { return _mm_loadu_si128(reinterpret_cast<const Bytes *>(p)); }
    static Bytes equal(Bytes a, Bytes b) { return kBytes ? _mm_cmpeq_epi8(a, b) : _mm_cmpeq_epi16(a, b); }
    static Bytes either(Bytes a, Bytes b) { return _mm_or_si128(a, b); }
    // Gives one bit per byte, whatever the unit: a match in 16-bit lane 3 sets bits 6 and 7.
    static std::uint32_t mask(Bytes a) { return static_cast<std::uint32_t>(_mm_movemask_epi8(a)); }
    // A matching lane is all ones, which is -1, so subtracting it adds one to that lane's count.
    static Bytes subtractOnes(Bytes count, Bytes equal)
    {
        return kBytes ? _mm_sub_epi8(count, equal) : _mm_sub_epi16(count, equal);
    }
    static std::size_t sumLanes(Bytes count)
    {
        if constexpr (kBytes) {
            // Sums eight lanes into each 64-bit half, at most 8 * 255 = 2040, so reading 16 bits
            // of the upper half loses nothing.
            const Bytes halves = _mm_sad_epu8(count, _mm_setzero_si128());
            return static_cast<std::size_t>(_mm_cvtsi128_si32(halves)) + static_cast<std::size_t>(_mm_extract_epi16(halves, 4));
        } else {
            // The multiply-add reads lanes as signed, so a lane must not pass 32767 before it is
            // summed here.
            const Bytes pairs = _mm_madd_epi16(count, _mm_set1_epi16(1));
            const Bytes halves = _mm_add_epi32(pairs, _mm_shuffle_epi32(pairs, _MM_SHUFFLE(1, 0, 3, 2)));
            const Bytes sum = _mm_add_epi32(halves, _mm_shuffle_epi32(halves, _MM_SHUFFLE(2, 3, 0, 1)));
            return static_cast<std::size_t>(_mm_cvtsi128_si32(sum));
        }
    }
};

BlockTally tallySse2(const char *data, std::size_t size)
{
    return tallyByVectors<Sse2Vector<char>>(data, size, kEightBitStops.cr, kEightBitStops.ctrlZ);
}

BlockTally tallyUtf16Sse2(const char *data, std::size_t units, const LineStops<std::uint16_t> &stops)
{
    return tallyByVectors<Sse2Vector<std::uint16_t>>(data, units, stops.cr, stops.ctrlZ);
}

// Order matters: scansRunHere cuts this array to a prefix and fastestLineEndScan takes the last
// element left, so a table that needs more of the processor goes later.
constexpr LineEndScan kScans[] = {
    kBytewise,
    {"sse2", tallySse2, tallyUtf16Sse2, findLineEndByVectors<Sse2Vector<char>>},
    {"avx2", tallyAvx2, tallyUtf16Avx2, findLineEndAvx2},
};

std::size_t scansRunHere()
{
    return __builtin_cpu_supports("avx2") ? 3 : 2;
}
#else
constexpr LineEndScan kScans[] = {kBytewise};

std::size_t scansRunHere()
{
    return 1;
}
#endif

} // namespace

std::span<const LineEndScan> lineEndScansOfThisProcessor()
{
    static const std::span<const LineEndScan> scans(kScans, scansRunHere());
    return scans;
}

const LineEndScan &fastestLineEndScan()
{
    static const LineEndScan &fastest = lineEndScansOfThisProcessor().back();
    return fastest;
}

} // namespace addresses
