#include "utf16_lines.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace addresses {
namespace {

// A list in the other byte order than the machine's is compared against
// byte-swapped values instead of being converted.
constexpr std::uint16_t inStoredOrder(std::uint16_t unit, bool bigEndian)
{
    return (std::endian::native == std::endian::big) == bigEndian ? unit
                                                                   : static_cast<std::uint16_t>(unit << 8 | unit >> 8);
}

std::uint16_t unitAt(const char *data, std::size_t index)
{
    return LineRules<std::uint16_t>::unitAt(data, index);
}

// The units before the first Ctrl-Z, and the CRs among them.
struct UnitTally final {
    std::size_t dataUnits;
    std::size_t carriageReturns;
};

// One pass for CR and Ctrl-Z, as for an 8-bit list, with no C library search
// (Wine's goes a byte at a time). Each compare adds one to a 16-bit lane per CR;
// four accumulators keep the loop from waiting on one, summed by the time a lane
// could reach 32,767. A round that holds a Ctrl-Z is left to the plain loop. SSE2
// is the x86-64 baseline; elsewhere the plain loop serves.
UnitTally tallyUnits(const char *data, std::size_t count, const LineStops<std::uint16_t> &units)
{
    std::size_t crs = 0;
    std::size_t i = 0;
#if defined(__SSE2__)
    constexpr std::size_t kMaxRounds = 32767;
    constexpr std::size_t kRound = 4 * sizeof(__m128i) / 2;
    const __m128i cr = _mm_set1_epi16(static_cast<short>(units.cr));
    const __m128i ctrlZ = _mm_set1_epi16(static_cast<short>(units.ctrlZ));
    bool ctrlZAhead = false;
    while (!ctrlZAhead && count - i >= kRound) {
        __m128i lanes[4] = {};
        for (std::size_t round = 0; round < kMaxRounds && count - i >= kRound; ++round, i += kRound) {
            __m128i loaded[4];
            __m128i ctrlZs = _mm_setzero_si128();
            for (int j = 0; j < 4; ++j) {
                loaded[j] = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + 2 * i) + j);
                ctrlZs = _mm_or_si128(ctrlZs, _mm_cmpeq_epi16(loaded[j], ctrlZ));
            }
            if (_mm_movemask_epi8(ctrlZs) != 0) {
                ctrlZAhead = true;
                break;
            }
            for (int j = 0; j < 4; ++j)
                lanes[j] = _mm_sub_epi16(lanes[j], _mm_cmpeq_epi16(loaded[j], cr));
        }
        for (const __m128i &lane : lanes) {
            const __m128i pairs = _mm_madd_epi16(lane, _mm_set1_epi16(1));
            const __m128i halves = _mm_add_epi32(pairs, _mm_shuffle_epi32(pairs, _MM_SHUFFLE(1, 0, 3, 2)));
            const __m128i sum = _mm_add_epi32(halves, _mm_shuffle_epi32(halves, _MM_SHUFFLE(2, 3, 0, 1)));
            crs += static_cast<std::size_t>(_mm_cvtsi128_si32(sum));
        }
    }
#endif
    for (; i < count; ++i) {
        const std::uint16_t unit = unitAt(data, i);
        if (unit == units.ctrlZ)
            return {i, crs};
        crs += unit == units.cr;
    }
    return {count, crs};
}

} // namespace

std::int64_t countUtf16Lines(std::span<const char> alreadyRead, ByteSource &rest, bool bigEndian)
{
    LineRules<std::uint16_t> rules({inStoredOrder(13, bigEndian), inStoredOrder(10, bigEndian), inStoredOrder(26, bigEndian)});
    // A page in front holds the odd byte a block may leave, just before the next
    // block's bytes, so that every read still lands on a page boundary.
    constexpr std::size_t kFront = 4096;
    ReadBlock block(kFront + LineReader::kBlockSize);
    char *const readStart = block.bytes().data() + kFront;
    // The bytes already read come first, in place of a read.
    std::size_t filled = std::min(alreadyRead.size(), LineReader::kBlockSize);
    std::memcpy(readStart, alreadyRead.data(), filled);
    std::size_t carried = 0;
    for (bool fileEnded = false; !fileEnded && !rules.ended(); filled = 0) {
        if (filled == 0) {
            filled = rest.read(std::span<char>(readStart, LineReader::kBlockSize));
            fileEnded = filled == 0;
        }
        const char *const units = readStart - carried;
        const std::size_t size = carried + filled;
        const UnitTally tally = tallyUnits(units, size / 2, rules.stops());
        rules.countBlock(units, size / 2, {tally.carriageReturns, tally.dataUnits});
        carried = size % 2;
        if (carried != 0)
            readStart[-1] = units[size - 1];
        if (fileEnded && carried != 0 && !rules.ended())
            rules.countPartUnit();
    }
    return rules.lines();
}

} // namespace addresses
