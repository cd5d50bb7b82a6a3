/*
 * Turns an edit and an up-down into one number field, with the typing rules kept as free functions
 * that need no window. attach stores the handles, then routes the edit's messages through
 * editProcedure, which drops refused characters and pastes and passes other input on. The value is
 * not stored: it is parsed from the edit's text whenever it is needed, and setValue writes a new
 * number to both controls.
 */
#include "spin_edit.h"

#include "handles.h"
#include "system_libraries.h"
#include "window_text.h"

#include <algorithm>
#include <charconv>
#include <string>

#include <commctrl.h>

namespace win32 {

bool spin_rules::isAcceptedCharacter(wchar_t character, std::wstring_view decimalSeparator)
{
    // Enter is character 13, so it has to be turned away before the test below lets control
    // characters in.
    if (character == L'\r')
        return false;
    // Codes under 32 include Backspace (8) and what Ctrl+C (3) and Ctrl+V (22) send, so editing
    // keys keep working.
    return (character >= L'0' && character <= L'9') || character == L'+' || character == L'-'
           || decimalSeparator.find(character) != std::wstring_view::npos || character < 32;
}

// The result is not held to the range: "20" gives 20, and the callers clamp it. Empty text, "7,5"
// and a number too large for an int all give the lowest value.
int spin_rules::valueFromText(std::wstring_view text, int lowest)
{
    // from_chars takes a leading minus but no plus, so the plus is dropped here.
    if (text.starts_with(L'+'))
        text.remove_prefix(1);
    // Only digits and a leading minus can make a whole number, so they narrow losslessly.
    std::string narrow;
    for (const wchar_t character : text) {
        if (character != L'-' && (character < L'0' || character > L'9'))
            return lowest;
        narrow += static_cast<char>(character);
    }
    int value = 0;
    const auto [end, error] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
    // The end must be reached as well, or "5-" would pass as 5.
    return error == std::errc() && end == narrow.data() + narrow.size() && !narrow.empty() ? value : lowest;
}

void SpinEdit::attach(HWND edit, HWND upDown)
{
    edit_ = edit;
    upDown_ = upDown;
    wchar_t separator[4] = L".";
    ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 4);
    decimalSeparator_ = separator;
    // Read before the up-down takes over the edit's messages, which then each cost it more.
    const int start = value();
    ::SendMessageW(upDown_, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit_), 0);
    ::SendMessageW(upDown_, UDM_SETRANGE32, kLowest, kHighest);
    ::SendMessageW(upDown_, UDM_SETPOS32, 0, start);
    // The object's address travels with the subclass and comes back in each call, so the object
    // must not move or go away before the edit does.
    CommonControls::get().setWindowSubclass(edit_, &SpinEdit::editProcedure, 0, reinterpret_cast<DWORD_PTR>(this));
}

int SpinEdit::value() const
{
    return spin_rules::valueFromText(windowText(edit_), kLowest);
}

void SpinEdit::step(int delta)
{
    // With the range 1 to 15, a step up from a typed "20" gives 15, and one from an empty edit
    // gives 2, since empty text counts as 1.
    setValue(std::clamp(value() + delta, kLowest, kHighest));
    ::SendMessageW(edit_, EM_SETSEL, 0, -1);
}

void SpinEdit::setValue(int value)
{
    ::SetWindowTextW(edit_, std::to_wstring(value).c_str());
    ::SendMessageW(upDown_, UDM_SETPOS32, 0, value);
}

LRESULT CALLBACK SpinEdit::editProcedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                         DWORD_PTR self)
{
    auto &spin = *reinterpret_cast<SpinEdit *>(self);
    switch (message) {
    case WM_GETDLGCODE:
        return spin.onGetDialogCode(wParam, lParam);
    case WM_CHAR:
        if (spin.refusesCharacter(static_cast<wchar_t>(wParam))) {
            ::MessageBeep(MB_OK);
            return 0;
        }
        break;
    case WM_PASTE:
        if (spin.refusesPaste()) {
            ::MessageBeep(MB_OK);
            return 0;
        }
        break;
    case WM_KILLFOCUS:
        // Runs before the edit handles the loss of focus, which it still does through the call
        // below.
        spin.onKillFocus();
        break;
    case WM_NCDESTROY:
        CommonControls::get().removeWindowSubclass(edit, &SpinEdit::editProcedure, 0);
        break;
    }
    return CommonControls::get().defSubclassProc(edit, message, wParam, lParam);
}

// Enter must reach the edit, to be refused with a beep, instead of pressing a button.
LRESULT SpinEdit::onGetDialogCode(WPARAM wParam, LPARAM lParam)
{
    const LRESULT code = CommonControls::get().defSubclassProc(edit_, WM_GETDLGCODE, wParam, lParam);
    const auto *message = reinterpret_cast<const MSG *>(lParam);
    // The code is asked for with a message only when a certain key is at stake; without one,
    // lParam is null and the edit's own answer stands.
    if (message && (message->message == WM_KEYDOWN || message->message == WM_CHAR) && message->wParam == VK_RETURN)
        return code | DLGC_WANTMESSAGE;
    return code;
}

bool SpinEdit::refusesCharacter(wchar_t character) const
{
    return !spin_rules::isAcceptedCharacter(character, decimalSeparator_);
}

// Pasted text arrives without key presses and follows the same rules.
bool SpinEdit::refusesPaste() const
{
    ClipboardAccess clipboard;
    // With no text to judge, the paste goes on to the edit.
    if (!::IsClipboardFormatAvailable(CF_UNICODETEXT) || !clipboard.open(edit_))
        return false;
    const LockedGlobal locked(::GetClipboardData(CF_UNICODETEXT));
    const std::wstring_view text(locked.data() ? static_cast<const wchar_t *>(locked.data()) : L"");
    // One refused character refuses the whole paste: "1 5" fails on its space.
    return std::any_of(text.begin(), text.end(), [this](wchar_t character) { return refusesCharacter(character); });
}

void SpinEdit::onKillFocus()
{
    const int current = value();
    // Written back only when out of range, so "20" becomes 15 and "0" becomes 1, while "7" is left
    // untouched.
    if (current != std::clamp(current, kLowest, kHighest))
        setValue(std::clamp(current, kLowest, kHighest));
}

} // namespace win32
