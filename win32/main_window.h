#pragma once

#include "command_line.h"
#include "handles.h"
#include "per_line_spin_controller.h"
#include "placement.h"
#include "system_libraries.h"
#include "user_interface.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <windows.h>

namespace win32 {

// The program's one window: its controls laid out as designed, scaled to the
// monitor's density, reporting the start-up check and the copy run.
class MainWindow final : public addresses::Window {
public:
    // The identifiers stay clear of IDOK and IDCANCEL, which the dialog keys send.
    enum ControlId : int {
        kHeading = 100,
        kAddressesPerLineLabel,
        kLinesCopiedLabel,
        kLinesCopiedCounter,
        kDoneNotice,
        kCopyButton,
        kAddressesPerLine,
        kAddressesPerLineArrows,
        kCountsGroup,
        kTotalLabel,
        kReadLabel,
        kRemainingLabel,
        kTotalCounter,
        kReadCounter,
        kRemainingCounter,
        kExitButton,
    };

    static constexpr wchar_t kClassName[] = L"PastrelMainWindow";
    static void registerClass(HINSTANCE instance);

    // The density comes from dpiOf when the window is made, and from Windows when it changes.
    using DpiLookup = UINT (*)(HWND window);
    // The list at listPath is counted at start and copied by the copy button.
    explicit MainWindow(HINSTANCE instance, DpiLookup dpiOf = &windowDpi,
                        std::string listPath = addresses::kAddressFileName);
    MainWindow(const MainWindow &) = delete;
    MainWindow &operator=(const MainWindow &) = delete;

    HWND handle() const { return window_; }

    void showTotal(std::int64_t total) override;
    void showProgress(std::int64_t read, std::int64_t remaining) override;
    void showLinesCopied(std::int64_t lines) override;
    void showDone() override;
    void endWithError(const std::string &message) override;

private:
    static constexpr int kFontKinds = 3; // the default, bold and the done notice's
    static constexpr int kControlCount = kExitButton - kHeading + 1;
    static constexpr UINT kCheckAddressFileMessage = WM_APP + 1;

    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    void onCreate();
    void onActivate();
    void onDeactivate();
    void onCheckAddressFile();
    void onCommand(int id);
    LRESULT onNotify(const NMHDR &header);
    LRESULT onControlColour(HDC context, HWND control);
    void onDpiChanged(UINT dpi, const RECT &suggested);
    void onDestroy();

    void onCopyButton();
    void onExitButton();
    void pressFocusedButton();

    void createFonts();
    void createControls();
    void createToolTips();
    void layOutControls();
    Placement centredOnDesktop() const;
    std::vector<Placement> layOut(const std::vector<std::wstring> &texts) const;
    void placeArrows(const Placement &place);
    std::vector<std::wstring> shownTexts() const;
    int scaled(int pixels) const;

    HWND control(ControlId id) const;
    void setText(ControlId id, std::int64_t number);
    void showControl(ControlId id, bool shown);

    HINSTANCE instance_;
    DpiLookup dpiOf_;
    const std::string listPath_;
    // The start-up count as the total counter shows it: each run's remaining count starts from it.
    std::int64_t total_ = 0;
    HWND window_ = nullptr;
    UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
    std::array<Font, kFontKinds> fonts_;
    std::array<HWND, kControlCount> controls_{}; // by ControlId, from kHeading on
    PerLineSpinController addressesPerLine_;
    int arrowsOwnWidth_ = 0; // what the up-down made itself at creation
    HWND toolTips_ = nullptr;
    HWND focusBeforeDeactivation_ = nullptr;
    bool addressFileChecked_ = false;
};

} // namespace win32
