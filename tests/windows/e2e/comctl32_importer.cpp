// A program that imports comctl32, as pastrel.exe once did: the loader loads it,
// and what it needs, before the program's first instruction.
#include <windows.h>
#include <commctrl.h>

int wmain()
{
    const INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
    return InitCommonControlsEx(&controls) ? 0 : 1;
}
