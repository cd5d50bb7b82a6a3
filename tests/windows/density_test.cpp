#include "main_window.h"
#include "placement.h"
#include "window_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include <windows.h>

namespace {

using win32::MainWindow;

constexpr UINT kDesignedDpi = 96;

int scaled(int pixels, UINT dpi)
{
    return ::MulDiv(pixels, static_cast<int>(dpi), kDesignedDpi);
}

// What is designed from start over length pixels: its edges scale.
int span(int start, int length, UINT dpi)
{
    return scaled(start + length, dpi) - scaled(start, dpi);
}

// Controls that stay where they were designed (at 96 dpi).
struct Designed {
    MainWindow::ControlId id;
    win32::Placement place;
};
constexpr Designed kFixed[] = {
    {MainWindow::kHeading, {16, 8, 402, 16}},
    {MainWindow::kCopyButton, {125, 231, 181, 35}},
    {MainWindow::kExitButton, {180, 270, 66, 25}},
};

// Each text's cell at 96 dpi in the bitmap "MS Sans Serif": 13 px in the
// default font, 16 in the bold one, 24 in the done notice's.
int designedCell(int id)
{
    switch (id) {
    case MainWindow::kHeading:
    case MainWindow::kCopyButton:
    case MainWindow::kExitButton:
        return 16;
    case MainWindow::kDoneNotice:
        return 24;
    default:
        return 13;
    }
}

struct Measured {
    RECT place; // in the window's client area
    std::wstring text;
    TEXTMETRICW metrics;
    std::wstring face;
    SIZE textExtent;
    bool isStatic;
};

// Every control of the window as it is laid out now, by its identifier.
std::map<int, Measured> measure(HWND window)
{
    std::map<int, Measured> controls;
    const HDC screen = ::GetDC(nullptr);
    for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        Measured measured{};
        ::GetWindowRect(child, &measured.place);
        ::MapWindowPoints(nullptr, window, reinterpret_cast<POINT *>(&measured.place), 2);
        measured.text = win32::windowText(child);
        wchar_t className[32] = {};
        ::GetClassNameW(child, className, 32);
        measured.isStatic = std::wstring(className) == L"Static";
        const HGDIOBJ original =
            ::SelectObject(screen, reinterpret_cast<HFONT>(::SendMessageW(child, WM_GETFONT, 0, 0)));
        ::GetTextMetricsW(screen, &measured.metrics);
        wchar_t face[LF_FACESIZE] = {};
        ::GetTextFaceW(screen, LF_FACESIZE, face);
        measured.face = face;
        ::GetTextExtentPoint32W(screen, measured.text.c_str(), static_cast<int>(measured.text.size()),
                                &measured.textExtent);
        ::SelectObject(screen, original);
        controls[::GetDlgCtrlID(child)] = measured;
    }
    ::ReleaseDC(nullptr, screen);
    return controls;
}

bool holds(const RECT &outer, const RECT &inner)
{
    return outer.left <= inner.left && inner.right <= outer.right && outer.top <= inner.top
           && inner.bottom <= outer.bottom;
}

class Density : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        win32::CommonControls::get();
        MainWindow::registerClass(::GetModuleHandleW(nullptr));
        MainWindow designed(::GetModuleHandleW(nullptr), [](HWND) { return kDesignedDpi; });
        atDesignedDensity() = measure(designed.handle());
    }

    static std::map<int, Measured> &atDesignedDensity()
    {
        static std::map<int, Measured> controls;
        return controls;
    }

    static void changeDensity(HWND window, UINT dpi)
    {
        const RECT suggested{50, 40, 50 + scaled(441, dpi), 40 + scaled(337, dpi)};
        ::SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    }

    // The window at a density against the one at 96 dpi: its outer size, each
    // text's cell, no control over another or past the client area, each
    // label's text inside it, the fixed controls and the up-down in place.
    static void expectLaidOutAt(HWND window, UINT dpi)
    {
        ASSERT_FALSE(atDesignedDensity().empty()) << "no window at 96 dpi to compare with";
        RECT outer{};
        ::GetWindowRect(window, &outer);
        // Windows keeps a window within what the screen can show (the test's is 1280 x 1024).
        EXPECT_EQ(outer.right - outer.left, std::min(scaled(441, dpi), ::GetSystemMetrics(SM_CXMAXTRACK))) << dpi;
        EXPECT_EQ(outer.bottom - outer.top, std::min(scaled(337, dpi), ::GetSystemMetrics(SM_CYMAXTRACK))) << dpi;
        RECT client{};
        ::GetClientRect(window, &client);

        const std::map<int, Measured> controls = measure(window);
        ASSERT_EQ(controls.size(), atDesignedDensity().size());
        // The counters' frames share a line by design.
        const int shared = (static_cast<int>(dpi) + 95) / 96;
        for (const auto &[id, control] : controls) {
            EXPECT_TRUE(holds(client, control.place)) << id << " runs past the client area at " << dpi;
            if (id == MainWindow::kAddressesPerLineArrows)
                continue; // it draws no text
            const double wanted = designedCell(id) * static_cast<double>(dpi) / kDesignedDpi;
            // Wine's bitmap "MS Sans Serif" has no 14-point size, which Windows' has:
            // at 96 dpi the notice comes out in the 12-point one's cells of 20 px.
            if (dpi == kDesignedDpi && id == MainWindow::kDoneNotice)
                EXPECT_LE(control.metrics.tmHeight, wanted) << id << " at " << dpi;
            else
                EXPECT_NEAR(control.metrics.tmHeight, wanted, 1.0) << id << " at " << dpi;
            // The bitmap face at 96 dpi, one that scales at any other.
            EXPECT_EQ((control.metrics.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE)) != 0, dpi != kDesignedDpi)
                << id << " at " << dpi << " in " << std::string(control.face.begin(), control.face.end());
            if (control.isStatic) {
                EXPECT_LE(control.textExtent.cx, control.place.right - control.place.left) << id << " at " << dpi;
                // A cell may pass its designed height by the pixel its rounding allows.
                EXPECT_LE(control.textExtent.cy, control.place.bottom - control.place.top + 1) << id << " at " << dpi;
            }
            for (const auto &[otherId, other] : controls) {
                if (otherId <= id || holds(control.place, other.place) || holds(other.place, control.place))
                    continue;
                const bool overlap = control.place.left + shared < other.place.right
                                     && other.place.left + shared < control.place.right
                                     && control.place.top + shared < other.place.bottom
                                     && other.place.top + shared < control.place.bottom;
                EXPECT_FALSE(overlap) << id << " and " << otherId << " overlap at " << dpi;
            }
        }
        for (const Designed &fixed : kFixed) {
            const RECT &place = controls.at(fixed.id).place;
            EXPECT_EQ(place.left, scaled(fixed.place.x, dpi)) << fixed.id << " at " << dpi;
            EXPECT_EQ(place.top, scaled(fixed.place.y, dpi)) << fixed.id << " at " << dpi;
            EXPECT_EQ(place.right - place.left, span(fixed.place.x, fixed.place.width, dpi)) << fixed.id;
            EXPECT_EQ(place.bottom - place.top, span(fixed.place.y, fixed.place.height, dpi)) << fixed.id;
        }
        const RECT &edit = controls.at(MainWindow::kAddressesPerLine).place;
        const RECT &arrows = controls.at(MainWindow::kAddressesPerLineArrows).place;
        EXPECT_EQ(arrows.left, edit.right) << dpi;
        EXPECT_EQ(arrows.top, edit.top) << dpi;
        EXPECT_EQ(arrows.bottom - arrows.top, span(46, 22, dpi)) << dpi;
        const RECT &designedArrows = atDesignedDensity().at(MainWindow::kAddressesPerLineArrows).place;
        // At 96 dpi the up-down keeps the width it made itself.
        EXPECT_EQ(arrows.right - arrows.left,
                  dpi == kDesignedDpi ? designedArrows.right - designedArrows.left : span(234, 17, dpi))
            << dpi;
    }
};

// Windows gives the window WM_DPICHANGED when it moves to a monitor of another
// density; Wine never sends it, so it is sent here.
TEST_F(Density, WindowScalesFrom96To288DpiAndComesBack)
{
    // The bitmap face's cells are the system's: "MS Sans Serif" measures 13 px only on a 96-dpi system.
    if (win32::systemDpi(nullptr) != kDesignedDpi)
        GTEST_SKIP() << "the system is at " << win32::systemDpi(nullptr) << " dpi, not 96";
    MainWindow window(::GetModuleHandleW(nullptr), [](HWND) { return kDesignedDpi; });
    for (const UINT dpi : {120u, 144u, 168u, 192u, 216u, 240u, 288u, 96u}) {
        changeDensity(window.handle(), dpi);
        expectLaidOutAt(window.handle(), dpi);
    }
    // Back at 96 dpi every control is where it was made.
    const std::map<int, Measured> back = measure(window.handle());
    for (const auto &[id, control] : back)
        EXPECT_TRUE(::EqualRect(&control.place, &atDesignedDensity().at(id).place)) << id;
}

// The window as Windows makes it at the display's density (the run's Wine is
// set to it), from GetDpiForWindow or, before Windows 10 1607, the system's.
TEST_F(Density, WindowMadeAtTheDisplayDensityIsLaidOutForIt)
{
    const UINT dpi = win32::systemDpi(nullptr);
    std::cout << "the display at " << dpi << " dpi\n";
    MainWindow window(::GetModuleHandleW(nullptr));
    EXPECT_EQ(win32::windowDpi(window.handle()), dpi);
    expectLaidOutAt(window.handle(), dpi);
    MainWindow beforeWindows10(::GetModuleHandleW(nullptr), &win32::systemDpi);
    expectLaidOutAt(beforeWindows10.handle(), dpi);
    // The figures: each control's place and its text's cell, against 96 dpi.
    for (const auto &[id, control] : measure(window.handle())) {
        std::cout << id << "\t" << control.place.left << "," << control.place.top << " "
                  << control.place.right - control.place.left << "x" << control.place.bottom - control.place.top
                  << "\tcell " << control.metrics.tmHeight << " (" << designedCell(id) << " at 96 dpi x "
                  << dpi / 96.0 << " = " << designedCell(id) * dpi / 96.0 << ")\t"
                  << std::string(control.face.begin(), control.face.end()) << "\n";
    }
}

} // namespace
