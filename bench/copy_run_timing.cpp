// Where a copy run's time goes over a large list: the desktop's real clipboard,
// a prompt answered at once and a window that only keeps its counters. The time
// inside the clipboard and the prompt is summed; the rest is reading the file,
// trimming and joining. A read-line loop alone over the same file is timed beside it.
#include "address_file.h"
#include "copy_run.h"
#include "file_system.h"
#include "system_clipboard.h"

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <exception>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

class TimedClipboard final : public addresses::Clipboard {
public:
    void place(addresses::ClipboardLine line) override
    {
        const auto start = Clock::now();
        clipboard_.place(std::move(line));
        seconds += secondsSince(start);
    }
    double seconds = 0;

private:
    SystemClipboard clipboard_;
};

// Dismissed the moment it is shown, as by a user who never pauses.
class AnsweredPrompt final : public addresses::Prompt {
public:
    void showWarning(const std::string &) override
    {
        const auto start = Clock::now();
        ++shown;
        seconds += secondsSince(start);
    }
    long long shown = 0;
    double seconds = 0;
};

class CountersWindow final : public addresses::Window {
public:
    explicit CountersWindow(std::int64_t total) : total_(total) {}
    std::int64_t shownTotal() const override { return total_; }
    int addressesPerLine() const override { return 15; }
    void showTotal(std::int64_t) override {}
    void showProgress(std::int64_t read, std::int64_t remaining) override
    {
        read_ = read;
        remaining_ = remaining;
    }
    void showLinesCopied(std::int64_t) override {}
    void showDone() override { done = true; }
    void endWithError(const std::string &) override {}
    bool done = false;

private:
    std::int64_t total_;
    std::int64_t read_ = 0;
    std::int64_t remaining_ = 0;
};

double readLineLoopSeconds(const std::string &fileName)
{
    const auto start = Clock::now();
    const auto source = addresses::openFile(fileName);
    addresses::LineReader reader(*source);
    std::size_t bytes = 0;
    while (!reader.atEnd())
        bytes += addresses::trimEntry(reader.readLine()).size();
    source->close();
    const double seconds = secondsSince(start);
    std::printf("read-line loop alone: %zu bytes of entries\n", bytes);
    return seconds;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    try {
        const std::string fileName = argv[1];
        const double readingAlone = readLineLoopSeconds(fileName);
        CountersWindow window(addresses::countLines(fileName));
        TimedClipboard clipboard;
        AnsweredPrompt prompt;
        const auto start = Clock::now();
        addresses::copyAddressFile(fileName, window, clipboard, prompt);
        const double run = secondsSince(start);
        if (!window.done)
            throw std::runtime_error("the run did not end in the done state");
        std::printf("copy run, %d addresses a line: %lld clipboard lines in %.3f s\n", window.addressesPerLine(),
                    prompt.shown, run);
        const auto row = [run](const std::string &label, double seconds) {
            std::printf("  %-34s %7.3f s %5.1f %%\n", label.c_str(), seconds, 100 * seconds / run);
        };
        row("in the clipboard (" + QGuiApplication::platformName().toStdString() + ")", clipboard.seconds);
        row("in the prompt (answered at once)", prompt.seconds);
        row("the rest: reading, joining", run - clipboard.seconds - prompt.seconds);
        std::printf("a read-line loop alone over the same file: %.3f s\n", readingAlone);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
