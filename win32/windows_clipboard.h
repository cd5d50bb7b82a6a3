#pragma once

#include "user_interface.h"

#include <windows.h>

namespace win32 {

// The Windows clipboard, written as one CF_TEXT item with the main window as its owner.
class WindowsClipboard final : public addresses::Clipboard {
public:
    explicit WindowsClipboard(HWND owner) : owner_(owner) {}
    void place(std::string bytes) override;

private:
    HWND owner_;
};

} // namespace win32
