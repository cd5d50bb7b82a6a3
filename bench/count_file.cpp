// Counts the lines of a file by the address list file's rules and reports the
// process's peak memory, for comparing against `wc -l`.
#include "address_file.h"

#include <cstdio>
#include <exception>

#include <sys/resource.h>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    try {
        const std::int64_t lines = addresses::countLines(argv[1]);
        rusage usage {};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("%lld lines, peak memory %ld KiB\n", static_cast<long long>(lines), usage.ru_maxrss);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
