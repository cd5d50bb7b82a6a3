#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace addresses {

inline constexpr char kAddressFileName[] = "E-mails.txt";

// A failed open, read or close, with the system's error code and a short text.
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

// The address list file's line rules: CR ends a line and takes one LF right after it
// along; any other LF is text; Ctrl-Z or the physical end ends the data.
class LineReader final {
public:
    // Below glibc's 128 KiB mmap threshold: read() into mmap-backed buffers measured 2.5 times slower.
    static constexpr std::size_t kBlockSize = 64 * 1024;

    explicit LineReader(ByteSource &source, std::size_t blockSize = kBlockSize);

    // True when no data remains or the next byte is Ctrl-Z; consumes nothing.
    bool atEnd();
    // The text up to the next CR, Ctrl-Z or end of data, moving past its line end.
    std::string readLine();

private:
    bool fillIfEmpty();
    void skipLfAfterCr();

    ByteSource &source_;
    std::vector<char> block_;
    std::size_t pos_ = 0;
    std::size_t limit_ = 0;  // end of usable data in block_: stops at a Ctrl-Z
    bool dataEnded_ = false; // Ctrl-Z seen or physical end reached
    bool lfMayFollowCr_ = false;
};

// The number of lines, found a block at a time without building them.
std::int64_t countLines(ByteSource &source, std::size_t blockSize = LineReader::kBlockSize);
std::int64_t countLines(const std::string &fileName);

// An address entry: the line with bytes 0 to 32 removed from both ends.
std::string trimEntry(std::string line);

} // namespace addresses
