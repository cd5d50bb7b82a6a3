/*
 * Checks the rules of a number field from 1 to 15 as plain functions over UTF-16 text, without a
 * widget: which characters may go in, which number a text stands for, what leaving the field
 * corrects and where a step lands. The tests loop over tables and stream the input into the
 * failure message, so a failing row can be found. Correction and stepping rest on the reading
 * rule, by which text that is no whole 32-bit number counts as 1.
 */
#include "spin_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using namespace addresses::spin_rules;

// For a failure's message: the units as numbers, so that a tab or an Arabic-Indic digit shows.
std::string unitsShown(std::u16string_view text)
{
    std::string shown = "\"";
    for (const char16_t unit : text)
        shown += unit >= 32 && unit < 127 ? std::string(1, static_cast<char>(unit)) : "\\u" + std::to_string(unit);
    return shown + "\"";
}

TEST(SpinRules, AcceptDigitsSignsTheDecimalSeparatorAndControlCharactersButEnter)
{
    // The separator comes from the caller, so "." passes with "." and fails with ",". Digits are
    // ASCII only, and 0x7f does not count as a control character here.
    const struct {
        char16_t character;
        const char16_t *separator;
        bool accepted;
    } cases[] = {
        {u'0', u",", true},  {u'9', u",", true},   {u'+', u",", true},  {u'-', u",", true},
        {u',', u",", true},  {u'.', u",", false},  {u'.', u".", true},  {u',', u".", false},
        {u'\b', u",", true}, {u'\t', u",", true},  {u'\n', u",", true}, {0x16, u",", true},
        {0x1b, u",", true},  {u'\r', u",", false}, {u'a', u",", false}, {u' ', u",", false},
        {u'ж', u",", false}, {u'٣', u",", false},  {u'５', u",", false}, {u'e', u",", false},
        {0x7f, u",", false}, {0xd83d, u",", false}, {0x66b, u"\u066b", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isAcceptedCharacter(c.character, c.separator), c.accepted)
            << "character " << static_cast<int>(c.character) << " with separator " << unitsShown(c.separator);
}

TEST(SpinRules, PastedTextIsAcceptedOnlyWhenEveryCharacterIs)
{
    // Empty text passes, having nothing to refuse. Passing says nothing about the value: "+1,5" is
    // accepted here yet would read as 1.
    const struct {
        const char16_t *text;
        bool accepted;
    } cases[] = {
        {u"12", true}, {u"", true}, {u"+1,5", true}, {u"\t5", true}, {u"1 2", false}, {u"12a", false}, {u"5\r", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isAcceptedText(c.text, u","), c.accepted) << unitsShown(c.text);
}

// Only a whole number within 32 bits, with at most one sign and no blanks, reads as itself.
TEST(SpinRules, AWholeNumberReadsAsItselfAnythingElseAsTheLowest)
{
    // One past either 32-bit end reads as 1, not as the nearest bound. Leading zeros do not count
    // towards the size. The lowest int is written as a subtraction because 2147483648 does not fit
    // an int before the minus applies.
    const struct {
        const char16_t *text;
        int value;
    } cases[] = {
        {u"15", 15},
        {u"1", 1},
        {u"+5", 5},
        {u"-3", -3},
        {u"99", 99},
        {u"007", 7},
        {u"-0", 0},
        {u"2147483647", 2147483647},
        {u"-2147483648", -2147483647 - 1},
        {u"2147483648", 1},
        {u"-2147483649", 1},
        {u"99999999999", 1},
        {u"00000000000000000000012", 12},
        {u"", 1},
        {u"+", 1},
        {u"-", 1},
        {u" 5", 1},
        {u"\t5", 1},
        {u"5 ", 1},
        {u"5\t", 1},
        {u"5.", 1},
        {u"5,", 1},
        {u"1,5", 1},
        {u"1.5", 1},
        {u"5-", 1},
        {u"+-5", 1},
        {u"-+5", 1},
        {u"++5", 1},
        {u"--5", 1},
        {u"0x5", 1},
        {u"\u0665", 1},
        {u"\uff15", 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(valueFromText(c.text), c.value) << unitsShown(c.text);
}

TEST(SpinRules, LeavingPutsAValueOutOfTheRangeOnTheNearestBound)
{
    const struct {
        const char16_t *text;
        // Empty means that the text is left as typed.
        std::optional<int> correction;
    } cases[] = {
        {u"99", 15},         {u"+20", 15},          {u"16", 15},          {u"2147483647", 15},
        {u"0", 1},           {u"-0", 1},            {u"-3", 1},           {u"-2147483648", 1},
        {u"1", std::nullopt}, {u"7", std::nullopt}, {u"15", std::nullopt}, {u"+7", std::nullopt},
        // Not a whole number: it reads as 1, which is in the range, and stays as typed.
        {u"", std::nullopt}, {u"2.5", std::nullopt}, {u"\t5", std::nullopt}, {u"99999999999", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(correctionOnLeaving(c.text), c.correction) << unitsShown(c.text);
}

TEST(SpinRules, AStepStartsFromTheValueAsTypedAndStopsAtTheBounds)
{
    // The step is added to the typed value and the sum then put into the range: 99 - 1 is 98, so
    // 15, and 0 + 10 is 10, where raising 0 to 1 first would give 11. Empty text counts as 1, so
    // one step up gives 2. At 2147483647 + 1 a plain int sum would overflow.
    const struct {
        const char16_t *text;
        int steps;
        int value;
    } cases[] = {
        {u"15", 1, 15},          {u"14", 1, 15},           {u"1", -1, 1},          {u"2", -1, 1},
        {u"7", 1, 8},            {u"7", -1, 6},            {u"99", 1, 15},         {u"99", -1, 15},
        {u"0", 1, 1},            {u"0", 10, 10},           {u"", 1, 2},            {u"\t5", 1, 2},
        {u"2147483647", 1, 15},  {u"-2147483648", -1, 1},  {u"2147483647", -1, 15},
    };
    for (const auto &c : cases)
        EXPECT_EQ(steppedValue(c.text, c.steps), c.value) << unitsShown(c.text) << " stepped by " << c.steps;
}

} // namespace
