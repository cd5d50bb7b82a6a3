#include "system_libraries.h"

// The C runtime's own entry point, which sets the runtime up and calls wWinMain.
extern "C" int WinMainCRTStartup();

// The program's first instruction. The runtime's start-up seeds the stack
// protector's guard from advapi32's random numbers, which load the cryptography
// DLLs by name: the DLL search is kept to the system folder before that. No
// frame here may be guarded: the guard changes under it.
extern "C" __attribute__((no_stack_protector)) int pastrelEntryPoint()
{
    win32::keepDllSearchToSystemFolder();
    return WinMainCRTStartup();
}
