// The floor for the count under Wine: a bare ReadFile loop over a file in blocks
// of the count's size (or of KIB KiB), opened as the program opens the list,
// doing nothing with the bytes; it reports its own time from open to close.
#include "read_block.h"
#include "stopwatch.h"

#include <cstdio>
#include <cstdlib>

#include <windows.h>

int main(int argc, char *argv[])
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s FILE [KIB]\n", argv[0]);
        return 2;
    }
    const std::size_t blockSize = argc == 3 ? std::strtoul(argv[2], nullptr, 10) * 1024 : addresses::kListBlockSize;
    const Stopwatch stopwatch;
    const HANDLE file = CreateFileA(argv[1], GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "cannot open %s: error %lu\n", argv[1], GetLastError());
        return 1;
    }
    addresses::ReadBlock block(blockSize);
    unsigned long long total = 0;
    DWORD got = 0;
    while (ReadFile(file, block.bytes().data(), static_cast<DWORD>(block.bytes().size()), &got, nullptr) && got != 0)
        total += got;
    CloseHandle(file);
    const double seconds = stopwatch.seconds();
    std::printf("%llu bytes read in blocks of %zu KiB, %.6f s from open to close\n", total, blockSize / 1024, seconds);
}
