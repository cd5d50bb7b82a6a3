#pragma once

#include <string>

#include <windows.h>

namespace win32 {

// Drives the addresses-per-line spin control, an edit with an up-down beside it:
// the core's spin rules over their messages. Any number may be typed; it is
// corrected to the range only when the focus leaves.
class PerLineSpinController final {
public:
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
    std::u16string decimalSeparator_;
};

} // namespace win32
