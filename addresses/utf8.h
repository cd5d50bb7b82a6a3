#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace addresses {

inline constexpr std::size_t kLongestUtf8Character = 4;
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// How many bytes the character takes in UTF-8.
std::size_t utf8Size(char32_t c);
// Writes the character's UTF-8 bytes at out; returns how many.
std::size_t encodeUtf8(char32_t c, char *out);

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool isUtf8(std::string_view bytes);

} // namespace addresses
