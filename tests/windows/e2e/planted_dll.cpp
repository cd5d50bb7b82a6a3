// A DLL planted under the name of one that a program loads. Loaded, it leaves an
// empty file "<its name>.loaded" beside itself. It has no C runtime and no stack
// protector, whose start-up would load DLLs of its own while it loads.
#include <windows.h>

extern "C" BOOL WINAPI plantedDllEntry(HINSTANCE self, DWORD reason, LPVOID)
{
    if (reason != DLL_PROCESS_ATTACH)
        return TRUE;
    wchar_t path[MAX_PATH + 8];
    const DWORD length = GetModuleFileNameW(self, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return TRUE;
    const wchar_t suffix[] = L".loaded";
    for (DWORD i = 0; i < sizeof(suffix) / sizeof(suffix[0]); ++i)
        path[length + i] = suffix[i];
    CloseHandle(CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    return TRUE;
}
