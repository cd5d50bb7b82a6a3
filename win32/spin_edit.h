#pragma once

#include <string>
#include <string_view>

#include <windows.h>

namespace win32 {

// The typing rules of the spin control, apart from any window.
namespace spin_rules {
// Digits, signs, the decimal separator and control characters other than Enter.
bool isAcceptedCharacter(wchar_t character, std::wstring_view decimalSeparator);
// A whole number after at most one "+", or else the lowest value.
int valueFromText(std::wstring_view text, int lowest);
} // namespace spin_rules

// The addresses-per-line spin control: an edit with an up-down beside it. Any
// number may be typed; it is corrected to the range only when the focus leaves.
class SpinEdit final {
public:
    static constexpr int kLowest = 1;
    static constexpr int kHighest = 15;

    // Takes over an edit, made showing the start value, and the up-down beside it.
    void attach(HWND edit, HWND upDown);

    int value() const;
    // The up-down's arrows and the Up and Down keys: a step from the value as typed.
    void step(int delta);

private:
    static LRESULT CALLBACK editProcedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                          DWORD_PTR self);
    LRESULT onGetDialogCode(WPARAM wParam, LPARAM lParam);
    bool refusesCharacter(wchar_t character) const;
    bool refusesPaste() const;
    void onKillFocus();
    void setValue(int value);

    HWND edit_ = nullptr;
    HWND upDown_ = nullptr;
    std::wstring decimalSeparator_;
};

} // namespace win32
