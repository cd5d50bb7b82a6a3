/*
 * Strips spaces and control characters from both ends of a line.
 */
#include "trim_entry.h"

#include <algorithm>

namespace addresses {

std::string trimEntry(std::string line)
{
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and letters
    // would be trimmed.
    const auto isTrimmed = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    const auto last = std::find_if_not(line.rbegin(), line.rend(), isTrimmed);
    // In a line of blanks only, last.base() is begin(), so this empties it.
    line.erase(last.base(), line.end());
    const auto first = std::find_if_not(line.begin(), line.end(), isTrimmed);
    line.erase(line.begin(), first);
    return line;
}

} // namespace addresses
