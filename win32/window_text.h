#pragma once

#include <cstddef>
#include <string>

#include <windows.h>

namespace win32 {

// The whole text of a window or control, however long.
inline std::wstring windowText(HWND window)
{
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

} // namespace win32
