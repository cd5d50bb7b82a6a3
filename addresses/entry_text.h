#pragma once

#include "user_interface.h"

#include <string>

namespace addresses {

// Appends an entry to a clipboard line in both forms: an 8-bit list's bytes and
// their text, or a UTF-16 list's text (read as UTF-8) and the system's 8-bit
// form of it. An 8-bit entry's text is its bytes where they are UTF-8, otherwise
// its bytes read in the ANSI code page; each entry is decided on its own, so a
// list merged from a UTF-8 and a Windows-1251 source reads right. Where the two
// forms are the same bytes, the line holds them once.
void appendEntry(ClipboardLine &line, std::string entry, bool fromUtf16List);

} // namespace addresses
