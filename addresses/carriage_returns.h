#pragma once

#include <cstddef>

namespace addresses {

// Counts the CR bytes of a block: the line count's hot loop.
std::size_t countCarriageReturns(const char *data, std::size_t size);

} // namespace addresses
