#include "windows_clipboard.h"

#include "handles.h"

#include <chrono>
#include <cstring>
#include <new>
#include <stdexcept>
#include <thread>

namespace win32 {
namespace {

// Clipboard managers and remote desktop clients open the clipboard for a moment
// all the time, so a refused open is tried again every 5 ms for 50 ms; a program
// that holds it longer gets the report.
constexpr auto kOpenRetryInterval = std::chrono::milliseconds(5);
constexpr auto kOpenRetryLimit = std::chrono::milliseconds(50);

} // namespace

void WindowsClipboard::place(std::string bytes)
{
    GlobalMemory text(bytes.size() + 1);
    if (!text.get())
        throw std::bad_alloc();
    {
        const LockedGlobal locked(text.get());
        if (!locked.data())
            throw std::bad_alloc();
        std::memcpy(locked.data(), bytes.c_str(), bytes.size() + 1);
    }
    ClipboardAccess clipboard;
    const auto deadline = std::chrono::steady_clock::now() + kOpenRetryLimit;
    while (!clipboard.open(owner_)) {
        if (std::chrono::steady_clock::now() >= deadline)
            throw addresses::ClipboardError();
        std::this_thread::sleep_for(kOpenRetryInterval);
    }
    if (!::EmptyClipboard() || !::SetClipboardData(CF_TEXT, text.get()))
        throw std::runtime_error("Cannot set clipboard data");
    // The clipboard owns the memory from here on.
    text.release();
}

} // namespace win32
