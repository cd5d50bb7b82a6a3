/*
 * Shows modal message boxes with one OK button, converting the callers' UTF-8 text to UTF-16 on
 * the way to a single helper. The error and warning boxes carry fixed titles, while a caught
 * exception is reported under the application's title, worked out from the path of the running
 * program at each report.
 */
#include "message_boxes.h"

#include "message_box_texts.h"
#include "windows/windows_code_page.h"

#include <string_view>

namespace win32 {
namespace {

void showBox(HWND owner, const std::wstring &text, const std::wstring &title, UINT icon)
{
    ::MessageBoxW(owner, text.c_str(), title.c_str(), MB_OK | icon);
}

std::string lowerCase(std::string_view text)
{
    // Lowered as UTF-16, so that letters beyond ASCII change as well.
    std::wstring wide = addresses::wideFromUtf8(text);
    ::CharLowerBuffW(wide.data(), static_cast<DWORD>(wide.size()));
    return addresses::utf8FromWide(wide);
}

} // namespace

void showError(HWND owner, const std::string &text)
{
    showBox(owner, addresses::wideFromUtf8(text), addresses::wideFromUtf8(addresses::kErrorTitle), MB_ICONERROR);
}

void reportError(HWND owner, const std::exception &error)
{
    showBox(owner, addresses::wideFromUtf8(addresses::reportedErrorText(error.what())), applicationTitle(),
            MB_ICONERROR);
}

void runReportingErrors(HWND owner, const std::function<void()> &work)
{
    try {
        work();
    } catch (const std::exception &error) {
        // The work ends at the throw, and the exception goes no further than this box.
        reportError(owner, error);
    }
}

std::wstring applicationTitle()
{
    // GetModuleFileNameW returns the whole buffer size when it cuts the path short, so only a
    // smaller length means a complete path; otherwise the buffer doubles, from 260 to 520 units
    // and on.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return addresses::wideFromUtf8(addresses::applicationTitle(addresses::utf8FromWide(path), &lowerCase));
}

void WarningPrompt::showWarning(const std::string &text)
{
    showBox(owner_, addresses::wideFromUtf8(text), addresses::wideFromUtf8(addresses::kWarningTitle), MB_ICONWARNING);
}

} // namespace win32
