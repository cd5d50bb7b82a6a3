#pragma once

#include "byte_source.h"
#include "file_system.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

// Serves bytes in chunks of at most chunkSize, so that line ends and Ctrl-Z fall
// across block boundaries; can fail on a chosen read or on close, and change
// under its reader as a file on disk can.
class MemorySource : public addresses::ListFile {
public:
    explicit MemorySource(std::string bytes, std::size_t chunkSize = 1 << 20)
        : bytes_(std::move(bytes)), chunkSize_(chunkSize), opened_{1, 1, bytes_.size()}
    {
    }

    std::size_t read(std::span<char> buffer) override
    {
        if (reads_++ == failingRead_)
            throw addresses::IoError(EIO, "Disk read error");
        // A file cut below the reader's place reads as ended there.
        const std::size_t left = bytes_.size() - std::min(pos_, bytes_.size());
        const std::size_t size = std::min({buffer.size(), chunkSize_, left});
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

    addresses::FileState opened() const override { return opened_; }
    std::optional<addresses::FileState> underName() const override
    {
        if (!named_)
            return std::nullopt;
        return addresses::FileState{opened_.device, fileUnderName_, bytes_.size()};
    }

    // Cut or lengthened in place, as an editor or a sync tool saves.
    void truncate(std::size_t size) { bytes_.resize(std::min(size, bytes_.size())); }
    void append(const std::string &bytes) { bytes_ += bytes; }
    // Another file put in its place under the name; the reader keeps the one it opened.
    void replaceUnderName() { ++fileUnderName_; }
    void removeName() { named_ = false; }

    void rewind() { pos_ = 0; }
    void failOnRead(std::size_t readIndex) { failingRead_ = readIndex; }
    void failOnClose() { failClose_ = true; }
    int closes() const { return closes_; }

private:
    std::string bytes_;
    std::size_t chunkSize_;
    addresses::FileState opened_;
    std::uint64_t fileUnderName_ = 1;
    bool named_ = true;
    std::size_t pos_ = 0;
    std::size_t reads_ = 0;
    std::size_t failingRead_ = static_cast<std::size_t>(-1);
    bool failClose_ = false;
    int closes_ = 0;
};
