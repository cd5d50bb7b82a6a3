// Counts the lines of a file by the address list file's rules through the
// Windows file source, and reports the process's peak memory, for comparing
// the count under Wine against `wc -l`.
#include "address_file.h"

#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <exception>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    try {
        const std::int64_t lines = addresses::countLines(argv[1]);
        PROCESS_MEMORY_COUNTERS memory {};
        GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
        std::printf("%lld lines, peak memory %llu KiB\n", static_cast<long long>(lines),
            static_cast<unsigned long long>(memory.PeakWorkingSetSize / 1024));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
