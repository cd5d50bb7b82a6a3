/*
 * Counts lines without building them. A file name leads to an opened source, then to
 * DecodedListSource, which picks the encoding and for an 8-bit list comes back to the block loop
 * here.
 */
#include "line_count.h"

#include "decoded_list_source.h"
#include "file_system.h"
#include "line_rules.h"
#include "read_block.h"

namespace addresses {

std::int64_t countEightBitLines(ByteSource &source, std::size_t blockSize, const LineEndScan &scan)
{
    ReadBlock block(blockSize);
    LineRules<char> rules(kEightBitStops);
    while (!rules.ended()) {
        const std::size_t size = source.read(block.bytes());
        if (size == 0)
            break;
        rules.countBlock(block.data(), size, scan.tally(block.data(), size));
    }
    return rules.lines();
}

std::int64_t countListFileLines(const std::string &fileName)
{
    const auto source = openFile(fileName);
    const std::int64_t count = countListLines(*source);
    // Closed before the count is returned, so a close that throws yields no count.
    source->close();
    return count;
}

std::int64_t countListLines(ByteSource &file)
{
    return DecodedListSource(file).countLines();
}

} // namespace addresses
