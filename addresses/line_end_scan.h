#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace addresses {

inline constexpr char kCtrlZ = 26;

// The values of CR, LF and Ctrl-Z in a list's unit as it lies in memory.
template <class Unit>
struct LineStops final {
    Unit cr, lf, ctrlZ;
};

inline constexpr LineStops<char> kEightBitStops{'\r', '\n', kCtrlZ};

// A block's line ends up to its data end: the first Ctrl-Z, or the block's end
// without one; in units.
struct BlockTally {
    std::size_t carriageReturns;
    std::size_t dataSize;
};

// One way of searching a block for the two units the line rules stop at, CR and
// Ctrl-Z, both found in the same pass; the processor decides which ways run.
struct LineEndScan {
    const char *name;
    BlockTally (*tally)(const char *data, std::size_t size);
    // The same over `units` 16-bit units at any alignment, CR and Ctrl-Z as they lie in memory.
    BlockTally (*tallyUtf16)(const char *data, std::size_t units, const LineStops<std::uint16_t> &stops);
    // The position of the first CR or Ctrl-Z, or size when there is neither.
    std::size_t (*findLineEnd)(const char *data, std::size_t size);
};

// Every way this processor runs, the plain byte loop first and the fastest last.
std::span<const LineEndScan> lineEndScansOfThisProcessor();
const LineEndScan &fastestLineEndScan();

} // namespace addresses
