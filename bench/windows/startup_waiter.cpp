// Times Windows programs from launch to their window visible, from the Windows
// side: starts each with CreateProcessW in the current folder, polls FindWindowW
// and IsWindowVisible every millisecond, reads the processor time the program
// had used by then, then sends the window a message, whose answer comes once the
// program has painted it and reached its message loop, and closes the window.
// Runs alternate between the programs, after a warm-up run of each. One line a
// run: the program's index, milliseconds to visible, milliseconds of processor
// time to visible, milliseconds to painted.
// With "mark", runs each program once and, when its window shows, asks the Wine
// server for an event named "visible-PID" (in hexadecimal), which tells the
// server's debug log of requests which process was which program.
// With "shot FOLDER", runs each program once and saves the screen under its
// painted window as FOLDER\N.bmp, N its index, while the program is still busy
// with what follows its first paint (the bench gives it a long list to count).
// Usage: startup_waiter RUNS|mark|shot FOLDER PROGRAM WINDOW_CLASS [PROGRAM WINDOW_CLASS...]
#include "stopwatch.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Program {
    std::wstring path;
    std::wstring windowClass;
};

struct Run {
    double milliseconds;
    double processorMilliseconds;
    double paintedMilliseconds;
};

enum class Mode { time, mark, shot };

double processorMilliseconds(HANDLE process)
{
    FILETIME created, exited, kernel, user;
    GetProcessTimes(process, &created, &exited, &kernel, &user);
    const auto ticks = [](FILETIME time) {
        return static_cast<double>((static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
    };
    return (ticks(kernel) + ticks(user)) / 10000.0;
}

// The screen's pixels under the window, as a 24-bit bottom-up BMP file.
bool saveScreenUnder(HWND window, const std::wstring &path)
{
    RECT place;
    GetWindowRect(window, &place);
    const int width = place.right - place.left;
    const int height = place.bottom - place.top;
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(header);
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    void *pixels = nullptr;
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP bitmap =
        CreateDIBSection(screen, reinterpret_cast<BITMAPINFO *>(&header), DIB_RGB_COLORS, &pixels, nullptr, 0);
    const HGDIOBJ original = SelectObject(memory, bitmap);
    const bool copied = BitBlt(memory, 0, 0, width, height, screen, place.left, place.top, SRCCOPY);
    GdiFlush();
    const DWORD rowBytes = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
    const DWORD imageBytes = rowBytes * static_cast<DWORD>(height);
    BITMAPFILEHEADER file{};
    file.bfType = 0x4d42;
    file.bfOffBits = sizeof(file) + sizeof(header);
    file.bfSize = file.bfOffBits + imageBytes;
    bool saved = false;
    if (FILE *out = _wfopen(path.c_str(), L"wb")) {
        saved = copied && std::fwrite(&file, sizeof(file), 1, out) == 1 && std::fwrite(&header, sizeof(header), 1, out) == 1
                && std::fwrite(pixels, imageBytes, 1, out) == 1;
        saved = std::fclose(out) == 0 && saved;
    }
    SelectObject(memory, original);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return saved;
}

Run launchToVisible(const Program &program, Mode mode, const std::wstring &shot)
{
    std::wstring commandLine = L"\"" + program.path + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    const Stopwatch stopwatch;
    if (!CreateProcessW(program.path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        std::fwprintf(stderr, L"cannot start %ls\n", program.path.c_str());
        ExitProcess(1);
    }
    HWND window = nullptr;
    while (!(window = FindWindowW(program.windowClass.c_str(), nullptr)) || !IsWindowVisible(window)) {
        if (WaitForSingleObject(process.hProcess, 1) != WAIT_TIMEOUT) {
            std::fwprintf(stderr, L"%ls ended without showing its window\n", program.path.c_str());
            ExitProcess(1);
        }
    }
    Run run{stopwatch.seconds() * 1000.0, processorMilliseconds(process.hProcess), 0};
    if (mode == Mode::mark) {
        wchar_t name[32];
        std::swprintf(name, 32, L"visible-%04lx", process.dwProcessId);
        CloseHandle(OpenEventW(SYNCHRONIZE, FALSE, name));
    }
    // Answered in the program's message loop, which it reaches once the window is painted.
    if (!SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 10000, nullptr)) {
        std::fwprintf(stderr, L"%ls does not answer\n", program.path.c_str());
        ExitProcess(1);
    }
    run.paintedMilliseconds = stopwatch.seconds() * 1000.0;
    if (mode == Mode::shot && !saveScreenUnder(window, shot)) {
        std::fwprintf(stderr, L"cannot save %ls\n", shot.c_str());
        ExitProcess(1);
    }
    PostMessageW(window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0)
        TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return run;
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    const std::wstring first = argc > 1 ? argv[1] : L"";
    const Mode mode = first == L"mark" ? Mode::mark : first == L"shot" ? Mode::shot : Mode::time;
    const int firstProgram = mode == Mode::shot ? 3 : 2;
    if (argc < firstProgram + 2 || (argc - firstProgram) % 2) {
        std::fprintf(stderr, "usage: startup_waiter RUNS|mark|shot FOLDER PROGRAM WINDOW_CLASS [PROGRAM WINDOW_CLASS...]\n");
        return 2;
    }
    std::vector<Program> programs;
    for (int i = firstProgram; i + 1 < argc; i += 2)
        programs.push_back({argv[i], argv[i + 1]});
    // The desktop window is up before the first program starts, so that none pays for starting it.
    GetDesktopWindow();
    if (mode != Mode::time) {
        for (std::size_t i = 0; i < programs.size(); ++i)
            launchToVisible(programs[i], mode, mode == Mode::shot ? std::wstring(argv[2]) + L"\\" + std::to_wstring(i) + L".bmp" : L"");
        return 0;
    }
    for (const Program &program : programs)
        launchToVisible(program, mode, L"");
    const int runs = _wtoi(argv[1]);
    for (int run = 0; run < runs; ++run) {
        for (std::size_t i = 0; i < programs.size(); ++i) {
            const Run result = launchToVisible(programs[i], mode, L"");
            std::printf("%zu %.2f %.1f %.2f\n", i, result.milliseconds, result.processorMilliseconds,
                        result.paintedMilliseconds);
            std::fflush(stdout);
        }
    }
    return 0;
}
