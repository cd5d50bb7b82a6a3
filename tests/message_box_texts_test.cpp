/*
 * Checks the title taken from a program path and the text that reports an error, with the
 * lower-casing passed in as a function so that its input can be seen.
 */
#include "message_box_texts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A stand-in for the platform's lower case that shows what it was given.
std::string marked(std::string_view text)
{
    return "<" + std::string(text) + ">";
}

std::string asciiLowerCase(std::string_view text)
{
    std::string lower(text);
    for (char &character : lower)
        if (character >= 'A' && character <= 'Z')
            character = static_cast<char>(character - 'A' + 'a');
    return lower;
}

TEST(MessageBoxTexts, TheApplicationTitleIsTheProgramFilesNameUpToItsFirstFullStop)
{
    // The angle brackets enclose what was handed to the lower-casing function: the file name past
    // its first character, up to the first full stop. Full stops in directory names do not count,
    // and a first character of several UTF-8 bytes stays whole. With .hidden nothing precedes the
    // full stop, so both parts are empty.
    const struct {
        const char *path;
        const char *title;
    } cases[] = {
        {"pastrel", "p<astrel>"},
        {"pastrel.exe", "p<astrel>"},
        {"PASTREL.EXE", "P<ASTREL>"},
        {"my.program.exe", "m<y>"},
        {"/usr/bin/pastrel", "p<astrel>"},
        {"/opt/pastrel-1.2/bin/pastrel", "p<astrel>"},
        {"P", "P<>"},
        {".hidden", "<>"},
        {"ÉCOLE.exe", "É<COLE>"},
        {"\xf0\x9f\x93\x8b" "LIST.exe", "\xf0\x9f\x93\x8b<LIST>"},
#ifdef _WIN32
        {"C:\\Program Files\\Pastrel 1.2\\PASTREL.EXE", "P<ASTREL>"},
        {"C:/Tools/Pastrel.exe", "P<astrel>"},
#endif
    };
    for (const auto &c : cases)
        EXPECT_EQ(addresses::applicationTitle(c.path, &marked), c.title) << c.path;
}

// The first character keeps its case: pastrel does not become Pastrel.
TEST(MessageBoxTexts, EveryCharacterAfterTheFirstIsInLowerCase)
{
    EXPECT_EQ(addresses::applicationTitle("/usr/bin/PASTREL", &asciiLowerCase), "Pastrel");
    EXPECT_EQ(addresses::applicationTitle("/usr/bin/pastrel", &asciiLowerCase), "pastrel");
}

TEST(MessageBoxTexts, TheReportOfAnErrorEndsWithAFullStop)
{
    EXPECT_EQ(addresses::reportedErrorText("Cannot open clipboard"), "Cannot open clipboard.");
    EXPECT_EQ(addresses::reportedErrorText("Файл занят"), "Файл занят.");
}

} // namespace
