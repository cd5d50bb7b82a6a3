#pragma once

#include "byte_source.h"
#include "line_end_scan.h"
#include "read_block.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace addresses {

// The number of lines by the line rules, found a block at a time without building them.

// 8-bit text as it is, a mark's bytes and all.
std::int64_t countLines(ByteSource &source, std::size_t blockSize = kListBlockSize,
                        const LineEndScan &scan = fastestLineEndScan());
// An address list in any of its encodings, as its mark tells.
std::int64_t countListLines(ByteSource &file);
// The address list file of that name, in any of its encodings.
std::int64_t countLines(const std::string &fileName);

} // namespace addresses
