#include "code_page.h"
#include "utf8.h"

#include <array>
#include <cstdint>

namespace addresses {
namespace {

// Windows-1251 from 0x80 up; 0x98, unassigned, reads as U+0098, as Windows reads it.
constexpr std::array<std::uint16_t, 64> kUpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

char16_t character(unsigned char byte)
{
    if (byte < 0x80)
        return byte;
    if (byte < 0xC0)
        return kUpperHalf[byte - 0x80];
    return static_cast<char16_t>(0x0410 + (byte - 0xC0)); // А to я in alphabetical order
}

} // namespace

// Sized first, then written in place: the text grows once, to just its size.
void appendAnsiCodePageText(std::string_view bytes, std::string &text)
{
    std::size_t size = 0;
    for (const char byte : bytes)
        size += utf8Size(character(static_cast<unsigned char>(byte)));
    std::size_t end = text.size();
    text.resize(end + size);
    for (const char byte : bytes)
        end += encodeUtf8(character(static_cast<unsigned char>(byte)), text.data() + end);
}

bool systemEightBitTextIsSame(std::string_view)
{
    return true;
}

void appendSystemEightBitText(std::string_view text, std::string &bytes)
{
    bytes += text;
}

} // namespace addresses
