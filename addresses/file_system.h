#pragma once

#include "byte_source.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace addresses {

// The operating system's side of the address list file: one implementation per platform.

// Which file a name leads to, and its size.
struct FileState final {
    std::uint64_t device = 0; // the volume's serial number on Windows
    std::uint64_t file = 0;   // the inode; the file index on Windows
    std::uint64_t size = 0;
};

// A file opened by its name, which can tell what it was when opened and what
// the name leads to now, so that a reader can see the list change under it.
class ListFile : public ByteSource {
public:
    virtual FileState opened() const = 0;
    // Nothing when the name leads to no file any more. Throws IoError.
    virtual std::optional<FileState> underName() const = 0;
};

// True when the name exists (following links) and is not a directory.
bool fileExists(const std::string &name);

// Opens a disk file for reading; anything else (a pipe, a device) is refused,
// so that opening or reading it cannot block the window. Throws IoError.
std::unique_ptr<ListFile> openFile(const std::string &name);

} // namespace addresses
