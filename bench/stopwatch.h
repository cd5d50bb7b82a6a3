#pragma once

// A bench program's own timing of what it measures, from the stopwatch's making,
// so that what starts the process (Wine, above all) is left out of the figure:
// the performance counter on Windows, the monotonic clock elsewhere.

#ifdef _WIN32
#include <windows.h>
#else
#include <chrono>
#endif

class Stopwatch final {
public:
    Stopwatch() : start_(now()) {}
    double seconds() const { return toSeconds(now() - start_); }

private:
#ifdef _WIN32
    static long long now()
    {
        LARGE_INTEGER count;
        QueryPerformanceCounter(&count);
        return count.QuadPart;
    }
    static double toSeconds(long long ticks)
    {
        LARGE_INTEGER frequency;
        QueryPerformanceFrequency(&frequency);
        return static_cast<double>(ticks) / static_cast<double>(frequency.QuadPart);
    }
    long long start_;
#else
    using Clock = std::chrono::steady_clock;
    static Clock::time_point now() { return Clock::now(); }
    static double toSeconds(Clock::duration elapsed) { return std::chrono::duration<double>(elapsed).count(); }
    Clock::time_point start_;
#endif
};
