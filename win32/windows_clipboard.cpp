#include "windows_clipboard.h"

#include "handles.h"
#include "windows/windows_code_page.h"

#include <chrono>
#include <cstddef>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

namespace win32 {
namespace {

// Clipboard managers and remote desktop clients open the clipboard for a moment
// all the time, so a refused open is tried again every 5 ms for 50 ms; a program
// that holds it longer gets the report.
constexpr auto kOpenRetryInterval = std::chrono::milliseconds(5);
constexpr auto kOpenRetryLimit = std::chrono::milliseconds(50);

// A huge line goes to UTF-16 a slice at a time, straight into its item: no
// UTF-16 copy of it is made beside the item.
std::size_t utf16Length(std::string_view text)
{
    std::size_t length = 0;
    addresses::forEachSlice(CP_UTF8, text, [&length](std::string_view slice, int size) {
        length += static_cast<std::size_t>(::MultiByteToWideChar(CP_UTF8, 0, slice.data(), size, nullptr, 0));
    });
    return length;
}

// The address of an item to fill; an item that could not be had has none.
void *dataToFill(const LockedGlobal &locked)
{
    if (!locked.data())
        throw std::bad_alloc();
    return locked.data();
}

// The 8-bit item: the bytes and a NUL after them.
void fillBytes(const GlobalMemory &item, const std::string &bytes)
{
    const LockedGlobal locked(item.get());
    std::memcpy(dataToFill(locked), bytes.c_str(), bytes.size() + 1);
}

// The Unicode item: the text's UTF-16 units (utf16Length of them) and a NUL after them.
void fillUtf16(const GlobalMemory &item, std::string_view text)
{
    const LockedGlobal locked(item.get());
    auto *out = static_cast<wchar_t *>(dataToFill(locked));
    // A slice gives at most a unit a byte, and the units left are just those of the slices left.
    addresses::forEachSlice(CP_UTF8, text, [&out](std::string_view slice, int size) {
        out += ::MultiByteToWideChar(CP_UTF8, 0, slice.data(), size, out, size);
    });
    *out = L'\0';
}

} // namespace

void WindowsClipboard::place(addresses::ClipboardLine line)
{
    GlobalMemory bytes(line.bytes().size() + 1);
    fillBytes(bytes, line.bytes());
    const std::size_t length = utf16Length(line.text());
    GlobalMemory text((length + 1) * sizeof(wchar_t));
    fillUtf16(text, line.text());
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
