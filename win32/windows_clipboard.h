#pragma once

#include "user_interface.h"

#include <windows.h>

namespace win32 {

// The Windows clipboard, written as a CF_TEXT item (the line's bytes) and a
// CF_UNICODETEXT item (its text) with the main window as their owner.
class WindowsClipboard final : public addresses::Clipboard {
public:
    explicit WindowsClipboard(HWND owner) : owner_(owner) {}
    void place(addresses::ClipboardLine line) override;

private:
    HWND owner_;
};

} // namespace win32
