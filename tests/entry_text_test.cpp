#include "code_page.h"
#include "entry_text.h"
#include "utf8.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <iconv.h>
#endif

namespace {

struct Utf8Case {
    const char *name;
    std::string bytes;
    bool valid;
};

void PrintTo(const Utf8Case &utf8, std::ostream *out)
{
    *out << utf8.name;
}

class Utf8Validity : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Validity, IsUtf8)
{
    EXPECT_EQ(addresses::isUtf8(GetParam().bytes), GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Validity,
    testing::Values(Utf8Case{"Empty", "", true}, Utf8Case{"Ascii", "user@example.org", true},
                    Utf8Case{"NulIsAscii", std::string("a\0b", 3), true},
                    Utf8Case{"Cyrillic", "пётр@пример.рф", true}, Utf8Case{"FourBytes", "\xf0\x9f\x98\x80", true},
                    Utf8Case{"HighestCodePoint", "\xf4\x8f\xbf\xbf", true},
                    Utf8Case{"Windows1251Word", "\xcf\xe5\xf2\xf0", false},
                    Utf8Case{"Windows1251LetterBesideAscii", "a\xe0@x", false},
                    Utf8Case{"LoneContinuation", "\x80", false}, Utf8Case{"OverlongTwoBytes", "\xc0\x80", false},
                    Utf8Case{"OverlongC1", "\xc1\xbf", false}, Utf8Case{"OverlongThreeBytes", "\xe0\x9f\xbf", false},
                    Utf8Case{"OverlongFourBytes", "\xf0\x8f\xbf\xbf", false},
                    Utf8Case{"Surrogate", "\xed\xa0\x80", false}, Utf8Case{"PastU10FFFF", "\xf4\x90\x80\x80", false},
                    Utf8Case{"F5", "\xf5\x80\x80\x80", false}, Utf8Case{"Truncated", "\xd0", false},
                    Utf8Case{"TruncatedThreeBytes", "\xe2\x82", false},
                    Utf8Case{"BadSecondContinuation", "\xe2\x82\x41", false}),
    [](const auto &info) { return std::string(info.param.name); });

// The tests' Windows runs use the Russian locale, whose ANSI code page is Windows-1251.
TEST(AnsiCodePage, ReadsWindows1251)
{
    std::string upperHalf;
    for (int byte = 0xC0; byte <= 0xFF; ++byte)
        upperHalf += static_cast<char>(byte);
    EXPECT_EQ(addresses::ansiCodePageText(upperHalf),
              "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюя");
    EXPECT_EQ(addresses::ansiCodePageText("\xa8\xb8\xb9\x98\x88\xab\xbb"), "Ёё№\u0098€«»");
    EXPECT_EQ(addresses::ansiCodePageText(std::string("a\0\x7f", 3)), std::string("a\0\x7f", 3));
}

#ifndef _WIN32
// Every byte but 0x98, which iconv leaves unassigned, as the C library's own table reads it.
TEST(AnsiCodePage, EveryByteAsIconvReadsIt)
{
    iconv_t converter = iconv_open("UTF-8", "CP1251");
    ASSERT_NE(converter, reinterpret_cast<iconv_t>(-1));
    for (int byte = 0; byte <= 0xFF; ++byte) {
        if (byte == 0x98)
            continue;
        char in = static_cast<char>(byte);
        char out[8] = {};
        char *inPointer = &in;
        char *outPointer = out;
        std::size_t inLeft = 1;
        std::size_t outLeft = sizeof out;
        ASSERT_NE(iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft), static_cast<std::size_t>(-1));
        EXPECT_EQ(addresses::ansiCodePageText(std::string(1, in)), std::string(out, outPointer)) << "byte " << byte;
    }
    iconv_close(converter);
}
#endif

TEST(EntryText, EachEntryDecidedOnItsOwn)
{
    EXPECT_EQ(addresses::eightBitEntryText("user@example.org"), "user@example.org");
    EXPECT_EQ(addresses::eightBitEntryText("пётр@пример.рф"), "пётр@пример.рф");
    EXPECT_EQ(addresses::eightBitEntryText("\xcf\xe5\xf2\xf0@\xef\xf0\xe8\xec\xe5\xf0.\xf0\xf4"), "Петр@пример.рф");
    // One stray byte makes the whole entry 8-bit text, its UTF-8 letters included.
    EXPECT_EQ(addresses::eightBitEntryText("\xd0\x9f\xe0"), "Рџа");
}

} // namespace
