#pragma once

#include <optional>
#include <string_view>

namespace addresses {

// The addresses-per-line spin control's rules, the same under every toolkit:
// what typing lets in, how the text reads as a value, where a step and leaving
// the control put it. Texts are UTF-16 units, as the toolkits' edits hold them.
namespace spin_rules {

inline constexpr int kLowest = 1;
inline constexpr int kHighest = 15;

// Digits, "+", "-", a character of the decimal separator, and control characters other than Enter.
bool isAcceptedCharacter(char16_t character, std::u16string_view decimalSeparator);
// Pasted text arrives whole and follows the same rule, character by character.
bool isAcceptedText(std::u16string_view text, std::u16string_view decimalSeparator);

// A whole number (at most one sign, then decimal digits, nothing else, within 32
// bits) reads as itself; any other text, white space included, as the lowest value.
int valueFromText(std::u16string_view text);

// A step of the arrows from the value as typed, stopping at the bounds.
int steppedValue(std::u16string_view text, int steps);

// The nearest bound, when the focus leaves a value out of the range; nothing when
// the text stays as typed.
std::optional<int> correctionOnLeaving(std::u16string_view text);

} // namespace spin_rules
} // namespace addresses
