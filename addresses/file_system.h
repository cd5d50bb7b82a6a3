#pragma once

#include <memory>
#include <string>

namespace addresses {

class ByteSource;

// The operating system's side of the address list file: one implementation per platform.

// True when the name exists (following links) and is not a directory.
bool fileExists(const std::string &name);

// Opens a disk file for reading; anything else (a pipe, a device) is refused,
// so that opening or reading it cannot block the window. Throws IoError.
std::unique_ptr<ByteSource> openFile(const std::string &name);

} // namespace addresses
