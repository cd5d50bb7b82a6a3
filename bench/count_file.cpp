// Counts the lines of a file by the address list file's rules and reports the
// process's peak memory, for comparing against `wc -l` (natively, or under Wine
// for the Windows build).
#include "address_file.h"

#include <cstdio>
#include <exception>

#ifdef _WIN32
#include <windows.h>
#include <psapi.h>
#else
#include <sys/resource.h>
#endif

namespace {

unsigned long long peakMemoryKiB()
{
#ifdef _WIN32
    PROCESS_MEMORY_COUNTERS memory {};
    GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
    return memory.PeakWorkingSetSize / 1024;
#else
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<unsigned long long>(usage.ru_maxrss);
#endif
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    try {
        const std::int64_t lines = addresses::countLines(argv[1]);
        std::printf("%lld lines, peak memory %llu KiB\n", static_cast<long long>(lines), peakMemoryKiB());
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
