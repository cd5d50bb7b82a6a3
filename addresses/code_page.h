#pragma once

#include <string>
#include <string_view>

namespace addresses {

// The system's 8-bit text, one implementation per platform: on Windows its ANSI
// code page; elsewhere Windows-1251, the code page of the Russian Windows that
// 8-bit lists come from, while the desktop's own 8-bit text is UTF-8.

// Bytes of the ANSI code page as UTF-8 text; every byte gives a character.
std::string ansiCodePageText(std::string_view bytes);

// UTF-8 text as a program asking for 8-bit text reads it: on Windows in the ANSI
// code page, with "?" for a character the code page lacks; elsewhere unchanged.
std::string systemEightBitText(std::string_view text);

} // namespace addresses
