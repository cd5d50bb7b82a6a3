#!/usr/bin/env bash
# pastrel.exe starts on Windows 7 SP1 and later, and no DLL put beside it loads
# before it can prevent that: it imports only from DLLs that Windows always takes
# from its own folder (KnownDLLs), only functions that Windows 7 has, and its
# header asks for Windows 7 (6.1).
# Usage: tests/windows/imports.sh PASTREL_EXE
set -euo pipefail
exe="${1:?usage: $0 PASTREL_EXE}"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

known_dlls="advapi32.dll gdi32.dll kernel32.dll msvcrt.dll user32.dll"
# Each function the program may import directly: documented for Windows 7 or
# earlier (the C runtime's are msvcrt's own); those of advapi32 and msvcrt's
# _exit, _open and _write are what a stack protector's runtime imports. A newer
# function is looked up at run time.
windows_7_functions="$(cat <<'FUNCTIONS'
advapi32.dll CryptAcquireContextA
advapi32.dll CryptGenRandom
advapi32.dll CryptReleaseContext
gdi32.dll CreateCompatibleDC
gdi32.dll CreateFontIndirectW
gdi32.dll DeleteDC
gdi32.dll DeleteObject
gdi32.dll GetCurrentObject
gdi32.dll GetDeviceCaps
gdi32.dll GetTextExtentPoint32W
gdi32.dll SelectObject
gdi32.dll SetBkColor
gdi32.dll SetTextColor
kernel32.dll AddVectoredExceptionHandler
kernel32.dll CloseHandle
kernel32.dll CreateEventA
kernel32.dll CreateFileW
kernel32.dll CreateSemaphoreA
kernel32.dll DeleteCriticalSection
kernel32.dll DuplicateHandle
kernel32.dll EnterCriticalSection
kernel32.dll FileTimeToSystemTime
kernel32.dll FormatMessageA
kernel32.dll GetACP
kernel32.dll GetCPInfo
kernel32.dll GetCurrentProcess
kernel32.dll GetCurrentProcessId
kernel32.dll GetCurrentThread
kernel32.dll GetCurrentThreadId
kernel32.dll GetFileAttributesW
kernel32.dll GetFileInformationByHandle
kernel32.dll GetFileType
kernel32.dll GetHandleInformation
kernel32.dll GetLastError
kernel32.dll GetLocaleInfoEx
kernel32.dll GetModuleFileNameW
kernel32.dll GetModuleHandleA
kernel32.dll GetModuleHandleW
kernel32.dll GetProcAddress
kernel32.dll GetProcessAffinityMask
kernel32.dll GetProcessTimes
kernel32.dll GetStartupInfoW
kernel32.dll GetSystemTimeAdjustment
kernel32.dll GetSystemTimeAsFileTime
kernel32.dll GetThreadContext
kernel32.dll GetThreadPriority
kernel32.dll GetThreadTimes
kernel32.dll GetTickCount
kernel32.dll GetTickCount64
kernel32.dll GlobalAlloc
kernel32.dll GlobalFree
kernel32.dll GlobalLock
kernel32.dll GlobalUnlock
kernel32.dll InitializeCriticalSection
kernel32.dll IsDBCSLeadByteEx
kernel32.dll IsDebuggerPresent
kernel32.dll LeaveCriticalSection
kernel32.dll LoadLibraryW
kernel32.dll LocalFree
kernel32.dll MulDiv
kernel32.dll MultiByteToWideChar
kernel32.dll OpenProcess
kernel32.dll OutputDebugStringA
kernel32.dll QueryPerformanceCounter
kernel32.dll QueryPerformanceFrequency
kernel32.dll RaiseException
kernel32.dll ReadFile
kernel32.dll ReleaseSemaphore
kernel32.dll RemoveVectoredExceptionHandler
kernel32.dll ResetEvent
kernel32.dll ResumeThread
kernel32.dll RtlCaptureContext
kernel32.dll RtlLookupFunctionEntry
kernel32.dll RtlUnwindEx
kernel32.dll RtlVirtualUnwind
kernel32.dll SetDllDirectoryW
kernel32.dll SetEvent
kernel32.dll SetLastError
kernel32.dll SetProcessAffinityMask
kernel32.dll SetSystemTime
kernel32.dll SetThreadContext
kernel32.dll SetThreadPriority
kernel32.dll SetUnhandledExceptionFilter
kernel32.dll Sleep
kernel32.dll SuspendThread
kernel32.dll TlsAlloc
kernel32.dll TlsGetValue
kernel32.dll TlsSetValue
kernel32.dll TryEnterCriticalSection
kernel32.dll VirtualProtect
kernel32.dll VirtualQuery
kernel32.dll WaitForMultipleObjects
kernel32.dll WaitForSingleObject
kernel32.dll WideCharToMultiByte
kernel32.dll __C_specific_handler
msvcrt.dll ___lc_codepage_func
msvcrt.dll ___mb_cur_max_func
msvcrt.dll __argc
msvcrt.dll __iob_func
msvcrt.dll __set_app_type
msvcrt.dll __setusermatherr
msvcrt.dll __wargv
msvcrt.dll __wgetmainargs
msvcrt.dll __winitenv
msvcrt.dll _aligned_free
msvcrt.dll _aligned_malloc
msvcrt.dll _amsg_exit
msvcrt.dll _beginthreadex
msvcrt.dll _cexit
msvcrt.dll _close
msvcrt.dll _commode
msvcrt.dll _endthreadex
msvcrt.dll _errno
msvcrt.dll _exit
msvcrt.dll _fmode
msvcrt.dll _initterm
msvcrt.dll _onexit
msvcrt.dll _open
msvcrt.dll _read
msvcrt.dll _setjmp
msvcrt.dll _strdup
msvcrt.dll _ultoa
msvcrt.dll _vscprintf
msvcrt.dll _vsnprintf
msvcrt.dll _wcmdln
msvcrt.dll _write
msvcrt.dll abort
msvcrt.dll calloc
msvcrt.dll exit
msvcrt.dll fprintf
msvcrt.dll fputc
msvcrt.dll fputs
msvcrt.dll fputwc
msvcrt.dll free
msvcrt.dll fwprintf
msvcrt.dll fwrite
msvcrt.dll getenv
msvcrt.dll iswctype
msvcrt.dll localeconv
msvcrt.dll longjmp
msvcrt.dll malloc
msvcrt.dll memchr
msvcrt.dll memcmp
msvcrt.dll memcpy
msvcrt.dll memmove
msvcrt.dll memset
msvcrt.dll printf
msvcrt.dll realloc
msvcrt.dll signal
msvcrt.dll strchr
msvcrt.dll strcmp
msvcrt.dll strerror
msvcrt.dll strlen
msvcrt.dll strncmp
msvcrt.dll strtoul
msvcrt.dll vfprintf
msvcrt.dll wcscpy
msvcrt.dll wcslen
user32.dll CharLowerBuffW
user32.dll CloseClipboard
user32.dll CreateWindowExW
user32.dll DefWindowProcW
user32.dll DispatchMessageW
user32.dll EmptyClipboard
user32.dll EnableWindow
user32.dll GetClipboardData
user32.dll GetDC
user32.dll GetDlgCtrlID
user32.dll GetFocus
user32.dll GetMessageW
user32.dll GetNextDlgTabItem
user32.dll GetSysColor
user32.dll GetSysColorBrush
user32.dll GetSystemMetrics
user32.dll GetWindowLongPtrW
user32.dll GetWindowRect
user32.dll GetWindowTextLengthW
user32.dll GetWindowTextW
user32.dll IsChild
user32.dll IsClipboardFormatAvailable
user32.dll IsDialogMessageW
user32.dll IsWindowEnabled
user32.dll IsWindowVisible
user32.dll LoadCursorW
user32.dll LoadImageW
user32.dll MessageBeep
user32.dll MessageBoxW
user32.dll OpenClipboard
user32.dll PostMessageW
user32.dll PostQuitMessage
user32.dll RegisterClassExW
user32.dll ReleaseDC
user32.dll SendMessageW
user32.dll SetClipboardData
user32.dll SetFocus
user32.dll SetWindowLongPtrW
user32.dll SetWindowPos
user32.dll SetWindowTextW
user32.dll ShowWindow
user32.dll TranslateMessage
user32.dll UpdateWindow
FUNCTIONS
)"

# Read from the file itself: objdump's layout of the import table differs between
# binutils releases.
pe="$(python3 "$(dirname "$0")/pe_imports.py" "$exe")" || fail "$exe cannot be read as a PE file"
for field in os subsystem; do
    version="$(awk -v field="$field-version" '$1 == field { print $2 }' <<<"$pe")"
    [[ "$version" == 6.1 ]] || fail "the header's $field version is $version, not 6.1"
done

# "dll function" for each import by name; imports by ordinal are refused too.
imports="$(awk '$1 == "import" { print $2, $3 }' <<<"$pe" | sort)"
[[ -n "$imports" ]] || fail "no imports read from $exe"
echo "$exe imports $(wc -l <<<"$imports") functions from $(cut -d' ' -f1 <<<"$imports" | sort -u | paste -sd' ')"
while read -r dll function; do
    [[ " $known_dlls " == *" $dll "* ]] || fail "$exe imports $function from $dll, which Windows may load from the program's folder"
    grep -qxF "$dll $function" <<<"$windows_7_functions" ||
        fail "$exe imports $dll $function, not in the list of Windows 7 functions (look newer ones up at run time)"
done <<<"$imports"
echo "import checks passed"
