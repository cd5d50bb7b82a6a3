#pragma once

#include <string>
#include <string_view>

namespace addresses {

// UTF-8 text as Windows' Unicode calls and CF_UNICODETEXT take it.
std::wstring utf16Text(std::string_view text);

} // namespace addresses
