#include "code_page.h"
#include "windows_code_page.h"

#include <windows.h>

#include <algorithm>
#include <limits>
#include <new>

namespace addresses {
namespace {

bool isAscii(std::string_view bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

int sizeArgument(std::size_t size)
{
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw std::bad_alloc();
    return static_cast<int>(size);
}

// Windows converts between code pages by way of UTF-16.
std::wstring wideText(UINT codePage, std::string_view bytes)
{
    const int size = sizeArgument(bytes.size());
    std::wstring wide(static_cast<std::size_t>(::MultiByteToWideChar(codePage, 0, bytes.data(), size, nullptr, 0)),
                      L'\0');
    ::MultiByteToWideChar(codePage, 0, bytes.data(), size, wide.data(), static_cast<int>(wide.size()));
    return wide;
}

std::string narrowText(UINT codePage, DWORD flags, std::wstring_view wide)
{
    const int size = sizeArgument(wide.size());
    const int length = ::WideCharToMultiByte(codePage, flags, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(codePage, flags, wide.data(), size, bytes.data(), static_cast<int>(bytes.size()), nullptr,
                          nullptr);
    return bytes;
}

} // namespace

std::wstring wideFromUtf8(std::string_view text)
{
    return wideText(CP_UTF8, text);
}

std::string utf8FromWide(std::wstring_view text)
{
    return narrowText(CP_UTF8, 0, text);
}

std::string ansiCodePageText(std::string_view bytes)
{
    if (isAscii(bytes))
        return std::string(bytes);
    return narrowText(CP_UTF8, 0, wideText(CP_ACP, bytes));
}

std::string systemEightBitText(std::string_view text)
{
    if (isAscii(text) || ::GetACP() == CP_UTF8)
        return std::string(text);
    // Windows would give a "?" for each half of a character beyond U+FFFF, which
    // no ANSI code page holds: it is one character, so one "?".
    std::wstring wide = wideFromUtf8(text);
    for (std::size_t i = 0; i + 1 < wide.size(); ++i)
        if (IS_HIGH_SURROGATE(wide[i]) && IS_LOW_SURROGATE(wide[i + 1]))
            wide.replace(i, 2, 1, L'?');
    // No best fit: a character the code page lacks becomes "?", not a look-alike.
    return narrowText(CP_ACP, WC_NO_BEST_FIT_CHARS, wide);
}

} // namespace addresses
