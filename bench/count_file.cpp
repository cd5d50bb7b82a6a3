// Counts the lines of a file by the address list file's rules and reports the
// process's peak memory and its own time from open to close, for comparing
// against `wc -l` (natively, or under Wine for the Windows build). A second
// argument names the search to use (bytewise, sse2, avx2, or fastest, the
// default), a third the block size in KiB instead of the reader's.
#include "decoded_list_source.h"
#include "file_system.h"
#include "line_count.h"
#include "stopwatch.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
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

const addresses::LineEndScan *scanNamed(const char *name)
{
    if (std::strcmp(name, "fastest") == 0)
        return &addresses::fastestLineEndScan();
    for (const addresses::LineEndScan &scan : addresses::lineEndScansOfThisProcessor()) {
        if (std::strcmp(scan.name, name) == 0)
            return &scan;
    }
    return nullptr;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: %s FILE [SEARCH [KIB]]\n", argv[0]);
        return 2;
    }
    const addresses::LineEndScan *scan = argc >= 3 ? scanNamed(argv[2]) : &addresses::fastestLineEndScan();
    if (!scan) {
        std::fprintf(stderr, "this processor has no search %s\n", argv[2]);
        return 2;
    }
    const std::size_t blockSize = argc == 4 ? std::strtoul(argv[3], nullptr, 10) * 1024 : addresses::kListBlockSize;
    try {
        const Stopwatch stopwatch;
        const auto source = addresses::openFile(argv[1]);
        // As the program counts: a UTF-16 list on its units in the chosen search, any other in the chosen search and block size.
        addresses::DecodedListSource list(*source);
        const std::int64_t lines = list.isUtf16() ? list.countLines(*scan) : addresses::countEightBitLines(list, blockSize, *scan);
        source->close();
        const double seconds = stopwatch.seconds();
        std::printf("%lld lines, peak memory %llu KiB, %s search, %zu KiB blocks, %.6f s from open to close\n",
                    static_cast<long long>(lines), peakMemoryKiB(), scan->name, blockSize / 1024, seconds);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
