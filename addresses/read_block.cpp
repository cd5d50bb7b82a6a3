/*
 * Allocates and frees the page-aligned read buffer.
 */
#include "read_block.h"

#include <algorithm>
#include <new>

namespace addresses {
namespace {

constexpr std::align_val_t kPageSize{4096};

} // namespace

// A size of 0 becomes 1, so a read never gets an empty buffer, whose result of 0 would look like
// the end of data.
ReadBlock::ReadBlock(std::size_t size)
    : bytes_(new (kPageSize) char[std::max<std::size_t>(size, 1)]), size_(std::max<std::size_t>(size, 1))
{
}

// Memory from an aligned new must be freed with the same alignment.
void ReadBlock::Release::operator()(char *bytes) const
{
    ::operator delete[](bytes, kPageSize);
}

} // namespace addresses
