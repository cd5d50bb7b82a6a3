#pragma once

#include <windows.h>
#include <commctrl.h>

namespace win32 {

// Keeps every later DLL load by name to the system folder (and the side-by-side
// store), so that a DLL put beside the program, as in a download folder, never
// runs inside it. Called at the program's entry point, before anything loads a DLL.
void keepDllSearchToSystemFolder();

// The common controls (version 6, which the manifest asks for), loaded at run
// time: imported, comctl32 would load before the program starts, and load what
// it needs (such as uxtheme.dll) from the program's folder first.
class CommonControls final {
public:
    // Loads comctl32 once and registers the classes the window uses; throws when it cannot.
    static const CommonControls &get();

    decltype(&::SetWindowSubclass) setWindowSubclass;
    decltype(&::RemoveWindowSubclass) removeWindowSubclass;
    decltype(&::DefSubclassProc) defSubclassProc;

private:
    explicit CommonControls(HMODULE library);
};

// The density of the monitor a window is on from Windows 10 1607 on; before
// that the system's, every monitor's on Windows 7, and on 8.1 and early 10
// perhaps not the monitor's until the window is moved to another.
UINT windowDpi(HWND window);
// The system's density, as Windows 7 and 8 give every window of a program aware of it.
UINT systemDpi(HWND window);

} // namespace win32
