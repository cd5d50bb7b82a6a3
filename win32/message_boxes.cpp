#include "message_boxes.h"

#include "windows_code_page.h"

#include <string_view>

namespace win32 {
namespace {

void showBox(HWND owner, const std::wstring &text, const std::wstring &title, UINT icon)
{
    ::MessageBoxW(owner, text.c_str(), title.c_str(), MB_OK | icon);
}

} // namespace

void showError(HWND owner, const std::string &text)
{
    showBox(owner, addresses::wideFromUtf8(text), L"Error", MB_ICONERROR);
}

void reportError(HWND owner, const std::exception &error)
{
    showBox(owner, addresses::wideFromUtf8(error.what()) + L".", applicationTitle(), MB_ICONERROR);
}

void runReportingErrors(HWND owner, const std::function<void()> &work)
{
    try {
        work();
    } catch (const std::exception &error) {
        reportError(owner, error);
    }
}

std::wstring applicationTitle()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    std::wstring title = path.substr(path.find_last_of(L"\\/") + 1);
    title = title.substr(0, title.find(L'.'));
    if (title.size() > 1)
        ::CharLowerBuffW(title.data() + 1, static_cast<DWORD>(title.size() - 1));
    return title;
}

void WarningPrompt::showWarning(const std::string &text)
{
    showBox(owner_, addresses::wideFromUtf8(text), L"Warning", MB_ICONWARNING);
}

} // namespace win32
