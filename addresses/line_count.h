#pragma once

#include "byte_source.h"
#include "line_end_scan.h"
#include "read_block.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace addresses {

// The number of lines by the line rules, found a block at a time without
// building them: of 8-bit text as it is (a mark's bytes are text), of an address
// list in the encoding its mark tells, and of the list file of that name.
std::int64_t countEightBitLines(ByteSource &source, std::size_t blockSize = kListBlockSize,
                                const LineEndScan &scan = fastestLineEndScan());
std::int64_t countListLines(ByteSource &file);
std::int64_t countListFileLines(const std::string &fileName);

} // namespace addresses
