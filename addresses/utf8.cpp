/*
 * Converts single code points to UTF-8 and checks whether a byte string is well-formed UTF-8. The
 * encoder and the size function choose by the same limits, 0x80, 0x800 and 0x10000, so a size
 * computed beforehand matches what is written. The checker works on its own, moving one whole
 * character or eight ASCII bytes at a time.
 */
#include "utf8.h"

#include <cstdint>
#include <cstring>

namespace addresses {

// Needs room for up to four bytes at out and adds no terminator. U+20AC takes the three-byte
// branch and gives E2 82 AC.
std::size_t encodeUtf8(char32_t c, char *out)
{
    if (c < 0x80) {
        out[0] = static_cast<char>(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = static_cast<char>(0xC0 | (c >> 6));
        out[1] = static_cast<char>(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (c >> 12));
        out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (c >> 18));
    out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (c & 0x3F));
    return 4;
}

std::size_t utf8Size(char32_t c)
{
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

bool isUtf8(std::string_view bytes)
{
    const auto byteAt = [&bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    std::size_t i = 0;
    while (i < bytes.size()) {
        // Addresses are mostly ASCII: eight bytes at a time while no high bit is set.
        std::uint64_t eight;
        if (bytes.size() - i >= sizeof eight) {
            // Copied because the position may be unaligned; the mask is alike in every byte, so
            // byte order does not matter.
            std::memcpy(&eight, bytes.data() + i, sizeof eight);
            if ((eight & 0x8080808080808080u) == 0) {
                i += sizeof eight;
                continue;
            }
        }
        const unsigned char lead = byteAt(i);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // The range the second byte may take narrows for E0, ED, F0 and F4, which
        // would otherwise allow overlong forms, surrogates or code points past U+10FFFF.
        std::size_t length;
        unsigned char low = 0x80, high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        } else {
            // 80 to BF only continue a character, C0 and C1 could only start overlong forms, and
            // F5 upwards would pass U+10FFFF.
            return false;
        }
        // A character cut off by the end fails here, before the reads below could pass it.
        if (bytes.size() - i < length)
            return false;
        if (byteAt(i + 1) < low || byteAt(i + 1) > high)
            return false;
        for (std::size_t k = 2; k < length; ++k)
            if (byteAt(i + k) < 0x80 || byteAt(i + k) > 0xBF)
                return false;
        i += length;
    }
    return true;
}

} // namespace addresses
