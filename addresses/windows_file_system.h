#pragma once

#include "address_file.h"

#include <string>
#include <string_view>

#include <windows.h>

namespace addresses {

// The error for a failed Windows call, with a short English text for its code.
IoError ioErrorFromWindowsCode(DWORD code);

// The wide form the W functions take; the program's own texts and names are UTF-8.
std::wstring wideFromUtf8(std::string_view text);

} // namespace addresses
