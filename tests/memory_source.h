#pragma once

#include "address_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

// Serves bytes in chunks of at most chunkSize, so that line ends and Ctrl-Z fall
// across block boundaries; can fail on a chosen read or on close.
class MemorySource : public addresses::ByteSource {
public:
    explicit MemorySource(std::string bytes, std::size_t chunkSize = 1 << 20)
        : bytes_(std::move(bytes)), chunkSize_(chunkSize)
    {
    }

    std::size_t read(std::span<char> buffer) override
    {
        if (reads_++ == failingRead_)
            throw addresses::IoError(EIO, "Disk read error");
        const std::size_t size = std::min({buffer.size(), chunkSize_, bytes_.size() - pos_});
        std::memcpy(buffer.data(), bytes_.data() + pos_, size);
        pos_ += size;
        return size;
    }

    void close() override
    {
        ++closes_;
        if (failClose_)
            throw addresses::IoError(EIO, "Disk read error");
    }

    void rewind() { pos_ = 0; }
    void failOnRead(std::size_t readIndex) { failingRead_ = readIndex; }
    void failOnClose() { failClose_ = true; }
    int closes() const { return closes_; }

private:
    std::string bytes_;
    std::size_t chunkSize_;
    std::size_t pos_ = 0;
    std::size_t reads_ = 0;
    std::size_t failingRead_ = static_cast<std::size_t>(-1);
    bool failClose_ = false;
    int closes_ = 0;
};
