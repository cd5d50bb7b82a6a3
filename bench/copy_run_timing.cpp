// Where a copy run's time goes over a large list: the desktop's real clipboard,
// a prompt answered at once and a window that shows nothing. The time inside the
// clipboard is summed; the rest is reading the file, trimming and joining. A
// read-line loop alone over the same file is timed beside it.
#include "copy_run.h"
#include "file_system.h"
#include "line_count.h"
#include "line_reader.h"
#include "stopwatch.h"
#include "system_clipboard.h"
#include "trim_entry.h"

#include <QApplication>

#include <cstdio>
#include <exception>
#include <utility>

namespace {

class TimedClipboard final : public addresses::Clipboard {
public:
    void place(addresses::ClipboardLine line) override
    {
        const Stopwatch stopwatch;
        clipboard_.place(std::move(line));
        seconds += stopwatch.seconds();
    }
    double seconds = 0;

private:
    SystemClipboard clipboard_;
};

// Dismissed the moment it is shown, as by a user who never pauses.
class AnsweredPrompt final : public addresses::Prompt {
public:
    void showWarning(const std::string &) override { ++shown; }
    long long shown = 0;
};

class BlankWindow final : public addresses::Window {
public:
    void showTotal(std::int64_t) override {}
    void showProgress(std::int64_t, std::int64_t) override {}
    void showLinesCopied(std::int64_t) override {}
    void showDone() override { done = true; }
    void endWithError(const std::string &) override {}
    bool done = false;
};

double readLineLoopSeconds(const std::string &fileName)
{
    const Stopwatch stopwatch;
    const auto source = addresses::openFile(fileName);
    addresses::LineReader reader(*source);
    std::size_t bytes = 0;
    while (!reader.atEnd())
        bytes += addresses::trimEntry(reader.readLine()).size();
    source->close();
    const double seconds = stopwatch.seconds();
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
        const addresses::RunStart start{addresses::countListFileLines(fileName), 15};
        BlankWindow window;
        TimedClipboard clipboard;
        AnsweredPrompt prompt;
        const Stopwatch stopwatch;
        addresses::copyAddressFile(fileName, start, window, clipboard, prompt);
        const double run = stopwatch.seconds();
        if (!window.done)
            throw std::runtime_error("the run did not end in the done state");
        std::printf("copy run, %d addresses a line: %lld clipboard lines in %.3f s\n", start.addressesPerLine,
                    prompt.shown, run);
        const auto row = [run](const std::string &label, double seconds) {
            std::printf("  %-34s %7.3f s %5.1f %%\n", label.c_str(), seconds, 100 * seconds / run);
        };
        row("in the clipboard (" + QGuiApplication::platformName().toStdString() + ")", clipboard.seconds);
        row("the rest: reading, joining", run - clipboard.seconds);
        std::printf("a read-line loop alone over the same file: %.3f s\n", readingAlone);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
