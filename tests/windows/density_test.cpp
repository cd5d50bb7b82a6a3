#include "main_window.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

using win32::MainWindow;

struct Designed {
    MainWindow::ControlId id;
    RECT place; // left, top, width, height at 96 dpi, in the window's client area
    int fontHeight;
};

// Controls that keep their designed size (labels may grow with their text).
constexpr Designed kDesigned[] = {
    {MainWindow::kCopyButton, {125, 231, 181, 35}, 13},
    {MainWindow::kExitButton, {180, 270, 66, 25}, 13},
    {MainWindow::kCountsGroup, {20, 80, 196, 111}, 11},
    {MainWindow::kTotalCounter, {120, 105, 71, 21}, 11},
    {MainWindow::kRemainingCounter, {120, 145, 71, 21}, 11},
};

// Wine never sends WM_DPICHANGED, so the window is given it here as Windows
// would when it moves to a monitor of another density.
class Density : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        win32::CommonControls::get();
        MainWindow::registerClass(::GetModuleHandleW(nullptr));
    }

    static RECT placeInClient(HWND window, HWND control)
    {
        RECT place{};
        ::GetWindowRect(control, &place);
        ::MapWindowPoints(nullptr, window, reinterpret_cast<POINT *>(&place), 2);
        return place;
    }

    static void changeDensity(HWND window, UINT dpi, RECT suggested)
    {
        ::SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    }

    static LONG fontHeight(HWND control)
    {
        LOGFONTW font{};
        ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0)), sizeof(font), &font);
        return font.lfHeight;
    }

    // The window's outer size and its designed controls' places and fonts at a density.
    static void expectLaidOutAt(HWND window, UINT dpi)
    {
        const auto scaled = [dpi](int pixels) { return ::MulDiv(pixels, static_cast<int>(dpi), 96); };
        RECT outer{};
        ::GetWindowRect(window, &outer);
        EXPECT_EQ(outer.right - outer.left, scaled(441)) << dpi;
        EXPECT_EQ(outer.bottom - outer.top, scaled(337)) << dpi;
        for (const Designed &control : kDesigned) {
            const HWND child = ::GetDlgItem(window, control.id);
            const RECT place = placeInClient(window, child);
            EXPECT_EQ(place.left, scaled(control.place.left)) << control.id << " at " << dpi;
            EXPECT_EQ(place.top, scaled(control.place.top)) << control.id << " at " << dpi;
            EXPECT_EQ(place.right - place.left, scaled(control.place.right)) << control.id << " at " << dpi;
            EXPECT_EQ(place.bottom - place.top, scaled(control.place.bottom)) << control.id << " at " << dpi;
            EXPECT_EQ(fontHeight(child), -scaled(control.fontHeight)) << control.id << " at " << dpi;
        }
    }
};

TEST_F(Density, WindowControlsAndFontsScaleAndComeBack)
{
    MainWindow window(::GetModuleHandleW(nullptr));
    const HWND handle = window.handle();
    for (const UINT dpi : {144u, 192u, 96u}) {
        const auto scaled = [dpi](int pixels) { return ::MulDiv(pixels, static_cast<int>(dpi), 96); };
        const RECT suggested{50, 40, 50 + scaled(441), 40 + scaled(337)};
        changeDensity(handle, dpi, suggested);

        RECT outer{};
        ::GetWindowRect(handle, &outer);
        EXPECT_EQ(outer.left, suggested.left) << dpi;
        expectLaidOutAt(handle, dpi);
    }
}

// Windows before 10 1607 has no GetDpiForWindow: the window takes the system's
// density (Wine's is 96 dpi) and is laid out as designed.
TEST_F(Density, WindowMadeAtTheSystemDensityIsLaidOutAsDesigned)
{
    ASSERT_EQ(win32::systemDpi(nullptr), 96u);
    MainWindow window(::GetModuleHandleW(nullptr), &win32::systemDpi);
    expectLaidOutAt(window.handle(), 96);
}

} // namespace
