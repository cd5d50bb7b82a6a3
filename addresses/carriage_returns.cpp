#include "carriage_returns.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace addresses {

// Each compare adds one to a byte lane per CR; four independent accumulators
// keep the loop from waiting on one, and the lanes are summed before they could
// pass 255. SSE2 is the x86-64 baseline; elsewhere the compiler's loop serves.
std::size_t countCarriageReturns(const char *data, std::size_t size)
{
    std::size_t count = 0;
    std::size_t i = 0;
#if defined(__SSE2__)
    constexpr std::size_t kMaxRounds = 255;
    constexpr std::size_t kRound = 4 * sizeof(__m128i);
    const __m128i cr = _mm_set1_epi8('\r');
    while (size - i >= kRound) {
        __m128i lanes[4] = {};
        for (std::size_t round = 0; round < kMaxRounds && size - i >= kRound; ++round, i += kRound) {
            for (int j = 0; j < 4; ++j) {
                const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i) + j);
                lanes[j] = _mm_sub_epi8(lanes[j], _mm_cmpeq_epi8(bytes, cr));
            }
        }
        for (const __m128i &lane : lanes) {
            const __m128i halves = _mm_sad_epu8(lane, _mm_setzero_si128());
            count += static_cast<std::size_t>(_mm_cvtsi128_si32(halves))
                     + static_cast<std::size_t>(_mm_extract_epi16(halves, 4));
        }
    }
#endif
    return count + static_cast<std::size_t>(std::count(data + i, data + size, '\r'));
}

} // namespace addresses
