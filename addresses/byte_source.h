#pragma once

#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>

namespace addresses {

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

} // namespace addresses
