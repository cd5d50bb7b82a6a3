#pragma once

// The window icon's two pictures (those of pastrel-16.png and pastrel-32.png), one
// character a pixel, each character one colour of the palette: built straight into
// an image, with no image reader or decoder before the window shows.

#include <QRgb>

#include <array>
#include <utility>

namespace icon_pictures {

// Premultiplied ARGB, as the window system takes it.
constexpr std::array<std::pair<char, QRgb>, 6> kPalette{{
    {' ', 0xff000000}, {'.', 0xff804000}, {'X', 0xff0000ff}, {'o', 0xffc0c0c0}, {'O', 0xffffffff}, {'+', 0x00000000},
}};

constexpr const char *kPicture16[16]{
    "+++++     ++++++",
    "++    oooo    ++",
    "++...     ... ++",
    "++..        . ++",
    "++..OOOOOOO . ++",
    "++..OXXXXXO . ++",
    "++..OOOOOOO . ++",
    "++..OXXXXXO . ++",
    "++..OOOOOOO . ++",
    "++..OXXXXXO . ++",
    "++..OOOOOOO . ++",
    "++..OXXXXXO . ++",
    "++..OOOOOOO . ++",
    "++..        . ++",
    "++........... ++",
    "++++++++++++++++",
};

constexpr const char *kPicture32[32]{
    "++++++++++++++++++++++++++++++++",
    "+++++++++++          +++++++++++",
    "+++++++++++ oooooooo +++++++++++",
    "++++        oooooooo        ++++",
    "++++ ...... oooooooo ...... ++++",
    "++++ ......          ...... ++++",
    "++++ ...................... ++++",
    "++++ ...                ... ++++",
    "++++ ... OOOOOOOOOOOOOO ... ++++",
    "++++ ... OOOOOOOOOOOOOO ... ++++",
    "++++ ... OOOOOOOOOOOOOO ... ++++",
    "++++ ... OOXXXXXXXXXXOO ... ++++",
    "++++ ... OOXXXXXXXXXXOO ... ++++",
    "++++ ... OOOOOOOOOOOOOO ... ++++",
    "++++ ... OOOOOOOOOOOOOO ... ++++",
    "++++ ... OOXXXXXXXXXXOO ... ++++",
    "++++ ... OOXXXXXXXXXXOO ... ++++",
    "++++ ... OOOOOOOOOOOOOO ... ++++",
    "++++ ... OOOOOOOOOOOOOO ... ++++",
    "++++ ... OOXXXXXXXXXXOO ... ++++",
    "++++ ... OOXXXXXXXXXXOO ... ++++",
    "++++ ... OOOOOOOOOOOOOO ... ++++",
    "++++ ... OOOOOOOOOOOOOO ... ++++",
    "++++ ... OOXXXXXXXXXXOO ... ++++",
    "++++ ... OOXXXXXXXXXXOO ... ++++",
    "++++ ... OOOOOOOOOOOOOO ... ++++",
    "++++ ... OOOOOOOOOOOOOO ... ++++",
    "++++ ...                ... ++++",
    "++++ ...................... ++++",
    "++++ ...................... ++++",
    "++++                        ++++",
    "++++++++++++++++++++++++++++++++",
};

} // namespace icon_pictures
