#pragma once

#include <string>
#include <string_view>

namespace addresses {

// The system's 8-bit text, one implementation per platform: on Windows its ANSI
// code page; elsewhere Windows-1251, the code page of the Russian Windows that
// 8-bit lists come from, while the desktop's own 8-bit text is UTF-8.

// Appends bytes of the ANSI code page to text as UTF-8; every byte gives a character.
void appendAnsiCodePageText(std::string_view bytes, std::string &text);

// True where a program asking for 8-bit text reads UTF-8 text as it is: everywhere
// but on Windows, and there for ASCII or where the code page is UTF-8.
bool systemEightBitTextIsSame(std::string_view text);

// Appends UTF-8 text to bytes as a program asking for 8-bit text reads it: on
// Windows in the ANSI code page, with "?" for a character the code page lacks.
void appendSystemEightBitText(std::string_view text, std::string &bytes);

} // namespace addresses
