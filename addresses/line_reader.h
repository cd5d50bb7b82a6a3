#pragma once

#include "byte_source.h"
#include "line_end_scan.h"
#include "line_rules.h"
#include "read_block.h"

#include <cstddef>
#include <string>

namespace addresses {

// The address list file's lines, one at a time, by the line rules.
class LineReader final {
public:
    explicit LineReader(ByteSource &source, std::size_t blockSize = kListBlockSize,
                        const LineEndScan &scan = fastestLineEndScan());

    // True when no data remains or the next byte is Ctrl-Z; consumes nothing.
    bool atEnd();
    // The text up to the next CR, Ctrl-Z or end of data, moving past its line end.
    std::string readLine();

private:
    bool fillIfEmpty();

    ByteSource &source_;
    const LineEndScan &scan_;
    ReadBlock block_;
    std::size_t pos_ = 0;
    std::size_t limit_ = 0; // end of usable data in block_: stops at a Ctrl-Z
    LineRules<char> rules_{kEightBitStops};
};

} // namespace addresses
