#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <windows.h>

namespace addresses {

// The wide form the W functions and CF_UNICODETEXT take; the program's own texts,
// file names and addresses' text are UTF-8.
std::wstring wideFromUtf8(std::string_view text);
std::string utf8FromWide(std::wstring_view text);

// Calls each with the slices of text in the code page (CP_UTF8 or CP_ACP) and
// their sizes: each ends at a character's end and fits the int that Windows
// counts in, so that a huge line is converted without a whole UTF-16 copy.
void forEachSlice(UINT codePage, std::string_view text, const std::function<void(std::string_view, int)> &each);

} // namespace addresses
