#pragma once

#include <string>

namespace addresses {

// An address entry: the line with bytes 0 to 32 removed from both ends.
std::string trimEntry(std::string line);

} // namespace addresses
