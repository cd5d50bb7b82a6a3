// The DLLs Wine itself takes from a program's folder: a program with
// pastrel.exe's imports that keeps its DLL search to the system folder at its
// first instruction, then does what pastrel.exe asks of Windows (the common
// controls, a window with an edit, an up-down and a button, the clipboard, a
// message box) and ends. Whatever planted DLL still loads into it, the program
// did not ask for. No C runtime: nothing runs before the entry point.
#include <windows.h>
#include <commctrl.h>

#include <cwchar>

namespace {

void CALLBACK closeMessageBox(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    PostMessageW(GetActiveWindow(), WM_COMMAND, IDOK, 0);
}

} // namespace

extern "C" void searchRestrictedFirstEntry()
{
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    HCRYPTPROV unused = 0; // advapi32 imported as pastrel.exe imports it, never called
    if (GetCurrentProcessId() == 0)
        CryptReleaseContext(unused, 0);

    const HMODULE controls = LoadLibraryW(L"comctl32.dll");
    const auto initCommonControlsEx = reinterpret_cast<decltype(&InitCommonControlsEx)>(
        reinterpret_cast<void *>(GetProcAddress(controls, "InitCommonControlsEx")));
    const INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS | ICC_BAR_CLASSES};
    initCommonControlsEx(&classes);

    const HWND window = CreateWindowExW(0, WC_STATICW, L"Reference", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200,
                                        nullptr, nullptr, nullptr, nullptr);
    const HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE, WC_EDITW, L"15", WS_CHILD | WS_VISIBLE, 10, 10, 40, 22,
                                      window, nullptr, nullptr, nullptr);
    const HWND arrows = CreateWindowExW(0, UPDOWN_CLASSW, nullptr, WS_CHILD | WS_VISIBLE, 50, 10, 17, 22, window,
                                        nullptr, nullptr, nullptr);
    SendMessageW(arrows, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit), 0);
    CreateWindowExW(0, WC_BUTTONW, L"OK", WS_CHILD | WS_VISIBLE, 10, 40, 80, 25, window, nullptr, nullptr, nullptr);
    CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP, 0, 0, 0, 0, window, nullptr, nullptr, nullptr);
    const HDC context = CreateCompatibleDC(nullptr);
    DeleteDC(context);

    if (OpenClipboard(window)) {
        EmptyClipboard();
        const HGLOBAL text = GlobalAlloc(GMEM_MOVEABLE, 4 * sizeof(wchar_t));
        std::wcscpy(static_cast<wchar_t *>(GlobalLock(text)), L"a@b");
        GlobalUnlock(text);
        SetClipboardData(CF_UNICODETEXT, text);
        CloseClipboard();
    }
    SetTimer(nullptr, 0, 500, &closeMessageBox);
    MessageBoxW(window, L"Reference", L"Warning", MB_OK | MB_ICONWARNING);
    DestroyWindow(window);
    ExitProcess(0);
}
