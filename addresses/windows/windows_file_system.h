#pragma once

#include "byte_source.h"

#include <string>

#include <windows.h>

namespace addresses {

// The error for a failed Windows call, with a short English text for its code.
IoError ioErrorFromWindowsCode(DWORD code);

} // namespace addresses
