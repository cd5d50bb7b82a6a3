/*
 * Checks, from tables of cases, the two rules behind a numeric edit field: which typed characters
 * get through, and what number its text stands for. Both are plain functions called without a
 * window. A failing case does not stop the rest, and its message shows the input.
 */
#include "spin_edit.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

namespace {

using win32::spin_rules::isAcceptedCharacter;
using win32::spin_rules::valueFromText;

TEST(SpinRules, AcceptDigitsSignsTheDecimalSeparatorAndControlCharactersButEnter)
{
    // Control characters pass so that Backspace and Ctrl+V (0x16) keep working.
    const struct {
        wchar_t character;
        const wchar_t *separator;
        bool accepted;
    } cases[] = {
        {L'0', L",", true},  {L'9', L",", true},   {L'+', L",", true},  {L'-', L",", true},
        {L',', L",", true},  {L'.', L",", false},  {L'.', L".", true},  {L',', L".", false},
        {L'\b', L",", true}, {0x16, L",", true},   {0x1b, L",", true},  {L'\r', L",", false},
        {L'a', L",", false}, {L' ', L",", false},  {L'ж', L",", false}, {L'٣', L",", false},
        {L'e', L",", false}, {0x7f, L",", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isAcceptedCharacter(c.character, c.separator), c.accepted)
            << "character " << static_cast<int>(c.character) << " with separator " << static_cast<int>(c.separator[0]);
}

TEST(SpinRules, AWholeNumberReadsAsItselfAnythingElseAsTheLowest)
{
    // The fallback is 1, yet "-3" stays -3: reading does not clamp to the lowest. The last text
    // overflows a 32-bit int and falls back.
    const struct {
        const wchar_t *text;
        int value;
    } cases[] = {
        {L"15", 15},   {L"1", 1},     {L"+7", 7},       {L"-3", -3},  {L"99", 99}, {L"007", 7},
        {L"", 1},      {L"+", 1},     {L"-", 1},        {L"1,5", 1},  {L"1.5", 1}, {L"5-", 1},
        {L"+-5", -5},  {L"++5", 1},   {L"--5", 1},      {L"99999999999", 1},
    };
    // Copying wide characters into a narrow string keeps them intact only because these texts are
    // ASCII.
    for (const auto &c : cases)
        EXPECT_EQ(valueFromText(c.text, 1), c.value) << std::string(c.text, c.text + std::wcslen(c.text));
}

} // namespace
