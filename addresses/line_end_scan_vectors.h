#pragma once

// The vector searches, written once for any vector width and unit. Included by
// the file of each instruction set, which supplies the Vector operations:
//   Unit (char or std::uint16_t), Bytes, kWidth (units in a vector), splat(unit),
//   load(p), equal(a, b) (all ones in each equal unit), either(a, b), mask(a)
//   (one bit per byte), subtractOnes(count, equal), sumLanes(count).
// Nothing here may be an inline function shared across those files: the linker
// could keep the AVX2 file's copy for every caller.

#include "line_end_scan.h"

#include <algorithm>
#include <cstdint>

namespace addresses::line_end_scan_detail {

BlockTally tallyUnitwise(const char *data, std::size_t units, char cr, char ctrlZ);
BlockTally tallyUnitwise(const char *data, std::size_t units, std::uint16_t cr, std::uint16_t ctrlZ);
std::size_t findLineEndBytewise(const char *data, std::size_t size);

#if defined(__x86_64__)
BlockTally tallyAvx2(const char *data, std::size_t size);
BlockTally tallyUtf16Avx2(const char *data, std::size_t units, const LineStops<std::uint16_t> &stops);
std::size_t findLineEndAvx2(const char *data, std::size_t size);
#endif

// Four independent counts keep the loop from waiting on one. A Ctrl-Z is looked
// for over a whole run of rounds at once, which keeps a branch out of every
// round; the plain loop tallies a run that holds one again, and stops at it.
template <class Vector>
BlockTally tallyByVectors(const char *data, std::size_t units, typename Vector::Unit crUnit,
                          typename Vector::Unit ctrlZUnit)
{
    constexpr std::size_t kUnitSize = sizeof(typename Vector::Unit);
    constexpr std::size_t kRound = 4 * Vector::kWidth;
    // A byte lane holds 255 before it would wrap; wider lanes are summed as
    // often, which keeps short the run that a Ctrl-Z has tallied twice.
    constexpr std::size_t kRoundsPerSum = 255;
    const auto cr = Vector::splat(crUnit);
    const auto ctrlZ = Vector::splat(ctrlZUnit);
    std::size_t carriageReturns = 0;
    std::size_t i = 0;
    while (units - i >= kRound) {
        const std::size_t runLength = std::min((units - i) / kRound, kRoundsPerSum) * kRound;
        const char *const runEnd = data + (i + runLength) * kUnitSize;
        // Named one by one rather than in arrays, which GCC keeps on the stack.
        auto count0 = Vector::splat(0), count1 = count0, count2 = count0, count3 = count0, ctrlZs = count0;
        for (const char *p = data + i * kUnitSize; p != runEnd; p += kRound * kUnitSize) {
            const auto units0 = Vector::load(p);
            const auto units1 = Vector::load(p + sizeof(typename Vector::Bytes));
            const auto units2 = Vector::load(p + 2 * sizeof(typename Vector::Bytes));
            const auto units3 = Vector::load(p + 3 * sizeof(typename Vector::Bytes));
            ctrlZs = Vector::either(ctrlZs, Vector::either(Vector::either(Vector::equal(units0, ctrlZ), Vector::equal(units1, ctrlZ)),
                                                           Vector::either(Vector::equal(units2, ctrlZ), Vector::equal(units3, ctrlZ))));
            count0 = Vector::subtractOnes(count0, Vector::equal(units0, cr));
            count1 = Vector::subtractOnes(count1, Vector::equal(units1, cr));
            count2 = Vector::subtractOnes(count2, Vector::equal(units2, cr));
            count3 = Vector::subtractOnes(count3, Vector::equal(units3, cr));
        }
        if (Vector::mask(ctrlZs) != 0)
            break;
        carriageReturns += Vector::sumLanes(count0) + Vector::sumLanes(count1) + Vector::sumLanes(count2)
                           + Vector::sumLanes(count3);
        i += runLength;
    }
    const BlockTally rest = tallyUnitwise(data + i * kUnitSize, units - i, crUnit, ctrlZUnit);
    return {carriageReturns + rest.carriageReturns, i + rest.dataSize};
}

template <class Vector>
std::size_t findLineEndByVectors(const char *data, std::size_t size)
{
    if (size < Vector::kWidth)
        return findLineEndBytewise(data, size);
    const auto cr = Vector::splat('\r');
    const auto ctrlZ = Vector::splat(kCtrlZ);
    const auto stopsAt = [&](std::size_t at) -> std::uint32_t {
        const auto bytes = Vector::load(data + at);
        return Vector::mask(Vector::either(Vector::equal(bytes, cr), Vector::equal(bytes, ctrlZ)));
    };
    std::size_t i = 0;
    for (; size - i >= Vector::kWidth; i += Vector::kWidth) {
        if (const std::uint32_t stops = stopsAt(i))
            return i + static_cast<std::size_t>(__builtin_ctz(stops));
    }
    if (i == size)
        return size;
    // The last vector ends at the block's end; its bytes before i were searched already.
    const std::uint32_t stops = stopsAt(size - Vector::kWidth) >> (Vector::kWidth - (size - i));
    return stops ? i + static_cast<std::size_t>(__builtin_ctz(stops)) : size;
}

} // namespace addresses::line_end_scan_detail
