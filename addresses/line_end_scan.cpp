#include "line_end_scan.h"

#include "line_end_scan_vectors.h"

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace addresses {
namespace line_end_scan_detail {

BlockTally tallyBytewise(const char *data, std::size_t size)
{
    std::size_t carriageReturns = 0;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == kCtrlZ)
            return {carriageReturns, i};
        carriageReturns += data[i] == '\r' ? 1 : 0;
    }
    return {carriageReturns, size};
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

constexpr LineEndScan kBytewise{"bytewise", tallyBytewise, findLineEndBytewise};

#if defined(__x86_64__)
// SSE2 is part of x86-64, so every such processor runs it.
struct Sse2Vector {
    using Bytes = __m128i;
    static constexpr std::size_t kWidth = sizeof(Bytes);
    static Bytes splat(char c) { return _mm_set1_epi8(c); }
    static Bytes load(const char *p) { return _mm_loadu_si128(reinterpret_cast<const Bytes *>(p)); }
    static Bytes equal(Bytes a, Bytes b) { return _mm_cmpeq_epi8(a, b); }
    static Bytes either(Bytes a, Bytes b) { return _mm_or_si128(a, b); }
    static std::uint32_t mask(Bytes a) { return static_cast<std::uint32_t>(_mm_movemask_epi8(a)); }
    static Bytes subtractOnes(Bytes count, Bytes equal) { return _mm_sub_epi8(count, equal); }
    static std::size_t sumLanes(Bytes count)
    {
        const Bytes halves = _mm_sad_epu8(count, _mm_setzero_si128());
        return static_cast<std::size_t>(_mm_cvtsi128_si32(halves)) + static_cast<std::size_t>(_mm_extract_epi16(halves, 4));
    }
};

constexpr LineEndScan kScans[] = {
    kBytewise,
    {"sse2", tallyByVectors<Sse2Vector>, findLineEndByVectors<Sse2Vector>},
    {"avx2", tallyAvx2, findLineEndAvx2},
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
