#pragma once

#include <string>
#include <string_view>

namespace addresses {

// The wide form the W functions and CF_UNICODETEXT take; the program's own texts,
// file names and addresses' text are UTF-8.
std::wstring wideFromUtf8(std::string_view text);
std::string utf8FromWide(std::wstring_view text);

} // namespace addresses
