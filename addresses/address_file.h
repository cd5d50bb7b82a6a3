#pragma once

#include "line_end_scan.h"
#include "line_rules.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace addresses {

inline constexpr char kAddressFileName[] = "E-mails.txt";

// A failed open, read or close, with the system's error code (0 where the
// system reported none) and a short text.
class IoError final : public std::runtime_error {
public:
    IoError(int code, const std::string &text);
    int code() const { return code_; }

private:
    int code_;
};

// Sequential bytes of the address list file; read() returns 0 only at the physical end.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual std::size_t read(std::span<char> buffer) = 0;
    virtual void close() = 0;
};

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

// The address list file's line rules: CR ends a line and takes one LF right after it
// along; any other LF is text; Ctrl-Z or the physical end ends the data.
class LineReader final {
public:
    // As wc reads: larger blocks measured no faster, smaller ones slower.
    static constexpr std::size_t kBlockSize = 256 * 1024;

    explicit LineReader(ByteSource &source, std::size_t blockSize = kBlockSize,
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

// The number of lines, found a block at a time without building them. The first
// counts 8-bit text as it is, mark and all (a ListText over the file reads the
// mark); the second counts the list file of that name in any of its encodings.
std::int64_t countLines(ByteSource &source, std::size_t blockSize = LineReader::kBlockSize,
                        const LineEndScan &scan = fastestLineEndScan());
std::int64_t countLines(const std::string &fileName);

// An address entry: the line with bytes 0 to 32 removed from both ends.
std::string trimEntry(std::string line);

} // namespace addresses
