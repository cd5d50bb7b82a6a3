/*
 * Filters what is typed into the spin control and turns its text into a number. Steps and leaving
 * both go through valueFromText, then clamped, so they end within kLowest and kHighest. The filter
 * is looser than the reading: "1-2" may be typed but reads as kLowest.
 */
#include "spin_rules.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

namespace addresses::spin_rules {
namespace {

bool isDigit(char16_t character)
{
    return character >= u'0' && character <= u'9';
}

int clamped(std::int64_t value)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, kLowest, kHighest));
}

} // namespace

bool isAcceptedCharacter(char16_t character, std::u16string_view decimalSeparator)
{
    if (character == u'\r')
        return false;
    return isDigit(character) || character == u'+' || character == u'-'
           || decimalSeparator.find(character) != std::u16string_view::npos || character < 32;
}

bool isAcceptedText(std::u16string_view text, std::u16string_view decimalSeparator)
{
    // Empty text passes, as all_of holds for no characters.
    return std::all_of(text.begin(), text.end(),
                       [decimalSeparator](char16_t character) { return isAcceptedCharacter(character, decimalSeparator); });
}

int valueFromText(std::u16string_view text)
{
    const bool negative = text.starts_with(u'-');
    if (negative || text.starts_with(u'+'))
        text.remove_prefix(1);
    if (text.empty() || !std::all_of(text.begin(), text.end(), isDigit))
        return kLowest;
    // 64 bits leave room for one digit past the limit. The loop lets 2147483648 through, as its
    // negative fits an int; without the minus sign, in_range turns it down.
    std::int64_t value = 0;
    for (const char16_t digit : text) {
        value = value * 10 + (digit - u'0');
        // Past every 32-bit magnitude, however many digits follow.
        if (value > -std::int64_t{std::numeric_limits<int>::min()})
            return kLowest;
    }
    if (negative)
        value = -value;
    return std::in_range<int>(value) ? static_cast<int>(value) : kLowest;
}

// From "14", 3 steps give 17, which becomes 15; from unreadable text, one step up gives 2.
int steppedValue(std::u16string_view text, int steps)
{
    // Widened: a step beyond the highest int still lands on a bound.
    return clamped(std::int64_t{valueFromText(text)} + steps);
}

std::optional<int> correctionOnLeaving(std::u16string_view text)
{
    // "20" is corrected to 15 and "0" to 1, but "abc" already reads as 1, so it stays as typed.
    const int value = valueFromText(text);
    if (value == clamped(value))
        return std::nullopt;
    return clamped(value);
}

} // namespace addresses::spin_rules
