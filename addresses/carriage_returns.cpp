#include "carriage_returns.h"

#include <algorithm>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace addresses {

std::size_t countCarriageReturnsScalar(const char *data, std::size_t size)
{
    return static_cast<std::size_t>(std::count(data, data + size, '\r'));
}

#if defined(__x86_64__)
namespace {

// Each compare adds one to a byte lane per CR; four independent accumulators
// keep the loop from waiting on one, and the lanes are summed before they could pass 255.
constexpr std::size_t kMaxRounds = 255;

std::size_t sumByteLanes(__m128i lanes)
{
    const __m128i halves = _mm_sad_epu8(lanes, _mm_setzero_si128());
    return static_cast<std::size_t>(_mm_cvtsi128_si32(halves)) + static_cast<std::size_t>(_mm_extract_epi16(halves, 4));
}

__attribute__((target("avx2"))) std::size_t sumByteLanes(__m256i lanes)
{
    return sumByteLanes(_mm256_castsi256_si128(lanes)) + sumByteLanes(_mm256_extracti128_si256(lanes, 1));
}

} // namespace

std::size_t countCarriageReturnsSse2(const char *data, std::size_t size)
{
    constexpr std::size_t kRound = 4 * sizeof(__m128i);
    const __m128i cr = _mm_set1_epi8('\r');
    std::size_t count = 0;
    std::size_t i = 0;
    while (size - i >= kRound) {
        __m128i lanes[4] = {};
        for (std::size_t round = 0; round < kMaxRounds && size - i >= kRound; ++round, i += kRound) {
            for (int j = 0; j < 4; ++j) {
                const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i) + j);
                lanes[j] = _mm_sub_epi8(lanes[j], _mm_cmpeq_epi8(bytes, cr));
            }
        }
        for (const __m128i &lane : lanes)
            count += sumByteLanes(lane);
    }
    return count + countCarriageReturnsScalar(data + i, size - i);
}

__attribute__((target("avx2"))) std::size_t countCarriageReturnsAvx2(const char *data, std::size_t size)
{
    constexpr std::size_t kRound = 4 * sizeof(__m256i);
    const __m256i cr = _mm256_set1_epi8('\r');
    std::size_t count = 0;
    std::size_t i = 0;
    while (size - i >= kRound) {
        __m256i lanes[4] = {};
        for (std::size_t round = 0; round < kMaxRounds && size - i >= kRound; ++round, i += kRound) {
            for (int j = 0; j < 4; ++j) {
                const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(data + i) + j);
                lanes[j] = _mm256_sub_epi8(lanes[j], _mm256_cmpeq_epi8(bytes, cr));
            }
        }
        for (const __m256i &lane : lanes)
            count += sumByteLanes(lane);
    }
    return count + countCarriageReturnsSse2(data + i, size - i);
}

bool hasAvx2()
{
    static const bool available = __builtin_cpu_supports("avx2");
    return available;
}
#endif

std::size_t countCarriageReturns(const char *data, std::size_t size)
{
#if defined(__x86_64__)
    return hasAvx2() ? countCarriageReturnsAvx2(data, size) : countCarriageReturnsSse2(data, size);
#else
    return countCarriageReturnsScalar(data, size);
#endif
}

} // namespace addresses
