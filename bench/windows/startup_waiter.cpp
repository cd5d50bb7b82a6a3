// Times Windows programs from launch to their window visible, from the Windows
// side: starts each with CreateProcessW in the current folder, polls FindWindowW
// and IsWindowVisible every millisecond, reads the processor time the program
// had used by then, and closes the window. Runs alternate between the programs,
// after a warm-up run of each. One line a run: the program's index, milliseconds
// to visible, milliseconds of processor time to visible.
// With "mark", runs each program once and, when its window shows, asks the Wine
// server for an event named "visible-PID" (in hexadecimal), which tells the
// server's debug log of requests which process was which program.
// Usage: startup_waiter RUNS|mark PROGRAM WINDOW_CLASS [PROGRAM WINDOW_CLASS...]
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
};

double secondsNow()
{
    LARGE_INTEGER frequency;
    LARGE_INTEGER now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double processorMilliseconds(HANDLE process)
{
    FILETIME created, exited, kernel, user;
    GetProcessTimes(process, &created, &exited, &kernel, &user);
    const auto ticks = [](FILETIME time) {
        return static_cast<double>((static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
    };
    return (ticks(kernel) + ticks(user)) / 10000.0;
}

Run launchToVisible(const Program &program, bool mark)
{
    std::wstring commandLine = L"\"" + program.path + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    const double start = secondsNow();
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
    const Run run{(secondsNow() - start) * 1000.0, processorMilliseconds(process.hProcess)};
    if (mark) {
        wchar_t name[32];
        std::swprintf(name, 32, L"visible-%04lx", process.dwProcessId);
        CloseHandle(OpenEventW(SYNCHRONIZE, FALSE, name));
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
    if (argc < 4 || argc % 2) {
        std::fprintf(stderr, "usage: startup_waiter RUNS|mark PROGRAM WINDOW_CLASS [PROGRAM WINDOW_CLASS...]\n");
        return 2;
    }
    std::vector<Program> programs;
    for (int i = 2; i + 1 < argc; i += 2)
        programs.push_back({argv[i], argv[i + 1]});
    const bool mark = std::wstring(argv[1]) == L"mark";
    if (mark) {
        for (const Program &program : programs)
            launchToVisible(program, true);
        return 0;
    }
    for (const Program &program : programs)
        launchToVisible(program, false);
    const int runs = _wtoi(argv[1]);
    for (int run = 0; run < runs; ++run) {
        for (std::size_t i = 0; i < programs.size(); ++i) {
            const Run result = launchToVisible(programs[i], false);
            std::printf("%zu %.2f %.1f\n", i, result.milliseconds, result.processorMilliseconds);
            std::fflush(stdout);
        }
    }
    return 0;
}
