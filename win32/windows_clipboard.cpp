#include "windows_clipboard.h"

#include "handles.h"
#include "windows_code_page.h"

#include <chrono>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>

namespace win32 {
namespace {

// Clipboard managers and remote desktop clients open the clipboard for a moment
// all the time, so a refused open is tried again every 5 ms for 50 ms; a program
// that holds it longer gets the report.
constexpr auto kOpenRetryInterval = std::chrono::milliseconds(5);
constexpr auto kOpenRetryLimit = std::chrono::milliseconds(50);

// A clipboard item holds the characters and the NUL after them.
template <typename Character>
std::size_t itemSize(const std::basic_string<Character> &characters)
{
    return (characters.size() + 1) * sizeof(Character);
}

template <typename Character>
void fillItem(const GlobalMemory &item, const std::basic_string<Character> &characters)
{
    if (!item.get())
        throw std::bad_alloc();
    const LockedGlobal locked(item.get());
    if (!locked.data())
        throw std::bad_alloc();
    std::memcpy(locked.data(), characters.c_str(), itemSize(characters));
}

} // namespace

void WindowsClipboard::place(addresses::ClipboardLine line)
{
    const std::wstring wideText = addresses::wideFromUtf8(line.text);
    GlobalMemory bytes(itemSize(line.bytes));
    fillItem(bytes, line.bytes);
    GlobalMemory text(itemSize(wideText));
    fillItem(text, wideText);
    ClipboardAccess clipboard;
    const auto deadline = std::chrono::steady_clock::now() + kOpenRetryLimit;
    while (!clipboard.open(owner_)) {
        if (std::chrono::steady_clock::now() >= deadline)
            throw addresses::ClipboardError();
        std::this_thread::sleep_for(kOpenRetryInterval);
    }
    // Both are placed, so that Windows does not make the Unicode text from the
    // bytes by the clipboard's locale.
    if (!::EmptyClipboard() || !::SetClipboardData(CF_TEXT, bytes.get()))
        throw std::runtime_error("Cannot set clipboard data");
    // The clipboard owns each item's memory once it is set.
    bytes.release();
    if (!::SetClipboardData(CF_UNICODETEXT, text.get()))
        throw std::runtime_error("Cannot set clipboard data");
    text.release();
}

} // namespace win32
