#pragma once

#include <cstddef>
#include <memory>
#include <span>

namespace addresses {

// The size the list is read in, as wc reads: larger blocks measured no faster, smaller ones slower.
inline constexpr std::size_t kListBlockSize = 256 * 1024;

// A read buffer that starts on a page boundary: the kernel copied into one 16
// bytes past a page (where glibc's malloc puts blocks of 128 KiB and more) 4.5 times slower.
class ReadBlock final {
public:
    explicit ReadBlock(std::size_t size);
    std::span<char> bytes() { return {bytes_.get(), size_}; }
    char operator[](std::size_t i) const { return bytes_[i]; }
    const char *data() const { return bytes_.get(); }

private:
    struct Release {
        void operator()(char *bytes) const;
    };
    std::unique_ptr<char[], Release> bytes_;
    std::size_t size_;
};

} // namespace addresses
