#include "utf16_line_count.h"

#include "line_rules.h"
#include "read_block.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace addresses {
namespace {

// A list in the other byte order than the machine's is compared against
// byte-swapped values instead of being converted.
constexpr std::uint16_t inStoredOrder(std::uint16_t unit, bool bigEndian)
{
    return (std::endian::native == std::endian::big) == bigEndian ? unit
                                                                   : static_cast<std::uint16_t>(unit << 8 | unit >> 8);
}

} // namespace

std::int64_t countUtf16Lines(std::span<const char> alreadyRead, ByteSource &rest, bool bigEndian,
                             const LineEndScan &scan)
{
    LineRules<std::uint16_t> rules({inStoredOrder(13, bigEndian), inStoredOrder(10, bigEndian), inStoredOrder(26, bigEndian)});
    // A page in front holds the odd byte a block may leave, just before the next
    // block's bytes, so that every read still lands on a page boundary.
    constexpr std::size_t kCarriedByteRoom = 4096;
    ReadBlock block(kCarriedByteRoom + kListBlockSize);
    char *const readStart = block.bytes().data() + kCarriedByteRoom;
    // The bytes already read come first, in place of a read.
    std::size_t filled = std::min(alreadyRead.size(), kListBlockSize);
    std::memcpy(readStart, alreadyRead.data(), filled);
    std::size_t carried = 0;
    for (bool fileEnded = false; !fileEnded && !rules.ended(); filled = 0) {
        if (filled == 0) {
            filled = rest.read(std::span<char>(readStart, kListBlockSize));
            fileEnded = filled == 0;
        }
        const char *const units = readStart - carried;
        const std::size_t size = carried + filled;
        rules.countBlock(units, size / 2, scan.tallyUtf16(units, size / 2, rules.stops()));
        carried = size % 2;
        if (carried != 0)
            readStart[-1] = units[size - 1];
        if (fileEnded && carried != 0 && !rules.ended())
            rules.countPartUnit();
    }
    return rules.lines();
}

} // namespace addresses
