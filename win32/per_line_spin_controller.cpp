/*
 * Subclasses an edit to filter what is typed or pasted into it, and keeps the up-down beside it at
 * the same number. attach must come first, since the other methods work on the handles and the
 * separator it stores. Messages then pass through editProcedure, which swallows refused input and
 * lets the rest go on to the edit. The edit's text is the source of the value and is read anew for
 * each query and step, while the number rules come from the core.
 */
#include "per_line_spin_controller.h"

#include "handles.h"
#include "spin_rules.h"
#include "system_libraries.h"
#include "window_text.h"

#include <string_view>

#include <commctrl.h>

namespace win32 {

namespace spin_rules = addresses::spin_rules;

namespace {

// The edit's text as the core's rules take it: wchar_t is UTF-16 here.
std::u16string unitsOf(std::wstring_view text)
{
    return {text.begin(), text.end()};
}

} // namespace

void PerLineSpinController::attach(HWND edit, HWND upDown)
{
    edit_ = edit;
    upDown_ = upDown;
    // Room for the longest separator Windows allows, three characters and a NUL.
    wchar_t separator[4] = L".";
    ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 4);
    decimalSeparator_ = unitsOf(separator);
    // Read before the up-down takes over the edit's messages, which then each cost it more.
    const int start = value();
    ::SendMessageW(upDown_, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit_), 0);
    ::SendMessageW(upDown_, UDM_SETRANGE32, spin_rules::kLowest, spin_rules::kHighest);
    ::SendMessageW(upDown_, UDM_SETPOS32, 0, start);
    // The subclass keeps a bare pointer to this object, so the controller must stay at the same
    // address for as long as the edit lives.
    CommonControls::get().setWindowSubclass(edit_, &PerLineSpinController::editProcedure, 0,
                                            reinterpret_cast<DWORD_PTR>(this));
}

int PerLineSpinController::value() const
{
    return spin_rules::valueFromText(unitsOf(windowText(edit_)));
}

void PerLineSpinController::step(int delta)
{
    setValue(spin_rules::steppedValue(unitsOf(windowText(edit_)), delta));
    ::SendMessageW(edit_, EM_SETSEL, 0, -1);
}

// Text and up-down position change together; setting only the text would leave the up-down
// counting from an old position.
void PerLineSpinController::setValue(int value)
{
    ::SetWindowTextW(edit_, std::to_wstring(value).c_str());
    ::SendMessageW(upDown_, UDM_SETPOS32, 0, value);
}

LRESULT CALLBACK PerLineSpinController::editProcedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam,
                                                     UINT_PTR, DWORD_PTR self)
{
    auto &spin = *reinterpret_cast<PerLineSpinController *>(self);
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
        // Checked before the edit sees the message: returning 0 drops the whole paste and leaves
        // the text as it was.
        if (spin.refusesPaste()) {
            ::MessageBeep(MB_OK);
            return 0;
        }
        break;
    case WM_KILLFOCUS:
        // The text is corrected first, then the edit still gets the message, which it needs to
        // hide its caret.
        spin.onKillFocus();
        break;
    case WM_NCDESTROY:
        // Removed by the same procedure and id that attach gave; the message still goes down the
        // chain afterwards.
        CommonControls::get().removeWindowSubclass(edit, &PerLineSpinController::editProcedure, 0);
        break;
    }
    return CommonControls::get().defSubclassProc(edit, message, wParam, lParam);
}

// Enter must reach the edit, to be refused with a beep, instead of pressing a button.
LRESULT PerLineSpinController::onGetDialogCode(WPARAM wParam, LPARAM lParam)
{
    const LRESULT code = CommonControls::get().defSubclassProc(edit_, WM_GETDLGCODE, wParam, lParam);
    const auto *message = reinterpret_cast<const MSG *>(lParam);
    // lParam is null when the dialog code is asked for in general rather than for one key.
    if (message && (message->message == WM_KEYDOWN || message->message == WM_CHAR) && message->wParam == VK_RETURN)
        return code | DLGC_WANTMESSAGE;
    return code;
}

bool PerLineSpinController::refusesCharacter(wchar_t character) const
{
    return !spin_rules::isAcceptedCharacter(static_cast<char16_t>(character), decimalSeparator_);
}

// Pasted text arrives without key presses and follows the same rules.
bool PerLineSpinController::refusesPaste() const
{
    ClipboardAccess clipboard;
    if (!::IsClipboardFormatAvailable(CF_UNICODETEXT) || !clipboard.open(edit_))
        return false;
    // Declared after the clipboard access, so it is destroyed first, and the text view is good
    // only while it lives.
    const LockedGlobal locked(::GetClipboardData(CF_UNICODETEXT));
    const std::wstring_view text(locked.data() ? static_cast<const wchar_t *>(locked.data()) : L"");
    return !spin_rules::isAcceptedText(unitsOf(text), decimalSeparator_);
}

void PerLineSpinController::onKillFocus()
{
    if (const auto correction = spin_rules::correctionOnLeaving(unitsOf(windowText(edit_))))
        setValue(*correction);
}

} // namespace win32
