#pragma once

#include <windows.h>

namespace win32 {

// Where a window goes and how big it is, in the terms CreateWindowExW and
// SetWindowPos take. A RECT holds two corners instead: read as a place and a
// size, its right and bottom would be taken for a width and a height.
struct Placement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    int right() const { return x + width; }
    int bottom() const { return y + height; }
};

// The one way from the corners Windows reports to a place and a size.
inline Placement placementOf(const RECT &rectangle)
{
    return {static_cast<int>(rectangle.left), static_cast<int>(rectangle.top),
            static_cast<int>(rectangle.right - rectangle.left), static_cast<int>(rectangle.bottom - rectangle.top)};
}

} // namespace win32
