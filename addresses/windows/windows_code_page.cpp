#include "code_page.h"
#include "windows/windows_code_page.h"

#include <windows.h>

#include <algorithm>
#include <iterator>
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

// Written straight into the end of out, which grows by just that much.
void appendNarrowText(UINT codePage, DWORD flags, std::wstring_view wide, std::string &out)
{
    const int size = sizeArgument(wide.size());
    const int length = ::WideCharToMultiByte(codePage, flags, wide.data(), size, nullptr, 0, nullptr, nullptr);
    const std::size_t start = out.size();
    out.resize(start + static_cast<std::size_t>(length));
    ::WideCharToMultiByte(codePage, flags, wide.data(), size, out.data() + start, length, nullptr, nullptr);
}

constexpr std::size_t kSliceSize = std::size_t{1} << 24;

bool isUtf8Continuation(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// In a double-byte code page a character ends after a byte below 0x40, which is
// no code page's second byte; in a single-byte one after every byte.
std::size_t sliceSize(UINT codePage, std::string_view text)
{
    if (text.size() <= kSliceSize)
        return text.size();
    std::size_t size = kSliceSize;
    if (codePage == CP_UTF8) {
        while (isUtf8Continuation(text[size]))
            --size;
        return size;
    }
    CPINFO information{};
    if (::GetCPInfo(codePage, &information) && information.MaxCharSize == 1)
        return size;
    const auto endsACharacter = [](char byte) { return static_cast<unsigned char>(byte) < 0x40; };
    const auto before = std::find_if(std::make_reverse_iterator(text.begin() + size), text.rend(), endsACharacter);
    if (before != text.rend())
        return static_cast<std::size_t>(text.rend() - before);
    const auto after = std::find_if(text.begin() + size, text.end(), endsACharacter);
    return after == text.end() ? text.size() : static_cast<std::size_t>(after - text.begin()) + 1;
}

} // namespace

void forEachSlice(UINT codePage, std::string_view text, const std::function<void(std::string_view, int)> &each)
{
    while (!text.empty()) {
        const std::size_t size = sliceSize(codePage, text);
        each(text.substr(0, size), sizeArgument(size));
        text.remove_prefix(size);
    }
}

std::wstring wideFromUtf8(std::string_view text)
{
    return wideText(CP_UTF8, text);
}

std::string utf8FromWide(std::wstring_view text)
{
    std::string utf8;
    appendNarrowText(CP_UTF8, 0, text, utf8);
    return utf8;
}

void appendAnsiCodePageText(std::string_view bytes, std::string &text)
{
    if (isAscii(bytes)) {
        text += bytes;
        return;
    }
    forEachSlice(CP_ACP, bytes,
                 [&text](std::string_view slice, int) { appendNarrowText(CP_UTF8, 0, wideText(CP_ACP, slice), text); });
}

bool systemEightBitTextIsSame(std::string_view text)
{
    return isAscii(text) || ::GetACP() == CP_UTF8;
}

void appendSystemEightBitText(std::string_view text, std::string &bytes)
{
    forEachSlice(CP_UTF8, text, [&bytes](std::string_view slice, int) {
        // Windows would give a "?" for each half of a character beyond U+FFFF, which
        // no ANSI code page holds: it is one character, so one "?".
        std::wstring wide = wideFromUtf8(slice);
        for (std::size_t i = 0; i + 1 < wide.size(); ++i)
            if (IS_HIGH_SURROGATE(wide[i]) && IS_LOW_SURROGATE(wide[i + 1]))
                wide.replace(i, 2, 1, L'?');
        // No best fit: a character the code page lacks becomes "?", not a look-alike.
        appendNarrowText(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, bytes);
    });
}

} // namespace addresses
