#include "utf16_lines.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace addresses {
namespace {

// Units as loaded from memory in the machine's byte order: a list in the other
// order is compared against byte-swapped values instead of being converted.
struct Units final {
    std::uint16_t cr, lf, ctrlZ;
};

constexpr std::uint16_t stored(std::uint16_t unit, bool bigEndian)
{
    return (std::endian::native == std::endian::big) == bigEndian ? unit
                                                                   : static_cast<std::uint16_t>(unit << 8 | unit >> 8);
}

std::uint16_t unitAt(const char *data, std::size_t index)
{
    std::uint16_t unit;
    std::memcpy(&unit, data + 2 * index, 2);
    return unit;
}

// The index of the first unit of this value, or count. memchr looks for the
// unit's non-zero byte, rare in text of either byte order, and each find is
// checked for its place in the unit and the other byte.
std::size_t findUnit(const char *data, std::size_t count, std::uint16_t value)
{
    char bytes[2];
    std::memcpy(bytes, &value, 2);
    const std::size_t key = bytes[0] != 0 ? 0 : 1;
    const std::size_t size = 2 * count;
    for (std::size_t from = key; from < size;) {
        const void *found = std::memchr(data + from, bytes[key], size - from);
        if (!found)
            break;
        const auto at = static_cast<std::size_t>(static_cast<const char *>(found) - data);
        if (at % 2 == key && data[at - key + (1 - key)] == bytes[1 - key])
            return at / 2;
        from = at + 1;
    }
    return count;
}

// Each compare adds one to a 16-bit lane per match; four accumulators keep the
// loop from waiting on one, summed well before a lane could pass 32,767. SSE2
// is the x86-64 baseline; elsewhere the compiler's loop serves.
std::size_t countUnits(const char *data, std::size_t count, std::uint16_t value)
{
    std::size_t matches = 0;
    std::size_t i = 0;
#if defined(__SSE2__)
    constexpr std::size_t kMaxRounds = 32767;
    constexpr std::size_t kRound = 4 * sizeof(__m128i) / 2;
    const __m128i wanted = _mm_set1_epi16(static_cast<short>(value));
    while (count - i >= kRound) {
        __m128i lanes[4] = {};
        for (std::size_t round = 0; round < kMaxRounds && count - i >= kRound; ++round, i += kRound) {
            for (int j = 0; j < 4; ++j) {
                const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + 2 * i) + j);
                lanes[j] = _mm_sub_epi16(lanes[j], _mm_cmpeq_epi16(units, wanted));
            }
        }
        for (const __m128i &lane : lanes) {
            const __m128i pairs = _mm_madd_epi16(lane, _mm_set1_epi16(1));
            const __m128i halves = _mm_add_epi32(pairs, _mm_shuffle_epi32(pairs, _MM_SHUFFLE(1, 0, 3, 2)));
            const __m128i sum = _mm_add_epi32(halves, _mm_shuffle_epi32(halves, _MM_SHUFFLE(2, 3, 0, 1)));
            matches += static_cast<std::size_t>(_mm_cvtsi128_si32(sum));
        }
    }
#endif
    for (; i < count; ++i)
        matches += unitAt(data, i) == value;
    return matches;
}

// The line count's state between blocks, as for an 8-bit list.
class Utf16Count final {
public:
    explicit Utf16Count(bool bigEndian)
        : units_{stored(13, bigEndian), stored(10, bigEndian), stored(26, bigEndian)}
    {
    }

    bool ended() const { return ctrlZSeen_; }
    std::int64_t lines() const { return lineEnds_ + (lineHasText_ ? 1 : 0); }
    void addOddLastByte() { lineHasText_ = true; }

    // Takes `count` units at data, stopping at a Ctrl-Z.
    void add(const char *data, std::size_t count)
    {
        const std::size_t end = findUnit(data, count, units_.ctrlZ);
        ctrlZSeen_ = end != count;
        addCounted(data, end, countUnits(data, end, units_.cr));
    }

private:
    void addCounted(const char *data, std::size_t end, std::size_t crs)
    {
        if (end == 0)
            return;
        std::size_t begin = 0;
        if (lfMayFollowCr_ && unitAt(data, 0) == units_.lf)
            begin = 1;
        lfMayFollowCr_ = false;
        if (crs == 0) {
            lineHasText_ = lineHasText_ || begin != end;
            return;
        }
        lineEnds_ += static_cast<std::int64_t>(crs);
        std::size_t afterLineEnd = end;
        while (unitAt(data, afterLineEnd - 1) != units_.cr)
            --afterLineEnd;
        if (afterLineEnd == end)
            lfMayFollowCr_ = true;
        else if (unitAt(data, afterLineEnd) == units_.lf)
            ++afterLineEnd;
        lineHasText_ = afterLineEnd != end;
    }

    Units units_;
    std::int64_t lineEnds_ = 0;
    bool lineHasText_ = false;
    bool lfMayFollowCr_ = false;
    bool ctrlZSeen_ = false;
};

} // namespace

std::int64_t countUtf16Lines(std::span<const char> alreadyRead, ByteSource &rest, bool bigEndian)
{
    Utf16Count count(bigEndian);
    // One byte more in front, for the half unit a read may leave behind.
    std::vector<char> block(LineReader::kBlockSize + 1);
    std::size_t carried = std::min(alreadyRead.size(), block.size());
    std::memcpy(block.data(), alreadyRead.data(), carried);
    for (bool fileEnded = false; !fileEnded && !count.ended();) {
        std::size_t size = carried;
        if (alreadyRead.empty()) {
            const std::size_t read = rest.read(std::span<char>(block).subspan(carried, LineReader::kBlockSize));
            fileEnded = read == 0;
            size += read;
        }
        alreadyRead = {};
        count.add(block.data(), size / 2);
        carried = size % 2;
        if (carried != 0)
            block[0] = block[size - 1];
        if (fileEnded && carried != 0 && !count.ended())
            count.addOddLastByte();
    }
    return count.lines();
}

} // namespace addresses
