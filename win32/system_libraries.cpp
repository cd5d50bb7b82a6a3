#include "system_libraries.h"

#include <stdexcept>

namespace win32 {
namespace {

// A function of a library, or null where this Windows lacks it.
template <typename Function>
Function libraryFunction(HMODULE library, const char *name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void *>(::GetProcAddress(library, name)));
}

// kernel32 and user32 are in every process from its start.
template <typename Function>
Function systemFunction(const wchar_t *library, const char *name)
{
    return libraryFunction<Function>(::GetModuleHandleW(library), name);
}

template <typename Function>
Function commonControlsFunction(HMODULE library, const char *name)
{
    const auto function = libraryFunction<Function>(library, name);
    if (!function)
        throw std::runtime_error("Cannot load the common controls");
    return function;
}

} // namespace

void keepDllSearchToSystemFolder()
{
    // Windows 7 has SetDefaultDllDirectories only with update KB2533623; without it
    // the current folder at least leaves the search.
    const auto setDefaultDllDirectories =
        systemFunction<BOOL(WINAPI *)(DWORD)>(L"kernel32.dll", "SetDefaultDllDirectories");
    if (!setDefaultDllDirectories || !setDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32))
        ::SetDllDirectoryW(L"");
}

const CommonControls &CommonControls::get()
{
    // Loaded for the life of the process: its window classes live until the end.
    static const CommonControls controls(::LoadLibraryW(L"comctl32.dll"));
    return controls;
}

CommonControls::CommonControls(HMODULE library)
{
    if (!library)
        throw std::runtime_error("Cannot load the common controls");
    setWindowSubclass = commonControlsFunction<decltype(setWindowSubclass)>(library, "SetWindowSubclass");
    removeWindowSubclass = commonControlsFunction<decltype(removeWindowSubclass)>(library, "RemoveWindowSubclass");
    defSubclassProc = commonControlsFunction<decltype(defSubclassProc)>(library, "DefSubclassProc");
    const auto initCommonControlsEx = commonControlsFunction<decltype(&::InitCommonControlsEx)>(library, "InitCommonControlsEx");
    const INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS | ICC_BAR_CLASSES};
    if (!initCommonControlsEx(&classes))
        throw std::runtime_error("Cannot load the common controls");
}

UINT windowDpi(HWND window)
{
    static const auto getDpiForWindow = systemFunction<UINT(WINAPI *)(HWND)>(L"user32.dll", "GetDpiForWindow");
    return getDpiForWindow ? getDpiForWindow(window) : systemDpi(window);
}

UINT systemDpi(HWND)
{
    const HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSX);
    ::ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : USER_DEFAULT_SCREEN_DPI;
}

} // namespace win32
