/*
 * Checks how raw bytes become text: which strings count as UTF-8, how the others are read as
 * Windows-1251, and how a clipboard line builds its byte and text forms from entries appended in
 * turn. The validity cases come from a table, while the code page tests compare against literal
 * strings and, off Windows, against iconv. The entry tests build on both rules, since an entry's
 * validity decides whether its text is its own bytes or a conversion. The large entries also check
 * string addresses and sizes, so an added copy fails a test even when the content is right.
 */
#include "code_page.h"
#include "entry_text.h"
#include "utf8.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#ifndef _WIN32
#include <iconv.h>
#endif

namespace {

struct Utf8Case {
    const char *name;
    // A std::string, so that a case can hold a NUL; it then needs an explicit length, because
    // construction from a bare literal stops at the first NUL.
    std::string bytes;
    bool valid;
};

// googletest finds this overload by argument-dependent lookup and prints the case's name instead
// of its raw bytes.
void PrintTo(const Utf8Case &utf8, std::ostream *out)
{
    *out << utf8.name;
}

class Utf8Validity : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Validity, IsUtf8)
{
    EXPECT_EQ(addresses::isUtf8(GetParam().bytes), GetParam().valid);
}

// Several cases sit on either side of a limit: F4 8F BF BF decodes to U+10FFFF and passes, while
// F4 90 80 80 would be U+110000 and fails. The names become part of the test names, so they must
// be unique and hold only letters, digits and underscores.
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

std::string ansiCodePageText(std::string_view bytes)
{
    std::string text;
    addresses::appendAnsiCodePageText(bytes, text);
    return text;
}

// The tests' Windows runs use the Russian locale, whose ANSI code page is Windows-1251.
TEST(AnsiCodePage, ReadsWindows1251)
{
    std::string upperHalf;
    // The counter is an int because an unsigned char would wrap from 0xFF to 0 and the loop would
    // never end.
    for (int byte = 0xC0; byte <= 0xFF; ++byte)
        upperHalf += static_cast<char>(byte);
    EXPECT_EQ(ansiCodePageText(upperHalf),
              "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюя");
    EXPECT_EQ(ansiCodePageText("\xa8\xb8\xb9\x98\x88\xab\xbb"), "Ёё№\u0098€«»");
    EXPECT_EQ(ansiCodePageText(std::string("a\0\x7f", 3)), std::string("a\0\x7f", 3));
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
        // iconv advances both pointers and lowers both counts, so they are set up afresh for each
        // byte; afterwards outPointer marks the end of the output.
        char *inPointer = &in;
        char *outPointer = out;
        std::size_t inLeft = 1;
        std::size_t outLeft = sizeof out;
        ASSERT_NE(iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft), static_cast<std::size_t>(-1));
        EXPECT_EQ(ansiCodePageText(std::string(1, in)), std::string(out, outPointer)) << "byte " << byte;
    }
    iconv_close(converter);
}
#endif

addresses::ClipboardLine lineOf(const std::vector<std::string> &entries)
{
    addresses::ClipboardLine line;
    for (const std::string &entry : entries)
        addresses::appendEntry(line, entry, false);
    return line;
}

TEST(EntryText, EachEntryDecidedOnItsOwn)
{
    EXPECT_EQ(lineOf({"user@example.org"}).text(), "user@example.org");
    EXPECT_EQ(lineOf({"пётр@пример.рф"}).text(), "пётр@пример.рф");
    EXPECT_EQ(lineOf({"\xcf\xe5\xf2\xf0@\xef\xf0\xe8\xec\xe5\xf0.\xf0\xf4"}).text(), "Петр@пример.рф");
    // One stray byte makes the whole entry 8-bit text, its UTF-8 letters included.
    EXPECT_EQ(lineOf({"\xd0\x9f\xe0"}).text(), "Рџа");
    // Only the middle entry is converted: CF becomes П in the text, while the byte form keeps CF
    // next to the UTF-8 bytes of б.
    EXPECT_EQ(lineOf({"a@x", "\xcf@x", "б@x"}), (addresses::ClipboardLine{"a@x\xcf@xб@x", "a@xП@xб@x"}));
}

// A huge line is held once: where the forms are the same bytes they are one
// string, and the first entry's own string becomes the line's.
TEST(EntryText, SameFormsAreHeldOnce)
{
    std::string entry(1 << 20, 'a');
    // Taken before the move: a string this long lives on the heap, so an unchanged address
    // afterwards shows that the buffer was handed over.
    const char *const entryBytes = entry.data();
    addresses::ClipboardLine line;
    addresses::appendEntry(line, std::move(entry), false);
    EXPECT_TRUE(line.textIsBytes());
    EXPECT_EQ(line.bytes().data(), entryBytes) << "the entry was copied";
    EXPECT_EQ(&line.text(), &line.bytes());

    addresses::appendEntry(line, "пётр@пример.рф", false);
    EXPECT_TRUE(line.textIsBytes()) << "UTF-8 reads the same as text";
    EXPECT_EQ(line.text(), std::string(1 << 20, 'a') + "пётр@пример.рф");
}

// Where they differ each form has a string of its own, and the entry's bytes are taken over.
TEST(EntryText, DifferingFormsAreHeldTwiceNotThrice)
{
    std::string entry(1 << 20, '\xe0');
    const char *const entryBytes = entry.data();
    addresses::ClipboardLine line;
    addresses::appendEntry(line, std::move(entry), false);
    EXPECT_FALSE(line.textIsBytes());
    EXPECT_EQ(line.bytes().data(), entryBytes) << "the entry was copied";
    // Each E0 byte becomes а, two bytes in UTF-8, so 1 MiB of bytes gives 2 MiB of text.
    EXPECT_EQ(line.text().size(), std::size_t{2} << 20);
    EXPECT_EQ(line.text().substr(0, 4), "аа");
}

std::string repeated(std::string_view part, std::size_t times)
{
    std::string whole;
    whole.reserve(part.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        whole += part;
    return whole;
}

// Longer than any piece Windows converts at a time, with characters of two and
// three UTF-8 bytes across the pieces' ends.
TEST(EntryText, AHugeEntryIsWholeInBothForms)
{
    // 9,437,184 pairs: two bytes each in Windows-1251, and five in UTF-8, two for а and three for
    // €.
    const std::size_t pairs = 9 << 20;
    addresses::ClipboardLine eightBit;
    addresses::appendEntry(eightBit, repeated("\xe0\x88", pairs), false);
    EXPECT_EQ(eightBit.bytes(), repeated("\xe0\x88", pairs));
    // Compared inside EXPECT_TRUE so that a failure doesn't print both huge strings.
    EXPECT_TRUE(eightBit.text() == repeated("а€", pairs)) << "the text differs";

    addresses::ClipboardLine fromUtf16;
    addresses::appendEntry(fromUtf16, repeated("а€", pairs), true);
    EXPECT_TRUE(fromUtf16.text() == repeated("а€", pairs)) << "the text differs";
#ifdef _WIN32
    EXPECT_TRUE(fromUtf16.bytes() == repeated("\xe0\x88", pairs)) << "the bytes differ";
#else
    EXPECT_TRUE(fromUtf16.textIsBytes());
#endif
}

} // namespace
