#pragma once

#include <cstddef>

namespace addresses {

// Counts the CR bytes of a block: the line count's hot loop. The vector
// variants are exposed so that each can be checked on any machine that has it.
std::size_t countCarriageReturns(const char *data, std::size_t size);

std::size_t countCarriageReturnsScalar(const char *data, std::size_t size);
#if defined(__x86_64__)
std::size_t countCarriageReturnsSse2(const char *data, std::size_t size);
std::size_t countCarriageReturnsAvx2(const char *data, std::size_t size);
bool hasAvx2();
#endif

} // namespace addresses
