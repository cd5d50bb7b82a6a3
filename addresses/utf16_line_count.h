#pragma once

#include "byte_source.h"
#include "line_end_scan.h"

#include <cstdint>
#include <span>

namespace addresses {

// Counts the lines of UTF-16 text by the line rules, on its 16-bit units as they
// are stored: first the bytes already read (the mark left out), then the rest of
// the source. An odd last byte is a character of its own.
std::int64_t countUtf16Lines(std::span<const char> alreadyRead, ByteSource &rest, bool bigEndian,
                             const LineEndScan &scan = fastestLineEndScan());

} // namespace addresses
