// Built with -mavx2 and called only where the processor has it; nothing else may live here.
#include "line_end_scan_vectors.h"

#include <immintrin.h>

namespace addresses::line_end_scan_detail {
namespace {

struct Avx2Vector {
    using Bytes = __m256i;
    static constexpr std::size_t kWidth = sizeof(Bytes);
    static Bytes splat(char c) { return _mm256_set1_epi8(c); }
    static Bytes load(const char *p) { return _mm256_loadu_si256(reinterpret_cast<const Bytes *>(p)); }
    static Bytes equal(Bytes a, Bytes b) { return _mm256_cmpeq_epi8(a, b); }
    static Bytes either(Bytes a, Bytes b) { return _mm256_or_si256(a, b); }
    static std::uint32_t mask(Bytes a) { return static_cast<std::uint32_t>(_mm256_movemask_epi8(a)); }
    static Bytes subtractOnes(Bytes count, Bytes equal) { return _mm256_sub_epi8(count, equal); }
    static std::size_t sumLanes(Bytes count)
    {
        const Bytes quarters = _mm256_sad_epu8(count, _mm256_setzero_si256());
        const __m128i halves = _mm_add_epi64(_mm256_castsi256_si128(quarters), _mm256_extracti128_si256(quarters, 1));
        return static_cast<std::size_t>(_mm_cvtsi128_si64(_mm_add_epi64(halves, _mm_unpackhi_epi64(halves, halves))));
    }
};

} // namespace

BlockTally tallyAvx2(const char *data, std::size_t size)
{
    return tallyByVectors<Avx2Vector>(data, size);
}

std::size_t findLineEndAvx2(const char *data, std::size_t size)
{
    return findLineEndByVectors<Avx2Vector>(data, size);
}

} // namespace addresses::line_end_scan_detail
